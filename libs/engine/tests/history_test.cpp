// The bounded history, groups, rollback and compound steps, with steps that record what they do.

#include <gtest/gtest.h>

#include "fixture.hpp"
#include "velmora/core/log.hpp"
#include "velmora/engine/history.hpp"

#include <set>

namespace velmora::engine::testing {
namespace {

using Journal = std::vector<std::string>;

// Applying "X" writes "X" to the journal and returns the step "~X"; "~X" returns "X" again.
// A step whose name is in `failing` refuses.
struct Book {
  Journal journal;
  std::set<std::string> failing;
};

class NamedStep final : public UndoStep {
 public:
  NamedStep(Book& book, std::string name) : book_(book), name_(std::move(name)) {}
  EngineResult<StepPtr> apply(EditContext&) override {
    if (book_.failing.contains(name_)) return core::err(models::ModelError::invalid_parameter("fail " + name_));
    book_.journal.push_back(name_);
    const std::string inverse = name_.starts_with("~") ? name_.substr(1) : "~" + name_;
    return StepPtr(std::make_unique<NamedStep>(book_, inverse));
  }

 private:
  Book& book_;
  std::string name_;
};

struct Context {
  models::Project project = project_new("h", 30, 1);
  std::optional<std::filesystem::path> path;
  History history{10};
  EditContext ctx{project, path, history};
};

StepPtr step(Book& b, std::string name) { return std::make_unique<NamedStep>(b, std::move(name)); }

TEST(CompoundStep, AppliesLastToFirstAndItsInverseRunsTheOtherWay) {
  Book book;
  Context c;
  std::vector<StepPtr> members;
  for (const char* n : {"A", "B", "C"}) members.push_back(step(book, n));
  auto inverse = apply_step(std::make_unique<CompoundStep>(std::move(members)), c.ctx);
  ASSERT_TRUE(inverse.has_value());
  EXPECT_EQ(book.journal, (Journal{"C", "B", "A"}));
  book.journal.clear();
  ASSERT_TRUE(apply_step(std::move(inverse).value(), c.ctx).has_value());
  EXPECT_EQ(book.journal, (Journal{"~A", "~B", "~C"}));
}

TEST(CompoundStep, EmptyAppliesAndAFailingMemberRollsBackTheAppliedOnes) {
  Book book;
  Context c;
  auto empty = apply_step(std::make_unique<CompoundStep>(), c.ctx);
  ASSERT_TRUE(empty.has_value());
  EXPECT_NE(dynamic_cast<CompoundStep*>(empty.value().get()), nullptr);

  book.failing = {"B"};
  std::vector<StepPtr> members;
  for (const char* n : {"A", "B", "C"}) members.push_back(step(book, n));
  auto result = apply_step(std::make_unique<CompoundStep>(std::move(members)), c.ctx);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().display(), "invalid parameter: fail B");
  EXPECT_EQ(book.journal, (Journal{"C", "~C"}));  // A never runs
  EXPECT_FALSE(c.ctx.partial_change);
}

TEST(CompoundStep, AFailingRollbackIsLoggedAndMarksThePartialChange) {
  Book book;
  Context c;
  core::LogCapture logs;
  book.failing = {"B", "~C"};
  std::vector<StepPtr> members;
  for (const char* n : {"A", "B", "C", "D"}) members.push_back(step(book, n));
  auto result = apply_step(std::make_unique<CompoundStep>(std::move(members)), c.ctx);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().display(), "invalid parameter: fail B");
  EXPECT_EQ(book.journal, (Journal{"D", "C"}));  // ~C refused, ~D released unapplied
  EXPECT_TRUE(logs.contains(core::LogLevel::Error,
                            "compound rollback failed after a partial apply; state may be inconsistent"));
  EXPECT_TRUE(c.ctx.partial_change);
}

TEST(History, LimitDropsTheOldestAndANewRecordEmptiesRedo) {
  Book book;
  History h(0);
  EXPECT_EQ(h.limit(), 1u);
  h.record(step(book, "A"));
  h.record(step(book, "B"));
  EXPECT_EQ(h.undo_len(), 1u);
  h.push_redo(h.pop_undo());
  EXPECT_EQ(h.undo_len(), 0u);
  EXPECT_EQ(h.redo_len(), 1u);
  h.record(step(book, "C"));
  EXPECT_EQ(h.redo_len(), 0u);
  EXPECT_EQ(h.undo_len(), 1u);
}

TEST(History, GroupsCommitAsOneEntryAndEmptyGroupsKeepRedo) {
  Book book;
  History h(5);
  h.record(step(book, "A"));
  h.push_redo(h.pop_undo());
  h.begin_group();
  h.commit_group();  // empty: nothing recorded, redo stays
  EXPECT_EQ(h.undo_len(), 0u);
  EXPECT_EQ(h.redo_len(), 1u);

  h.begin_group();
  h.begin_group();  // nested begin joins the open group
  h.record(step(book, "B"));
  EXPECT_EQ(h.undo_len(), 0u);
  EXPECT_EQ(h.redo_len(), 1u);  // recording into a group leaves redo alone
  h.commit_group();
  h.commit_group();  // nothing open: nothing happens
  EXPECT_EQ(h.undo_len(), 1u);
  EXPECT_EQ(h.redo_len(), 0u);
}

// Engine-level groups, undo and redo, using marker edits whose effects are easy to read.
class EngineHistory : public ::testing::Test {
 protected:
  Harness harness;
  Engine engine = harness.make(100);

  void add_marker(const std::string& name) {
    ASSERT_TRUE(engine.apply(Action::AddMarker{RationalTime{0, {24, 1}}, name, {}}).has_value());
  }
  std::vector<std::string> marker_names() const {
    std::vector<std::string> out;
    for (const auto& m : engine.project().timeline.markers) out.push_back(m.name);
    return out;
  }
};

TEST_F(EngineHistory, UndoAndRedoOnEmptyListsChangeNothing) {
  EXPECT_FALSE(engine.undo());
  EXPECT_FALSE(engine.redo());
  EXPECT_EQ(engine.revision(), 0u);
}

TEST_F(EngineHistory, GroupOfThreeUndoesNewestFirstAndRedoesInOrder) {
  engine.begin_history_group();
  engine.apply(Action::RenameProject{"one"}).value();
  engine.apply(Action::RenameProject{"two"}).value();
  engine.apply(Action::RenameProject{"three"}).value();
  engine.commit_history_group();
  EXPECT_EQ(engine.history().undo_len(), 1u);
  ASSERT_TRUE(engine.undo());
  EXPECT_EQ(engine.project().name, "untitled");
  ASSERT_TRUE(engine.redo());
  EXPECT_EQ(engine.project().name, "three");
}

TEST_F(EngineHistory, RollbackRevertsTheGroupAndRaisesTheRevisionOnce) {
  add_marker("kept");
  engine.begin_history_group();
  add_marker("x");
  add_marker("y");
  const auto before = engine.revision();
  engine.rollback_history_group();
  EXPECT_EQ(marker_names(), (std::vector<std::string>{"kept"}));
  EXPECT_EQ(engine.revision(), before + 1);
  EXPECT_EQ(engine.history().undo_len(), 1u);
  EXPECT_FALSE(engine.history().group_open());

  engine.begin_history_group();
  engine.rollback_history_group();  // empty group: no revision change
  EXPECT_EQ(engine.revision(), before + 1);
}

TEST_F(EngineHistory, RedoKeepsTheRestOfTheRedoList) {
  for (const char* n : {"a", "b", "c"}) add_marker(n);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(engine.undo());
  ASSERT_TRUE(engine.redo());
  EXPECT_EQ(engine.history().redo_len(), 2u);
  EXPECT_EQ(marker_names(), (std::vector<std::string>{"a"}));
}

TEST(EngineHistoryFailure, AFailingUndoOrRedoClearsTheWholeHistoryAndLogs) {
  Harness harness;
  Engine engine = harness.make();
  Scene scene;
  engine.replace_project(scene.project);
  core::LogCapture logs;

  // Undo fails: the clip its step removes was already removed inside an open group.
  const auto added = engine.apply(Action::AddClip{scene.video, scene.media, range(0, 10), t(0)});
  const ClipId x{added.value().change.id};
  engine.begin_history_group();
  engine.apply(Action::RemoveClip{x}).value();
  auto before = engine.revision();
  EXPECT_FALSE(engine.undo());
  EXPECT_EQ(engine.revision(), before + 1);
  EXPECT_EQ(engine.history().undo_len(), 0u);
  EXPECT_FALSE(engine.history().group_open());
  EXPECT_TRUE(logs.contains(core::LogLevel::Error, "undo failed (unknown clip: " + models::to_string(x) +
                                                       "); clearing history to avoid corruption"));

  // Redo fails: its re-insertion finds the place taken by a clip added inside an open group.
  const auto again = engine.apply(Action::AddClip{scene.video, scene.media, range(0, 10), t(0)});
  ASSERT_TRUE(engine.undo());
  engine.begin_history_group();
  engine.apply(Action::AddClip{scene.video, scene.media, range(0, 10), t(0)}).value();
  before = engine.revision();
  EXPECT_FALSE(engine.redo());
  EXPECT_EQ(engine.revision(), before + 1);
  EXPECT_EQ(engine.history().redo_len(), 0u);
  EXPECT_TRUE(logs.contains(core::LogLevel::Error, "redo failed (clip overlaps an existing clip on " +
                                                       models::to_string(scene.video) +
                                                       "); clearing history to avoid corruption"));
  (void)again;
}

}  // namespace
}  // namespace velmora::engine::testing
