#pragma once
// Every assistant conversation of a project, kept as one JSON file beside the project file:
//
//   <project folder>/agent-chats/chat-<digits>.json      one chat (at most 4 MiB)
//   <project folder>/agent-session.json                  the older single chat, moved in once
//
// A chat holds the model conversation (the newest 1000 messages) and the transcript rows the
// assistant panel shows (the newest 2000). A save replaces the whole file atomically (temp
// sibling, flush, rename, folder flush), so a crash at any moment leaves the old chat or the new
// one. Nothing is cached: every call works on the files. All operations run on the agent thread
// and fail with one message text.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/agent/records.hpp"
#include "velmora/ai/agent/conversation.hpp"
#include "velmora/core/result.hpp"

namespace velmora::agent {

namespace fs = std::filesystem;

// One transcript row as saved: "user", "assistant", "reasoning", "action", "status",
// "applied", "error" or "image".
struct TranscriptEntry {
  std::string kind;
  std::string text;
  friend bool operator==(const TranscriptEntry&, const TranscriptEntry&) = default;
};

struct AgentSession {
  std::vector<ai::ChatMessage> history;
  std::vector<TranscriptEntry> transcript;
};

struct AgentChatSummary {
  std::string id;
  std::string title;
  std::uint64_t modified_ms = 0;
  friend bool operator==(const AgentChatSummary&, const AgentChatSummary&) = default;
};

inline constexpr std::uint64_t kChatFileMaxBytes = 4194304;
inline constexpr std::size_t kChatHistoryKept = 1000;
inline constexpr std::size_t kChatTranscriptKept = 2000;
inline constexpr std::uint32_t kChatFileVersion = 1;

// "chat-" and one or more ASCII digits.
bool is_agent_chat_id(std::string_view id);

core::Result<fs::path, std::string> agent_chat_path(const fs::path& project, std::string_view id);
// A fresh id from the clock (milliseconds since the epoch, plus the first free offset below
// 10000); creates nothing.
core::Result<std::string, std::string> allocate_agent_chat_id(const fs::path& project);
core::Result<std::string, std::string> allocate_agent_chat_id(const fs::path& project, std::uint64_t now_ms);
// Newest first; a file that cannot be read is listed as "Unreadable chat".
core::Result<std::vector<AgentChatSummary>, std::string> list_agent_chats(const fs::path& project);
// A valid id without a file is an empty chat.
core::Result<AgentSession, std::string> load_agent_chat(const fs::path& project, std::string_view id);
core::Result<void, std::string> save_agent_session(const fs::path& project, std::string_view id,
                                                   const AgentSession& session);

// ---- the pieces ----
core::Result<void, std::string> migrate_legacy_agent_session(const fs::path& project);
core::Result<AgentSession, std::string> read_agent_session_file(const fs::path& path);
// The text followed by "\n[image: <label>]" for each image.
std::string text_with_image_notes(std::string_view text, const std::vector<ai::ImageAttachment>& images);
PersistedMessage persist_agent_message(const ai::ChatMessage& message);
ai::ChatMessage restore_agent_message(const PersistedMessage& message);
// The title of a chat from its transcript: the first "user" row's words, at most 40 characters.
std::string agent_chat_title(const std::vector<TranscriptEntry>& transcript);

}  // namespace velmora::agent
