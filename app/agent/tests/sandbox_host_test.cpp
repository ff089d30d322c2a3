// The sandbox project host: recorded edits, refusals that change nothing, project tools while
// edits are staged, reloading after a project tool, cancelled senses; and plan replay's rows.

#include "velmora/agent/sandbox_host.hpp"

#include <gtest/gtest.h>

#include "engine_editor.hpp"
#include "velmora/agent/plan.hpp"
#include "velmora/ai/wire/decode.hpp"

namespace velmora::agent {
namespace {

using core::Json;

ai::WireCommand command(const char* tool, const char* args) { return *ai::wire_command_from_tool_call(tool, *core::json_parse(args)); }

struct Sandbox {
  testing::EngineEditor editor{engine::project_new("Editor", 30, 1)};
  engine::Engine engine = std::move(*engine::engine_new_untitled(100, testing::quiet_services()));
  std::vector<PlanEntry> plan;
  VisionState vision;
  SandboxProjectHost host{&editor, engine, plan, vision, 0.0};
  core::CancelToken cancel;
};

TEST(SandboxHost, RecordsAppliedEditsAndRefusalsChangeNothing) {
  Sandbox s;
  s.host.begin_phase();
  auto track = s.host.apply(command("add_track", R"({"kind": "video", "name": "A"})"));
  ASSERT_TRUE(track.has_value()) << track.error();
  EXPECT_EQ(track->kind, ai::ActionOutcome::Kind::NewTrack);
  ASSERT_EQ(s.plan.size(), 1u);
  EXPECT_EQ(s.plan[0].kind, kPlanCreatedTrack);
  EXPECT_EQ(s.plan[0].created_id, track->id);
  const models::Project before = s.engine.project();
  auto refused = s.host.apply(command("split_clip", R"({"clip": 424242, "at": 1})"));
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(s.plan.size(), 1u);
  EXPECT_EQ(s.engine.project(), before);
  EXPECT_TRUE(s.host.validate(command("split_clip", R"({"clip": 424242, "at": 1})")).has_value());
  s.host.rollback_phase();
  EXPECT_EQ(s.engine.project().timeline.tracks.size(), 0u);
  EXPECT_EQ(s.plan.size(), 1u);  // the thread drops a failed run's whole plan itself
}

TEST(SandboxHost, ProjectToolsAndStagedEdits) {
  Sandbox s;
  EXPECT_FALSE(s.host.needs_reconcile("project_open", Json::object()).has_value());
  s.plan.push_back(PlanEntry{});
  EXPECT_EQ(*s.host.needs_reconcile("project_open", Json::object()),
            "project_open cannot run while timeline edits are staged; project operations must happen before staged edits, or "
            "after the user applies or discards the pending plan");
  EXPECT_FALSE(s.host.needs_reconcile("project_list_drafts", Json::object()).has_value());
  EXPECT_FALSE(s.host.needs_reconcile("job_list", Json::object()).has_value());
  EXPECT_FALSE(s.host.reconcile("project_list_drafts", Json::object(), core::err(std::string("x"))).has_value());
  EXPECT_EQ(s.plan.size(), 1u);

  s.plan.clear();
  const int snapshots = s.editor.snapshots;
  EXPECT_FALSE(s.host.reconcile("project_open", Json::object(), core::err(std::string("x"))).has_value());
  EXPECT_EQ(s.editor.snapshots, snapshots + 1);
  EXPECT_EQ(s.engine.project().name, "Editor");
  EXPECT_TRUE(s.engine.history().group_open());
  s.editor.responding = false;
  EXPECT_EQ(*s.host.reconcile("project_save", Json::object(), core::err(std::string("x"))),
            "could not reconcile the agent sandbox after project host call 'project_save': the editor engine did not reply with "
            "a live project snapshot");
}

TEST(SandboxHost, ACancelledSenseRendersNothing) {
  Sandbox s;
  s.cancel.cancel();
  EXPECT_EQ(s.host.run_sense("media_timeline_map", Json::object(), s.cancel).error(), "cancelled before the media sense could run");
  EXPECT_EQ(s.host.sense_specs().size(), 5u);
}

TEST(PlanReplay, RowsForEachAnswer) {
  testing::UiLoop loop;
  auto view = std::make_shared<testing::FakeView>(loop);
  const AssistantUi ui{std::shared_ptr<core::UiPoster>(&loop, [](core::UiPoster*) {}), view, loop.thread_id()};
  testing::EngineEditor editor{engine::project_new("Replay", 30, 1)};
  agent_plan_replay(editor, ui, {PlanEntry{kPlanCreatedTrack, 7, command("add_track", R"({"kind": "video", "name": "V"})")}}, {1});
  agent_plan_replay(editor, ui, {PlanEntry{kPlanCreatedNothing, 0, command("split_clip", R"({"clip": 999, "at": 1})")}}, {});
  editor.responding = false;
  agent_plan_replay(editor, ui, {PlanEntry{}}, {});
  loop.sync([] {});
  const auto rows = view->rows_copy();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (testing::ViewRow{"applied", "Applied 1 edit as one undo step."}));
  EXPECT_EQ(rows[1].kind, "error");
  EXPECT_EQ(rows[1].text.rfind("Could not apply the plan: ", 0), 0u);
  EXPECT_EQ(rows[2], (testing::ViewRow{"error", "The editor engine is not responding."}));
  loop.stop();
}

}  // namespace
}  // namespace velmora::agent
