// Replaying the assistant's plan: one undo step per phase, a failing step rolls its phase back
// and is named, sandbox ids become the ids the open project assigned.

#include <gtest/gtest.h>

#include "agent_bridge.hpp"
#include "fixture.hpp"
#include "velmora/models/persist/project_file.hpp"

namespace velmora::worker::testing {
namespace {

PlanStep step(ai::WireCommand c, std::optional<CreatedEntity> created = std::nullopt) {
  return PlanStep{std::move(c), created};
}

std::string document(const models::Project& p) { return models::project_document_text(p).value(); }

PlanResult replay(Scene& scene, AgentPlan plan) {
  auto [tx, rx] = core::reply_channel<PlanResult>();
  scene.send(PreviewCommand{cmd::ApplyAgentPlan{std::move(plan), std::move(tx)}});
  auto reply = rx.try_recv();
  EXPECT_TRUE(reply.has_value());
  return reply ? std::move(reply).value() : PlanResult(core::err(std::string("no reply")));
}

TEST(AgentPlan, AFailingStepRollsItsPhaseBackAndIsNamed) {
  Harness h;
  Scene scene(h);
  scene.settle();
  const std::string before = document(scene.project());
  const auto published = h.ui->projections.size();
  AgentPlan plan{{{step(ai::AddMarker{1.0, std::string("a"), std::nullopt}),
                   step(ai::AddMarker{2.0, std::string("b"), std::nullopt}),
                   step(ai::RemoveClip{999}),
                   step(ai::AddMarker{3.0, std::string("c"), std::nullopt}),
                   step(ai::AddMarker{4.0, std::string("d"), std::nullopt})}}};
  PlanResult r = replay(scene, std::move(plan));
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().rfind("step 3/5: ", 0), 0u) << r.error();
  EXPECT_NE(r.error().find(" — nothing was applied"), std::string::npos) << r.error();
  EXPECT_EQ(document(scene.project()), before);
  EXPECT_EQ(scene.engine().history().undo_len(), 0u);
  EXPECT_EQ(h.ui->projections.size(), published + 3);  // after each applied step and after the rollback
}

TEST(AgentPlan, EachPhaseIsOneUndoStepAndLaterPhasesSeeEarlierIds) {
  Harness h;
  Scene scene(h);
  const ClipId lone = scene.clip(scene.add_track(models::TrackKind::Video, "V2"), 0, 30);
  scene.settle();
  const TrackId v2 = *models::timeline_track_id_of_clip(scene.project().timeline, lone);
  constexpr std::uint64_t kSandboxTrack = 500;
  constexpr std::uint64_t kSandboxClip = 600;
  AgentPlan plan;
  plan.phases.push_back(
      {step(ai::AddTrack{ai::WireTrackKind::Video, "B-roll", std::nullopt}, CreatedEntity{CreatedKind::Track, kSandboxTrack})});
  plan.phases.push_back(
      {step(ai::AddClip{kSandboxTrack, scene.media.value, 0.0, 1.0, 2.0}, CreatedEntity{CreatedKind::Clip, kSandboxClip}),
       step(ai::MoveClip{lone.value, scene.main.value, 10.0})});
  PlanResult r = replay(scene, std::move(plan));
  ASSERT_TRUE(r.has_value()) << r.error();
  EXPECT_EQ(scene.engine().history().undo_len(), 2u);
  const models::Track* broll = nullptr;
  for (const auto& [id, t] : scene.project().timeline.tracks) {
    if (t.name == "B-roll") broll = &t;
  }
  ASSERT_NE(broll, nullptr);
  EXPECT_EQ(broll->clips.size(), 1u);  // the sandbox track id was translated
  EXPECT_EQ(scene.track(v2), nullptr);  // emptied by the move, removed in the same step
  scene.send(PreviewCommand{cmd::Undo{}});  // the second phase goes as a whole
  EXPECT_NE(scene.track(v2), nullptr);
  EXPECT_EQ(scene.start_of(lone), 0);
}

TEST(AgentPlan, AFailureInALaterPhaseKeepsTheEarlierOnes) {
  Harness h;
  Scene scene(h);
  scene.settle();
  AgentPlan plan{{{step(ai::AddMarker{1.0, std::string("a"), std::nullopt})},
                  {step(ai::AddMarker{2.0, std::string("b"), std::nullopt})},
                  {step(ai::RemoveMarker{424242})}}};
  PlanResult r = replay(scene, std::move(plan));
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().rfind("phase 3/3 step 1/1: ", 0), 0u) << r.error();
  EXPECT_NE(r.error().find(" — phases 1–2 of 3 were applied and stay undoable"), std::string::npos) << r.error();
  EXPECT_EQ(scene.project().timeline.markers.size(), 2u);
  EXPECT_EQ(scene.engine().history().undo_len(), 2u);
}

TEST(AgentPlan, EmptyPlanAndFailureTexts) {
  Harness h;
  Scene scene(h);
  core::LogCapture log;
  EXPECT_TRUE(replay(scene, AgentPlan{}).has_value());
  EXPECT_EQ(logged_field(log, "agent plan applied", "steps"), "0");
  EXPECT_EQ(logged_field(log, "agent plan applied", "phases"), "0");
  EXPECT_EQ(agent_plan_failure_text(2, 3, 4, 7, "bad"), "phase 2/3 step 4/7: bad — phase 1 of 3 was applied and stays undoable");
  EXPECT_EQ(agent_plan_failure_text(1, 1, 3, 5, "bad"), "step 3/5: bad — nothing was applied");
}

}  // namespace
}  // namespace velmora::worker::testing
