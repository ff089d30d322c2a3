// The chat files of a project: ids, listing, reading, saving and the one-time move of the older
// single chat file.

#include "velmora/agent/chat_store.hpp"

#include <algorithm>
#include <chrono>
#include <limits>
#include <system_error>

#include "texts.hpp"
#include "fmt.hpp"
#include "velmora/core/atomic_file.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::agent {

using core::fill;
using detail::num;
using detail::show;

namespace {

constexpr std::string_view kChatFolder = "agent-chats";
constexpr std::string_view kLegacyFile = "agent-session.json";
constexpr std::uint64_t kIdAttempts = 10000;
constexpr std::size_t kTitleChars = 40;

core::Result<fs::path, std::string> project_folder(const fs::path& project, std::string_view no_parent) {
  if (!project.has_parent_path()) return core::err(fill(no_parent, {show(project)}));
  return project.parent_path();
}

std::uint64_t to_unix_ms(std::chrono::system_clock::time_point t) {
  const auto since = t.time_since_epoch();
  if (since.count() < 0) return 0;
  const auto secs = std::chrono::duration_cast<std::chrono::seconds>(since);
  const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(since - secs).count();
  const auto s = static_cast<std::uint64_t>(secs.count());
  if (s > (std::numeric_limits<std::uint64_t>::max() - 999) / 1000) return std::numeric_limits<std::uint64_t>::max();
  return s * 1000 + static_cast<std::uint64_t>(nanos) / 1000000;
}

std::uint64_t file_time_ms(fs::file_time_type t) {
  return to_unix_ms(std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(t)));
}

// Splits at Unicode white space and joins the words with one space.
std::string collapse_whitespace(std::string_view text) {
  std::string out;
  bool pending_space = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    const char32_t c = core::utf8_next(text, i);
    if (core::is_unicode_white_space(c)) {
      pending_space = !out.empty();
      continue;
    }
    if (pending_space) out += ' ';
    pending_space = false;
    out.append(text.substr(start, i - start));
  }
  return out;
}

std::vector<ai::ImageAttachment> no_images() { return {}; }

}  // namespace

bool is_agent_chat_id(std::string_view id) {
  if (id.size() < 6 || id.substr(0, 5) != "chat-") return false;
  return std::all_of(id.begin() + 5, id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

core::Result<fs::path, std::string> agent_chat_path(const fs::path& project, std::string_view id) {
  if (!is_agent_chat_id(id)) return core::err(fill(texts::kInvalidChatId, {id}));
  auto folder = project_folder(project, texts::kChatsNoParent);
  if (!folder) return core::err(std::move(folder).error());
  return *folder / kChatFolder / (std::string(id) + ".json");
}

core::Result<std::string, std::string> allocate_agent_chat_id(const fs::path& project) {
  return allocate_agent_chat_id(project, to_unix_ms(std::chrono::system_clock::now()));
}

core::Result<std::string, std::string> allocate_agent_chat_id(const fs::path& project, std::uint64_t now_ms) {
  auto folder = project_folder(project, texts::kChatsNoParent);
  if (!folder) return core::err(std::move(folder).error());
  const fs::path chats = *folder / kChatFolder;
  for (std::uint64_t offset = 0; offset < kIdAttempts; ++offset) {
    if (now_ms > std::numeric_limits<std::uint64_t>::max() - offset) break;
    const std::string id = "chat-" + num(now_ms + offset);
    std::error_code ec;
    (void)fs::symlink_status(chats / (id + ".json"), ec);
    if (ec) return id;  // metadata unreadable, for whatever reason: the id is free
  }
  return core::err(std::string(texts::kNoFreeChatId));
}

core::Result<void, std::string> migrate_legacy_agent_session(const fs::path& project) {
  auto folder = project_folder(project, texts::kSessionNoParent);
  if (!folder) return core::err(std::move(folder).error());
  const fs::path chats = *folder / kChatFolder;
  const fs::path legacy = *folder / kLegacyFile;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(chats, ec))) return {};
  if (!fs::exists(fs::symlink_status(legacy, ec))) return {};
  fs::create_directories(chats, ec);
  if (ec) return core::err(fill(texts::kCreateChatDir, {show(chats), ec.message()}));
  auto id = allocate_agent_chat_id(project);
  if (!id) return core::err(std::move(id).error());
  auto target = agent_chat_path(project, *id);
  if (!target) return core::err(std::move(target).error());
  fs::rename(legacy, *target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(chats, ignored);
    return core::err(fill(texts::kMigrate, {show(legacy), show(*target), ec.message()}));
  }
  return {};
}

core::Result<AgentSession, std::string> read_agent_session_file(const fs::path& path) {
  std::error_code ec;
  const auto status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return AgentSession{};
  if (ec) return core::err(fill(texts::kOpenSession, {show(path), ec.message()}));
  const std::uint64_t size = fs::is_regular_file(status) ? fs::file_size(path, ec) : 0;
  if (ec) return core::err(fill(texts::kInspectSession, {show(path), ec.message()}));
  if (size > kChatFileMaxBytes) {
    return core::err(fill(texts::kSessionTooLarge, {show(path), num(size), num(kChatFileMaxBytes)}));
  }
  // FIFOs and devices are refused without blocking; the bound covers a file that grew.
  auto bytes = core::read_regular_file(path, kChatFileMaxBytes);
  if (!bytes) return core::err(fill(texts::kReadSession, {show(path), bytes.error().display()}));

  auto version = decode_persisted_session_version(*bytes);
  if (!version) return core::err(fill(texts::kParseSession, {show(path), version.error()}));
  if (*version != kChatFileVersion) {
    return core::err(fill(texts::kSessionVersion, {num(*version), show(path), num(kChatFileVersion)}));
  }
  auto persisted = decode_persisted_session(*bytes);
  if (!persisted) return core::err(fill(texts::kParseSession, {show(path), persisted.error()}));

  AgentSession session;
  const std::size_t skip_h = persisted->history.size() > kChatHistoryKept ? persisted->history.size() - kChatHistoryKept : 0;
  for (std::size_t i = skip_h; i < persisted->history.size(); ++i) {
    session.history.push_back(restore_agent_message(persisted->history[i]));
  }
  const std::size_t skip_t =
      persisted->transcript.size() > kChatTranscriptKept ? persisted->transcript.size() - kChatTranscriptKept : 0;
  for (std::size_t i = skip_t; i < persisted->transcript.size(); ++i) {
    session.transcript.push_back(TranscriptEntry{persisted->transcript[i].kind, persisted->transcript[i].text});
  }
  return session;
}

std::string agent_chat_title(const std::vector<TranscriptEntry>& transcript) {
  auto first = std::find_if(transcript.begin(), transcript.end(), [](const TranscriptEntry& e) { return e.kind == "user"; });
  if (first == transcript.end()) return std::string(texts::kNewChat);
  const std::string words = collapse_whitespace(first->text);
  if (words.empty()) return std::string(texts::kNewChat);
  std::size_t i = 0;
  std::size_t chars = 0;
  while (i < words.size() && chars < kTitleChars) {
    core::utf8_next(words, i);
    ++chars;
  }
  if (i >= words.size()) return words;
  return words.substr(0, i) + "\xE2\x80\xA6";
}

core::Result<std::vector<AgentChatSummary>, std::string> list_agent_chats(const fs::path& project) {
  if (auto m = migrate_legacy_agent_session(project); !m) return core::err(std::move(m).error());
  const fs::path chats = project.parent_path() / kChatFolder;
  std::vector<AgentChatSummary> out;
  std::error_code ec;
  fs::directory_iterator it(chats, ec);
  if (ec) {
    if (ec == std::errc::no_such_file_or_directory) return out;
    return core::err(fill(texts::kListChats, {show(chats), ec.message()}));
  }
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return core::err(fill(texts::kReadChatEntry, {show(chats), ec.message()}));
    const fs::directory_entry& entry = *it;
    std::error_code type_ec;
    if (!entry.is_regular_file(type_ec) || entry.is_symlink(type_ec)) continue;
    const fs::path& path = entry.path();
    if (path.extension() != ".json") continue;
    const std::string stem = path.stem().string();
    if (!is_agent_chat_id(stem)) continue;
    AgentChatSummary summary;
    summary.id = stem;
    std::error_code time_ec;
    const auto written = entry.last_write_time(time_ec);
    summary.modified_ms = time_ec ? 0 : file_time_ms(written);
    auto session = read_agent_session_file(path);
    summary.title = session ? agent_chat_title(session->transcript) : std::string(texts::kUnreadableChat);
    out.push_back(std::move(summary));
  }
  if (ec) return core::err(fill(texts::kReadChatEntry, {show(chats), ec.message()}));
  std::stable_sort(out.begin(), out.end(), [](const AgentChatSummary& a, const AgentChatSummary& b) {
    if (a.modified_ms != b.modified_ms) return a.modified_ms > b.modified_ms;
    return a.id > b.id;
  });
  return out;
}

core::Result<AgentSession, std::string> load_agent_chat(const fs::path& project, std::string_view id) {
  if (auto m = migrate_legacy_agent_session(project); !m) return core::err(std::move(m).error());
  auto path = agent_chat_path(project, id);
  if (!path) return core::err(std::move(path).error());
  return read_agent_session_file(*path);
}

core::Result<void, std::string> save_agent_session(const fs::path& project, std::string_view id,
                                                   const AgentSession& session) {
  auto path = agent_chat_path(project, id);
  if (!path) return core::err(std::move(path).error());
  if (!path->has_parent_path()) return core::err(fill(texts::kSessionNoDir, {show(*path)}));
  const fs::path folder = path->parent_path();
  std::error_code ec;
  // Only the chats folder is made: a draft deleted while its chat was open is not brought back as
  // a folder without a project.
  if (!fs::is_directory(folder.parent_path(), ec)) return core::err(fill(texts::kSessionProjectGone, {show(folder.parent_path())}));
  fs::create_directory(folder, ec);
  if (ec) return core::err(fill(texts::kCreateSessionDir, {show(folder), ec.message()}));

  PersistedSession persisted;
  persisted.version = kChatFileVersion;
  const std::size_t skip_h = session.history.size() > kChatHistoryKept ? session.history.size() - kChatHistoryKept : 0;
  for (std::size_t i = skip_h; i < session.history.size(); ++i) {
    persisted.history.push_back(persist_agent_message(session.history[i]));
  }
  const std::size_t skip_t =
      session.transcript.size() > kChatTranscriptKept ? session.transcript.size() - kChatTranscriptKept : 0;
  for (std::size_t i = skip_t; i < session.transcript.size(); ++i) {
    persisted.transcript.push_back({session.transcript[i].kind, session.transcript[i].text});
  }
  const std::string bytes = encode_persisted_session(persisted);
  if (bytes.size() > kChatFileMaxBytes) {
    return core::err(fill(texts::kSaveTooLarge, {num(bytes.size()), num(kChatFileMaxBytes)}));
  }
  // The whole file is replaced in one rename after its bytes are on disk; a failure at any step
  // leaves the previous chat file as it was (there is no remove-then-rename fallback).
  core::AtomicWriteOptions options;
  options.new_file_mode = 0600;
  if (auto w = core::atomic_write_file(*path, bytes, options); !w) {
    return core::err(fill(texts::kReplaceSession, {show(*path), w.error().display()}));
  }
  return {};
}

std::string text_with_image_notes(std::string_view text, const std::vector<ai::ImageAttachment>& images) {
  std::string out(text);
  for (const ai::ImageAttachment& image : images) out.append("\n[image: ").append(image.label).append("]");
  return out;
}

PersistedMessage persist_agent_message(const ai::ChatMessage& message) {
  PersistedMessage out;
  if (const auto* s = std::get_if<ai::SystemMessage>(&message)) {
    out.kind = PersistedMessage::Kind::System;
    out.content = s->text;
  } else if (const auto* u = std::get_if<ai::UserMessage>(&message)) {
    out.kind = PersistedMessage::Kind::User;
    out.content = text_with_image_notes(u->text, u->images);
  } else if (const auto* a = std::get_if<ai::AssistantMessage>(&message)) {
    out.kind = PersistedMessage::Kind::Assistant;
    out.content = a->text;
    for (const ai::ToolCall& call : a->tool_calls) out.tool_calls.push_back({call.id, call.name, call.arguments});
  } else if (const auto* t = std::get_if<ai::ToolMessage>(&message)) {
    out.kind = PersistedMessage::Kind::ToolResult;
    out.call_id = t->call_id;
    out.content = text_with_image_notes(t->content, t->images);
  }
  return out;
}

ai::ChatMessage restore_agent_message(const PersistedMessage& message) {
  switch (message.kind) {
    case PersistedMessage::Kind::System: return ai::SystemMessage{message.content};
    case PersistedMessage::Kind::User: return ai::UserMessage{message.content, no_images()};
    case PersistedMessage::Kind::Assistant: {
      ai::AssistantMessage a{message.content, {}};
      for (const PersistedToolCall& c : message.tool_calls) a.tool_calls.push_back({c.id, c.name, c.arguments});
      return a;
    }
    case PersistedMessage::Kind::ToolResult: return ai::ToolMessage{message.call_id, message.content, no_images()};
  }
  return ai::SystemMessage{message.content};
}

}  // namespace velmora::agent
