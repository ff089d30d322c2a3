#pragma once
// The chat store's messages.

#include <string_view>

namespace velmora::agent::texts {

inline constexpr std::string_view kChatsNoParent = R"(cannot locate agent chats for project path '{}': no parent directory)";
inline constexpr std::string_view kSessionNoParent = R"(cannot locate agent session for project path '{}': no parent directory)";
inline constexpr std::string_view kInvalidChatId = R"(invalid agent chat id '{}')";
inline constexpr std::string_view kNoFreeChatId = R"(could not allocate a unique agent chat id)";
inline constexpr std::string_view kCreateChatDir = R"(failed to create agent chat directory '{}': {})";
inline constexpr std::string_view kMigrate = R"(failed to migrate agent session '{}' to '{}': {})";
inline constexpr std::string_view kListChats = R"(failed to list agent chats '{}': {})";
inline constexpr std::string_view kReadChatEntry = R"(failed to read an agent chat entry in '{}': {})";
inline constexpr std::string_view kOpenSession = R"(failed to open agent session '{}': {})";
inline constexpr std::string_view kInspectSession = R"(failed to inspect agent session '{}': {})";
inline constexpr std::string_view kSessionTooLarge = R"(agent session '{}' is too large ({} bytes; maximum is {} bytes))";
inline constexpr std::string_view kReadSession = R"(failed to read agent session '{}': {})";
inline constexpr std::string_view kParseSession = R"(failed to parse agent session '{}': {})";
inline constexpr std::string_view kSessionVersion = R"(unsupported agent session version {} in '{}'; expected {})";
inline constexpr std::string_view kSessionNoDir = R"(agent session path '{}' has no parent directory)";
inline constexpr std::string_view kCreateSessionDir = R"(failed to create agent session directory '{}': {})";
inline constexpr std::string_view kSaveTooLarge = R"(agent session is too large to save ({} bytes; maximum is {} bytes))";
inline constexpr std::string_view kReplaceSession = R"(failed to replace agent session '{}': {})";
inline constexpr std::string_view kUnreadableChat = "Unreadable chat";
inline constexpr std::string_view kNewChat = "New chat";

}  // namespace velmora::agent::texts
