// The panel's controls reach the agent thread: requests on its channel, the cancel flag, and
// approval answers only for the card that is pending.

#include "velmora/agent_port/agent_control_port.hpp"

#include <gtest/gtest.h>

#include "velmora/bridge/callback_router.hpp"

namespace velmora::agent_port {
namespace {

struct Rig {
  bridge::UiGlobals g;
  std::pair<core::Sender<agent::AgentRequest>, core::Receiver<agent::AgentRequest>> requests =
      core::channel<agent::AgentRequest>();
  std::pair<core::Sender<agent::ApprovalAnswer>, core::Receiver<agent::ApprovalAnswer>> answers =
      core::channel<agent::ApprovalAnswer>();
  std::shared_ptr<core::CancelToken> cancel = std::make_shared<core::CancelToken>();
  std::shared_ptr<std::atomic<std::uint64_t>> pending = std::make_shared<std::atomic<std::uint64_t>>(0);
  AgentControlPort port{g, AgentControls{requests.first, answers.first, cancel, pending}};
  bridge::CallbackRouter router{g.assistant_state(), port};

  std::optional<agent::AgentRequest> next() {
    auto r = requests.second.try_recv();
    return r ? std::optional<agent::AgentRequest>(std::move(*r)) : std::nullopt;
  }
};

TEST(AgentControlPort, RequestsWithoutArgumentsGoOnTheChannelInOrder) {
  Rig rig;
  bridge::AssistantState& a = rig.g.assistant_state();
  Q_EMIT a.new_chat();
  Q_EMIT a.apply_plan();
  Q_EMIT a.discard_plan();
  Q_EMIT a.submit_prompt("not this port's");
  EXPECT_TRUE(std::holds_alternative<agent::req::NewChat>(*rig.next()));
  EXPECT_TRUE(std::holds_alternative<agent::req::ApplyPlan>(*rig.next()));
  EXPECT_TRUE(std::holds_alternative<agent::req::DiscardPlan>(*rig.next()));
  EXPECT_FALSE(rig.next().has_value());
  EXPECT_FALSE(rig.cancel->is_cancelled());
}

TEST(AgentControlPort, StopRaisesTheCancelFlagAndSendsNothing) {
  Rig rig;
  Q_EMIT rig.g.assistant_state().stop_run();
  EXPECT_TRUE(rig.cancel->is_cancelled());
  EXPECT_FALSE(rig.next().has_value());
}

TEST(AgentControlPort, ApprovalAnswersGoToThePendingCardOnly) {
  Rig rig;
  bridge::AssistantState& a = rig.g.assistant_state();
  Q_EMIT a.approve_tool();  // nothing pending: nothing sent
  EXPECT_FALSE(rig.answers.second.try_recv().has_value());
  rig.pending->store(7);
  Q_EMIT a.decline_tool();
  auto got = rig.answers.second.try_recv();
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->id, 7u);
  EXPECT_EQ(got->answer, agent::kApprovalDecline);
  Q_EMIT a.approve_tool();
  EXPECT_EQ(rig.answers.second.try_recv()->answer, agent::kApprovalRun);
}

TEST(AgentControlPort, AnOpenedProjectStopsTheRunAndTellsTheAgentItsPath) {
  Rig rig;
  rig.g.project_state().set_project_path("/drafts/a/project.velmora");
  Q_EMIT rig.g.assistant_state().send_project_rules();
  EXPECT_TRUE(rig.cancel->is_cancelled());
  auto r = rig.next();
  ASSERT_TRUE(r && std::holds_alternative<agent::req::ProjectChanged>(*r));
  EXPECT_EQ(std::get<agent::req::ProjectChanged>(*r).project, std::filesystem::path("/drafts/a/project.velmora"));
  rig.g.project_state().set_project_path("");
  Q_EMIT rig.g.assistant_state().send_project_rules();
  EXPECT_FALSE(std::get<agent::req::ProjectChanged>(*rig.next()).project.has_value());
}

TEST(AgentControlPort, AnEndedAgentThreadDropsTheRequest) {
  Rig rig;
  { auto gone = std::move(rig.requests.second); }
  Q_EMIT rig.g.assistant_state().new_chat();  // no crash, nothing to see
  SUCCEED();
}

}  // namespace
}  // namespace velmora::agent_port
