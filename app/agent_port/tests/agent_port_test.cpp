#include "velmora/agent_port/agent_port.hpp"

#include <gtest/gtest.h>

#include "velmora/bridge/callback_router.hpp"

namespace velmora::agent_port {
namespace {

class AgentPortTest : public ::testing::Test {
 protected:
  bridge::UiGlobals g;
  std::pair<core::Sender<agent::AgentRequest>, core::Receiver<agent::AgentRequest>> channel =
      core::channel<agent::AgentRequest>();

  void SetUp() override {
    bridge::TimelineSnapshot timeline;
    timeline.rate_num = 30;
    timeline.rate_den = 1;
    g.project_state().set_timeline(timeline);
  }
  agent::req::Prompt prompt(const QString& text) {
    auto r = agent_request_for({"AssistantState", "submit_prompt", {text}}, g);
    EXPECT_TRUE(r && std::holds_alternative<agent::req::Prompt>(*r));
    return r ? std::get<agent::req::Prompt>(*r) : agent::req::Prompt{};
  }
};

TEST_F(AgentPortTest, APromptCarriesMarksPlayheadSelectionAndDryRun) {
  g.timeline_state().set_in_mark(0);
  g.timeline_state().set_out_mark(45);
  g.timeline_state().set_playhead(15);
  g.timeline_state().set_selected_ids({"12", "+7", "abc", ""});
  g.assistant_state().set_preview_before_applying(false);
  const agent::req::Prompt p = prompt("  Cut the silences \n");
  EXPECT_EQ(p.in_seconds, 0.0);  // an in mark at tick 0 is 0 s, not absent
  EXPECT_EQ(p.out_seconds, 1.5);
  EXPECT_DOUBLE_EQ(p.playhead_seconds, 0.5);
  EXPECT_EQ(p.selected_clip_ids, (std::vector<std::uint64_t>{12, 7}));
  EXPECT_EQ(p.prompt, "  Cut the silences \n");  // unchanged
  EXPECT_FALSE(p.dry_run);
}

TEST_F(AgentPortTest, UnsetMarksAreAbsentAndARateWithoutFramesGivesZero) {
  const agent::req::Prompt p = prompt("");
  EXPECT_FALSE(p.in_seconds.has_value());
  EXPECT_FALSE(p.out_seconds.has_value());
  EXPECT_TRUE(p.dry_run);  // "Preview before applying" starts on
  EXPECT_EQ(p.prompt, "");

  bridge::TimelineSnapshot no_rate;
  no_rate.rate_num = 0;
  no_rate.rate_den = 1;
  g.project_state().set_timeline(no_rate);
  g.timeline_state().set_in_mark(10);
  g.timeline_state().set_out_mark(20);
  g.timeline_state().set_playhead(30);
  const agent::req::Prompt q = prompt("x");
  EXPECT_EQ(q.in_seconds, 0.0);
  EXPECT_EQ(q.out_seconds, 0.0);
  EXPECT_EQ(q.playhead_seconds, 0.0);
}

TEST_F(AgentPortTest, AChatChoiceSendsTheIdOfItsFirstLabel) {
  g.assistant_state().set_chat_history_labels({"Cut", "Colour", "Cut"});
  g.assistant_state().set_chat_history_ids({"c1", "c2", "c3"});
  auto r = agent_request_for({"AssistantState", "open_chat", {QStringLiteral("Cut")}}, g);
  ASSERT_TRUE(r && std::holds_alternative<agent::req::OpenChat>(*r));
  EXPECT_EQ(std::get<agent::req::OpenChat>(*r).chat_id, "c1");
  EXPECT_FALSE(agent_request_for({"AssistantState", "open_chat", {QStringLiteral("Missing")}}, g));
  // A label without an id row sends nothing.
  g.assistant_state().set_chat_history_ids({"c1"});
  EXPECT_FALSE(agent_request_for({"AssistantState", "open_chat", {QStringLiteral("Colour")}}, g));
}

TEST_F(AgentPortTest, ThePortSendsWhatTheCallbacksRaise) {
  AgentRequestPort port(g, channel.first);
  bridge::CallbackRouter router(g.assistant_state(), port);
  Q_EMIT g.assistant_state().submit_prompt(QStringLiteral("Make it brighter"));
  Q_EMIT g.assistant_state().stop_run();  // another callback: not this port's
  auto first = channel.second.try_recv();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(std::get<agent::req::Prompt>(*first).prompt, "Make it brighter");
  EXPECT_FALSE(channel.second.try_recv().has_value());
}

}  // namespace
}  // namespace velmora::agent_port
