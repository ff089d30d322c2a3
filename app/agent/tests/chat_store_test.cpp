// Chat files: ids, the listing and its titles, the one-time move of the older chat file,
// reading and saving with their limits, and a save killed half-way.

#include "velmora/agent/chat_store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "velmora/test_support/files.hpp"
#include "velmora/core/format.hpp"

namespace velmora::agent {
namespace {

using test_support::read_all;
using test_support::TempDir;
using test_support::write_file;

const std::string kDots = "\xE2\x80\xA6";

struct ProjectDir {
  TempDir dir;
  fs::path project() const { return dir.path() / "project.velmora"; }
  fs::path chats() const { return dir.path() / "agent-chats"; }
};

AgentSession session_with(std::vector<ai::ChatMessage> history, std::vector<TranscriptEntry> transcript) {
  AgentSession s;
  s.history = std::move(history);
  s.transcript = std::move(transcript);
  return s;
}

TEST(ChatIds, FormAndPath) {
  for (const char* good : {"chat-5", "chat-0123456789"}) EXPECT_TRUE(is_agent_chat_id(good)) << good;
  for (const char* bad : {"chat-", "chat-x1", "Chat-1", "chat-1a", "chat--1", ""}) EXPECT_FALSE(is_agent_chat_id(bad)) << bad;
  auto refused = agent_chat_path("/p/project.velmora", "chat-x1");
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), "invalid agent chat id 'chat-x1'");
  EXPECT_EQ(*agent_chat_path("/p/project.velmora", "chat-5"), fs::path("/p/agent-chats/chat-5.json"));
  auto no_parent = allocate_agent_chat_id("project.velmora");
  ASSERT_FALSE(no_parent.has_value());
  EXPECT_EQ(no_parent.error(), "cannot locate agent chats for project path 'project.velmora': no parent directory");
}

TEST(ChatIds, AllocationSkipsTakenMilliseconds) {
  ProjectDir p;
  write_file(p.chats() / "chat-1000.json", "{}");
  EXPECT_EQ(*allocate_agent_chat_id(p.project(), 999), "chat-999");
  EXPECT_EQ(*allocate_agent_chat_id(p.project(), 1000), "chat-1001");
  EXPECT_FALSE(fs::exists(p.chats() / "chat-1001.json"));
}

TEST(ChatStore, NoFolderListsEmptyAndLoadsEmptyWithoutCreatingIt) {
  ProjectDir p;
  auto list = list_agent_chats(p.project());
  ASSERT_TRUE(list.has_value());
  EXPECT_TRUE(list->empty());
  auto loaded = load_agent_chat(p.project(), "chat-7");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_TRUE(loaded->history.empty());
  EXPECT_TRUE(loaded->transcript.empty());
  EXPECT_FALSE(fs::exists(p.chats()));
}

TEST(ChatStore, LegacyFileIsMovedOnceWithoutBeingRead) {
  ProjectDir p;
  write_file(p.dir.path() / "agent-session.json", "not a chat file");
  auto list = list_agent_chats(p.project());
  ASSERT_TRUE(list.has_value()) << list.error();
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ((*list)[0].title, "Unreadable chat");
  EXPECT_FALSE(fs::exists(p.dir.path() / "agent-session.json"));
  EXPECT_EQ(read_all(p.chats() / ((*list)[0].id + ".json")), "not a chat file");
}

TEST(ChatStore, ListingFiltersNamesTitlesAndOrder) {
  ProjectDir p;
  auto save = [&](const std::string& id, const std::string& first_user_text) {
    ASSERT_TRUE(save_agent_session(p.project(), id,
                                   session_with({}, {{"status", "hello"}, {"user", first_user_text}, {"user", "later"}})));
  };
  save("chat-9", "  two\n words\t ");
  save("chat-10", std::string(41, 'x'));
  save("chat-11", "");
  for (const char* name : {"chat-.json", "chat-12a.json", "Chat-1.json", "chat-1.JSON", "notes.json", ".chat-1.tmp"}) {
    write_file(p.chats() / name, "{}");
  }
  fs::create_directories(p.chats() / "chat-1.json");
  const auto same_time = fs::last_write_time(p.chats() / "chat-9.json");
  fs::last_write_time(p.chats() / "chat-10.json", same_time);
  fs::last_write_time(p.chats() / "chat-11.json", same_time - std::chrono::seconds(5));

  auto list = list_agent_chats(p.project());
  ASSERT_TRUE(list.has_value()) << list.error();
  ASSERT_EQ(list->size(), 3u);
  // Equal times: the greater id first, byte-wise.
  EXPECT_EQ((*list)[0].id, "chat-9");
  EXPECT_EQ((*list)[0].title, "two words");
  EXPECT_EQ((*list)[1].id, "chat-10");
  EXPECT_EQ((*list)[1].title, std::string(40, 'x') + kDots);
  EXPECT_EQ((*list)[2].title, "New chat");  // the first user row is empty; later ones do not count
}

TEST(ChatStore, SaveAndLoadKeepTheNewestWithImageNotes) {
  ProjectDir p;
  auto image = [](const std::string& label) {
    return ai::ImageAttachment{"image/png", label, std::make_shared<const std::vector<std::uint8_t>>(3, 1)};
  };
  std::vector<ai::ChatMessage> history;
  history.push_back(ai::UserMessage{"look", {image("a"), image("b")}});
  history.push_back(ai::AssistantMessage{"", {ai::ToolCall{"call_1", "add_track", core::Json{{"kind", "video"}}}}});
  history.push_back(ai::ToolMessage{"call_1", "ok", {image("frame")}});
  for (int i = 0; i < 1497; ++i) history.push_back(ai::SystemMessage{"m" + std::to_string(i)});
  std::vector<TranscriptEntry> transcript;
  for (int i = 0; i < 2500; ++i) transcript.push_back({"status", std::to_string(i)});
  ASSERT_TRUE(save_agent_session(p.project(), "chat-1", session_with(history, transcript)));

  auto loaded = load_agent_chat(p.project(), "chat-1");
  ASSERT_TRUE(loaded.has_value()) << loaded.error();
  ASSERT_EQ(loaded->history.size(), 1000u);
  EXPECT_EQ(std::get<ai::SystemMessage>(loaded->history.front()).text, "m497");
  ASSERT_EQ(loaded->transcript.size(), 2000u);
  EXPECT_EQ(loaded->transcript.front().text, "500");

  ASSERT_TRUE(save_agent_session(p.project(), "chat-2", session_with({history.begin(), history.begin() + 3}, {})));
  auto small = load_agent_chat(p.project(), "chat-2");
  ASSERT_TRUE(small.has_value());
  const auto& user = std::get<ai::UserMessage>(small->history[0]);
  EXPECT_EQ(user.text, "look\n[image: a]\n[image: b]");
  EXPECT_TRUE(user.images.empty());
  const auto& call = std::get<ai::AssistantMessage>(small->history[1]).tool_calls.at(0);
  EXPECT_EQ(call.arguments, (core::Json{{"kind", "video"}}));
  EXPECT_EQ(std::get<ai::ToolMessage>(small->history[2]).content, "ok\n[image: frame]");
  // The pretty form: kind first, two-space indent, no final line break.
  const std::string text = read_all(p.chats() / "chat-2.json");
  EXPECT_EQ(text.substr(0, 61), "{\n  \"version\": 1,\n  \"history\": [\n    {\n      \"kind\": \"user\",\n");
  EXPECT_EQ(text.back(), '}');
}

// A draft deleted while its chat is open stays deleted: the save is refused, no folder comes back.
TEST(ChatStore, ASaveDoesNotBringBackADeletedProjectFolder) {
  TempDir dir("chat-gone");
  const fs::path project = dir.path() / "draft" / "project.velmora";
  const auto saved = save_agent_session(project, "chat-1", session_with({}, {{"status", "hello"}}));
  ASSERT_FALSE(saved.has_value());
  EXPECT_NE(saved.error().find("no longer exists"), std::string::npos) << saved.error();
  EXPECT_FALSE(fs::exists(dir.path() / "draft"));
}

TEST(ChatStore, SizeLimitIsInclusiveAndARefusalKeepsTheOldFile) {
  ProjectDir p;
  const auto with_text = [](std::size_t n) { return session_with({}, {{"status", std::string(n, 'a')}}); };
  ASSERT_TRUE(save_agent_session(p.project(), "chat-3", with_text(0)));
  const std::size_t overhead = read_all(p.chats() / "chat-3.json").size();
  const std::size_t fits = kChatFileMaxBytes - overhead;
  ASSERT_TRUE(save_agent_session(p.project(), "chat-3", with_text(fits)));
  EXPECT_EQ(read_all(p.chats() / "chat-3.json").size(), kChatFileMaxBytes);
  EXPECT_TRUE(load_agent_chat(p.project(), "chat-3").has_value());
  auto refused = save_agent_session(p.project(), "chat-3", with_text(fits + 1));
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), "agent session is too large to save (4194305 bytes; maximum is 4194304 bytes)");
  EXPECT_EQ(read_all(p.chats() / "chat-3.json").size(), kChatFileMaxBytes);
}

TEST(ChatStore, DamagedFilesFailToLoadAndListAsUnreadable) {
  ProjectDir p;
  const std::pair<std::string, std::string> cases[] = {
      {R"({"version": 2, "history": [], "transcript": []})", "unsupported agent session version 2 in '{}'; expected 1"},
      {R"({"version": 1, "history": [{"kind": "assistant", "content": "x"}], "transcript": []})",
       "failed to parse agent session '{}': missing field `tool_calls`"},
      {R"({"version": 1, "history": [], "history": [], "transcript": []})",
       "failed to parse agent session '{}': duplicate field `history` at line 1 column 39"},
      {R"({"version": 1, "history": [{"kind": "robot", "content": "x"}], "transcript": []})",
       "failed to parse agent session '{}': unknown variant `robot`, expected one of `system`, `user`, `assistant`, `tool_result`"},
  };
  int n = 20;
  for (const auto& [content, message] : cases) {
    const std::string id = "chat-" + std::to_string(n++);
    const fs::path file = p.chats() / (id + ".json");
    write_file(file, content);
    auto loaded = load_agent_chat(p.project(), id);
    ASSERT_FALSE(loaded.has_value()) << content;
    EXPECT_EQ(loaded.error(), core::fill(message, {file.string()}));
  }
  write_file(p.chats() / "chat-40.json",
             R"({"transcript": [], "extra": {"x": [1]}, "history": [["tool_result", "c1", "done"], {"content": "hi", "kind": "user", "more": 1}], "version": 1})");
  auto tolerant = load_agent_chat(p.project(), "chat-40");
  ASSERT_TRUE(tolerant.has_value()) << tolerant.error();
  EXPECT_EQ(std::get<ai::ToolMessage>(tolerant->history[0]).content, "done");
  EXPECT_EQ(std::get<ai::UserMessage>(tolerant->history[1]).text, "hi");
  auto list = list_agent_chats(p.project());
  ASSERT_TRUE(list.has_value());
  int unreadable = 0;
  for (const auto& c : *list) unreadable += c.title == "Unreadable chat" ? 1 : 0;
  EXPECT_EQ(unreadable, 4);
}

// A save killed at any moment leaves the old chat file or the new one, whole.
TEST(ChatStore, KillDuringSaveLeavesOldOrNew) {
  ProjectDir p;
  const AgentSession old_session = session_with({}, {{"user", "old"}});
  const AgentSession new_session = session_with({}, {{"user", std::string(300000, 'n')}});
  ASSERT_TRUE(save_agent_session(p.project(), "chat-1", old_session));
  const std::string old_bytes = read_all(p.chats() / "chat-1.json");
  for (int round = 0; round < 12; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) (void)save_agent_session(p.project(), "chat-1", i % 2 == 0 ? new_session : old_session);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(3 + round * 4));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    auto loaded = load_agent_chat(p.project(), "chat-1");
    ASSERT_TRUE(loaded.has_value()) << "round " << round << ": " << loaded.error();
    ASSERT_EQ(loaded->transcript.size(), 1u);
    const std::string& text = loaded->transcript[0].text;
    EXPECT_TRUE(text == "old" || text == new_session.transcript[0].text) << "round " << round;
  }
  auto list = list_agent_chats(p.project());
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(list->size(), 1u);  // leftover temporary files are not chats
}

}  // namespace
}  // namespace velmora::agent
