// Splits and their undo steps: a refused unsplit or re-split keeps both parts of the clip.

#include <gtest/gtest.h>

#include "arms.hpp"
#include "fixture.hpp"
#include "steps.hpp"

namespace velmora::engine::testing {
namespace {

struct Split : ::testing::Test {
  Scene scene;
  std::optional<std::filesystem::path> bound;
  History history{10};
  EditContext ctx{scene.project, bound, history};
  ClipId x = scene.clip(scene.video, 0, 100, 0);
};

TEST_F(Split, UndoJoinsThePartsUnderTheOriginalIdAndRedoSplitsWithTheSameIds) {
  Harness h;
  Engine e = h.make();
  e.replace_project(scene.project);
  auto r = e.apply(Action::SplitClip{x, t(40)});
  ASSERT_TRUE(r.has_value());
  const ClipId right{r.value().change.id};
  ASSERT_TRUE(e.undo());
  EXPECT_EQ(clip_of(e, x).timeline, range(0, 100));
  EXPECT_EQ(models::project_clip_by_id(e.project(), right), nullptr);
  ASSERT_TRUE(e.redo());
  EXPECT_EQ(clip_of(e, x).timeline, range(0, 40));
  EXPECT_EQ(clip_of(e, right).timeline, range(40, 60));
}

TEST_F(Split, AnUnsplitWhoseLeftPartIsGoneKeepsTheRightPart) {
  auto split = arm_split_clip(ctx, x, t(40));
  ASSERT_TRUE(split.has_value());
  const ClipId right{split.value().created};
  ASSERT_TRUE(models::project_remove_clip(scene.project, x).has_value());
  const std::string before = bytes(scene.project);
  auto r = apply_step(std::move(split.value().step), ctx);
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().display(), "unknown clip: " + models::to_string(x));
  EXPECT_TRUE(bytes(scene.project) == before);
  EXPECT_NE(models::project_clip_by_id(scene.project, right), nullptr);
}

TEST_F(Split, AResplitThatCannotPlaceTheRightPartKeepsTheWholeClip) {
  auto split = arm_split_clip(ctx, x, t(40));
  ASSERT_TRUE(split.has_value());
  auto resplit = apply_step(std::move(split.value().step), ctx);  // unsplit
  ASSERT_TRUE(resplit.has_value());
  // Move the whole clip away and take the right part's old place.
  ASSERT_TRUE(models::project_move_clip(scene.project, x, scene.video, t(500)).has_value());
  scene.clip(scene.video, 40, 60, 0);
  const std::string before = bytes(scene.project);
  auto r = apply_step(std::move(resplit).value(), ctx);
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().display(), "clip overlaps an existing clip on " + models::to_string(scene.video));
  EXPECT_TRUE(bytes(scene.project) == before);
}

TEST_F(Split, ASplitThatDropsATransitionIsUndoneTogetherWithIt) {
  const ClipId y = scene.clip(scene.video, 100, 100, 100);
  ASSERT_TRUE(models::project_add_transition(scene.project, x, "crossfade").has_value());
  Harness h;
  Engine e = h.make();
  e.replace_project(scene.project);
  const std::string before = bytes(e.project());
  ASSERT_TRUE(e.apply(Action::SplitClip{x, t(50)}).has_value());
  EXPECT_TRUE(e.project().timeline.tracks.at(scene.video).transitions.empty());
  ASSERT_TRUE(e.undo());
  EXPECT_TRUE(bytes(e.project()) == before);
  EXPECT_EQ(e.project().timeline.tracks.at(scene.video).transitions.size(), 1u);
  (void)y;
}

TEST_F(Split, AReinsertionIntoATakenPlaceIsRefusedWithoutChanges) {
  auto removed = apply_step(std::make_unique<RemoveClipStep>(x), ctx);
  ASSERT_TRUE(removed.has_value());
  scene.clip(scene.video, 50, 100, 0);
  const std::string before = bytes(scene.project);
  auto r = apply_step(std::move(removed).value(), ctx);
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().display(), "clip overlaps an existing clip on " + models::to_string(scene.video));
  EXPECT_TRUE(bytes(scene.project) == before);
}

}  // namespace
}  // namespace velmora::engine::testing
