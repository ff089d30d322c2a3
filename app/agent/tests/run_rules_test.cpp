// The rules of a run that need no thread: failure texts, history trimming, redaction, plan
// batches, the chat picker's labels and image captions.

#include <gtest/gtest.h>

#include "velmora/agent/agent_thread.hpp"
#include "velmora/agent/plan.hpp"
#include "velmora/agent/transcript.hpp"

namespace velmora::agent {
namespace {

const std::string kRolledBack =
    "Timeline edits staged by this prompt were rolled back and were not applied; any host actions that already completed "
    "remain in effect.";

TEST(RunRules, FailureMessages) {
  struct Case {
    std::string error;
    bool effects;
    std::string want;
  };
  const Case cases[] = {
      {"cancelled", false, "Stopped \xE2\x80\x94 nothing was applied."},
      {"cancelled", true, "Stopped \xE2\x80\x94 " + kRolledBack},
      {"the AI provider returned HTTP 402: no credits", false,
       "Out of Velmora credits \xE2\x80\x94 buy a pack in Settings > Account. Nothing was applied."},
      {"HTTP 402", true, "Out of Velmora credits \xE2\x80\x94 buy a pack in Settings > Account. " + kRolledBack},
      {"boom", false, "boom \xE2\x80\x94 nothing was applied."},
      {"boom", true, "boom \xE2\x80\x94 " + kRolledBack},
  };
  for (const Case& c : cases) EXPECT_EQ(agent_failure_message(c.error, c.effects), c.want) << c.error;
}

TEST(RunRules, HistoryTrimsWholeExchangesFromTheFront) {
  std::vector<ai::ChatMessage> h;
  h.push_back(ai::UserMessage{std::string(24001, 'a'), {}});
  trim_agent_history(h);
  EXPECT_EQ(h.size(), 1u);  // the only user message is the first: nothing to drop

  h.clear();
  h.push_back(ai::UserMessage{std::string(10000, 'a'), {}});
  h.push_back(ai::AssistantMessage{"", {ai::ToolCall{"c", "add_track", core::Json{{"kind", "video"}}}}});
  h.push_back(ai::ToolMessage{"c", std::string(10000, 'b'), {}});
  h.push_back(ai::UserMessage{std::string(5000, 'c'), {}});
  h.push_back(ai::ToolMessage{"d", "x", {}});
  trim_agent_history(h);
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(std::get<ai::UserMessage>(h[0]).text.size(), 5000u);
}

TEST(RunRules, RedactionReplacesEveryOccurrence) {
  EXPECT_EQ(redact_secret("key sk-1 and sk-1 again", std::string("sk-1")), "key [redacted] and [redacted] again");
  EXPECT_EQ(redact_secret("nothing", std::nullopt), "nothing");
  EXPECT_EQ(redact_secret("nothing", std::string()), "nothing");
}

TEST(PlanBatches, CutAtCommittedPhases) {
  const auto sizes = [](std::size_t n, std::vector<std::uint64_t> ends) {
    std::vector<PlanEntry> plan(n);
    std::vector<std::size_t> out;
    for (const auto& b : plan_batches(std::move(plan), ends)) out.push_back(b.size());
    return out;
  };
  EXPECT_EQ(sizes(5, {}), (std::vector<std::size_t>{5}));
  EXPECT_EQ(sizes(5, {2, 5}), (std::vector<std::size_t>{2, 3}));
  EXPECT_EQ(sizes(5, {2}), (std::vector<std::size_t>{2, 3}));
  EXPECT_EQ(sizes(5, {2, 2, 5, 5, 9}), (std::vector<std::size_t>{2, 3}));  // repeats and out-of-range ends
  EXPECT_EQ(sizes(1, {1}), (std::vector<std::size_t>{1}));
}

TEST(ChatList, NewChatFirstAndUniqueLabels) {
  const std::vector<AgentChatSummary> chats = {{"chat-3", "Trip", 30}, {"chat-2", "Trip", 20}, {"chat-1", "Trip", 10}};
  const ChatListRows rows = chat_list_rows(chats, std::string("chat-9"));
  EXPECT_EQ(rows.labels, (std::vector<std::string>{"New chat", "Trip", "Trip \xC2\xB7 2", "Trip \xC2\xB7 3"}));
  EXPECT_EQ(rows.ids, (std::vector<std::string>{"chat-9", "chat-3", "chat-2", "chat-1"}));
  EXPECT_EQ(rows.current_label, "New chat");
  EXPECT_EQ(chat_list_rows(chats, std::string("chat-2")).current_label, "Trip \xC2\xB7 2");
  EXPECT_FALSE(chat_list_rows({}, std::nullopt).current_label.has_value());
}

TEST(TranscriptImages, CaptionsAndRefusals) {
  EXPECT_EQ(transcript_image_caption(std::string(200, 'c')), std::string(160, 'c') + "\xE2\x80\xA6");
  EXPECT_EQ(transcript_image_caption("\x01\x02"), "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(transcript_image_caption("  "), "Agent image");
  const auto bytes = std::make_shared<const std::vector<std::uint8_t>>(3, 0);
  auto gif = transcript_image_decode(ai::ImageAttachment{"image/gif", "x", bytes});
  ASSERT_FALSE(gif.has_value());
  EXPECT_EQ(gif.error(), "unsupported transcript image type 'image/gif'");
  EXPECT_FALSE(transcript_image_decode(ai::ImageAttachment{"image/png", "x", bytes}).has_value());
}

}  // namespace
}  // namespace velmora::agent
