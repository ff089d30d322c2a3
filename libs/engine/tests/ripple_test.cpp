// Ripple insert and ripple delete, and the undo steps that must leave the project whole when
// they refuse.

#include <gtest/gtest.h>

#include "arms.hpp"
#include "fixture.hpp"
#include "steps.hpp"
#include "velmora/core/log.hpp"

namespace velmora::engine::testing {
namespace {

struct Ripple : ::testing::Test {
  Harness harness;
  Engine engine = harness.make();
  Scene scene;
  ClipId a, b, c;

  void install() { engine.replace_project(scene.project); }
  void three_abutting() {
    a = scene.clip(scene.video, 0, 100, 0);
    b = scene.clip(scene.video, 100, 100, 100);
    c = scene.clip(scene.video, 200, 100, 200);
    install();
  }
};

TEST_F(Ripple, InsertOpensAHoleTheLengthOfTheSourceAtTheTimelineRate) {
  struct Case {
    Rational media_rate;
    std::int64_t source_len;
    std::int64_t hole;  // at 25/1
  };
  // Two seconds at 30/1 is 50 ticks at 25/1; one millisecond still opens one tick.
  for (const Case& k : {Case{{30, 1}, 60, 50}, Case{{1000, 1}, 1, 1}}) {
    models::Project p = project_new("r", 25, 1);
    models::Track track;
    track.id = models::id_allocate<TrackId>().value();
    const TrackId v = models::timeline_add_track(p.timeline, track);
    models::MediaSource m;
    m.id = models::id_allocate<MediaId>().value();
    m.path = "/m.mp4";
    m.width = 640;
    m.height = 360;
    m.frame_rate = k.media_rate;
    m.duration = RationalTime{100000, k.media_rate};
    models::project_insert_media(p, m);
    const ClipId later =
        models::project_insert_media_clip(p, v, m.id, TimeRange{{0, k.media_rate}, {60, k.media_rate}}, {10, {25, 1}})
            .value();
    engine.replace_project(p);

    auto r = engine.apply(Action::RippleInsert{v, m.id, TimeRange{{0, k.media_rate}, {k.source_len, k.media_rate}},
                                               RationalTime{10, {25, 1}}});
    ASSERT_TRUE(r.has_value()) << r.error().display();
    const ClipId fresh{r.value().change.id};
    EXPECT_EQ(r.value().change.kind, EditChangeKind::Created);
    EXPECT_EQ(start_of(engine, later), 10 + k.hole);
    EXPECT_EQ(clip_of(engine, fresh).timeline, (TimeRange{{10, {25, 1}}, {k.hole, {25, 1}}}));

    ASSERT_TRUE(engine.undo());
    EXPECT_EQ(start_of(engine, later), 10);
    EXPECT_EQ(models::project_clip_by_id(engine.project(), fresh), nullptr);
    ASSERT_TRUE(engine.redo());
    EXPECT_EQ(clip_of(engine, fresh).timeline.start.value, 10);  // same id again
  }
}

TEST_F(Ripple, InsertAfterTheLastClipMovesNothing) {
  three_abutting();
  auto r = engine.apply(Action::RippleInsert{scene.video, scene.media, range(0, 30), t(500)});
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(start_of(engine, c), 200);
  ASSERT_TRUE(engine.undo());
  EXPECT_EQ(start_of(engine, c), 200);
  EXPECT_EQ(engine.project().timeline.clip_index.size(), 3u);
}

TEST_F(Ripple, RefusedInsertionsPutTheShiftedClipsBack) {
  three_abutting();
  const std::string before = bytes(engine.project());
  // Inside clip a: b and c move, then the insertion overlaps a.
  auto inside = engine.apply(Action::RippleInsert{scene.video, scene.media, range(0, 30), t(50)});
  ASSERT_FALSE(inside.has_value());
  EXPECT_EQ(inside.error().display(), "clip overlaps an existing clip on " + models::to_string(scene.video));
  // Media not in the pool.
  auto missing = engine.apply(Action::RippleInsert{scene.video, MediaId{999999}, range(0, 30), t(100)});
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().display(), "unknown media: MediaId#999999");
  EXPECT_TRUE(bytes(engine.project()) == before);
  EXPECT_EQ(engine.history().undo_len(), 0u);
  EXPECT_EQ(engine.revision(), 1u);
}

TEST_F(Ripple, DeletePullsTheRestOfTheTrackLeftAndUndoPutsItBack) {
  three_abutting();
  auto r = engine.apply(Action::RippleDelete{a});
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r.value().debug(), "Edited(Removed(" + models::to_string(a) + "))");
  EXPECT_EQ(start_of(engine, b), 0);
  EXPECT_EQ(start_of(engine, c), 100);
  ASSERT_TRUE(engine.undo());
  EXPECT_EQ(start_of(engine, a), 0);
  EXPECT_EQ(start_of(engine, b), 100);
  EXPECT_EQ(start_of(engine, c), 200);

  auto unknown = engine.apply(Action::RippleDelete{ClipId{999999}});
  ASSERT_FALSE(unknown.has_value());
  EXPECT_EQ(unknown.error().display(), "unknown clip: ClipId#999999");
}

// A ripple restore that cannot put its clip back must not leave the later clips shifted.
TEST_F(Ripple, ARefusedRestoreLeavesTheTrackAsItWas) {
  a = scene.clip(scene.video, 0, 100, 0);
  b = scene.clip(scene.video, 100, 100, 100);
  c = scene.clip(scene.video, 300, 100, 300);
  std::optional<std::filesystem::path> bound;
  History history(10);
  EditContext ctx{scene.project, bound, history};
  auto restore = arm_ripple_delete(ctx, b);  // c moves to 200
  ASSERT_TRUE(restore.has_value());
  ASSERT_TRUE(models::project_trim_clip(scene.project, a, range(0, 150)).has_value());  // a now covers b's place
  const std::string before = bytes(scene.project);
  auto applied = apply_step(std::move(restore).value(), ctx);
  ASSERT_FALSE(applied.has_value());
  EXPECT_EQ(applied.error().display(), "clip overlaps an existing clip on " + models::to_string(scene.video));
  EXPECT_TRUE(bytes(scene.project) == before);
}

}  // namespace
}  // namespace velmora::engine::testing

namespace velmora::engine::testing {
namespace {

// A project read from a damaged file can make the hole impossible to close again; the project
// then differs from what was saved, so the engine must count it as changed.
TEST_F(Ripple, AFailedEditWhoseRollbackFailsStillRaisesTheRevision) {
  a = scene.clip(scene.video, 0, 100, 0);
  b = scene.clip(scene.video, 100, 100, 100);
  scene.project.timeline.tracks.at(scene.video).clips.at(a).timeline.duration.value = 105;  // overlaps b
  install();
  core::LogCapture logs;
  const auto revision = engine.revision();
  auto r = engine.apply(Action::RippleInsert{scene.video, MediaId{999999}, range(0, 10), t(100)});
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().display(), "unknown media: MediaId#999999");
  EXPECT_TRUE(logs.contains(core::LogLevel::Error, "ripple-insert rollback failed; hole left open"));
  EXPECT_EQ(engine.revision(), revision + 1);
  EXPECT_TRUE(engine.is_dirty());
  EXPECT_EQ(engine.history().undo_len(), 0u);
}

}  // namespace
}  // namespace velmora::engine::testing
