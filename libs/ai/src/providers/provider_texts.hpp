#pragma once
// Every text the model providers produce (error messages behind ProviderError's fixed prefixes,
// the connection test's success lines), in one place; "{}" is filled by core::fill.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include "velmora/core/format.hpp"

namespace velmora::ai::texts {

inline constexpr std::string_view kUnreadableErrorBody = R"(<unreadable error body>)";
inline constexpr std::string_view kReasoningModelHint =
    "\n" R"(This reasoning model cannot call tools through Chat Completions. In Settings → AI provider, choose the Responses API protocol.)";
inline constexpr std::string_view kInvalidUtf8 = R"(stream did not contain valid UTF-8)";
inline constexpr std::string_view kChatReadFailed = R"(stream read failed: {})";
inline constexpr std::string_view kResponsesReadFailed = R"(Responses stream read failed: {})";
inline constexpr std::string_view kReadingModels = R"(reading /models: {})";
inline constexpr std::string_view kBadModels = R"(bad /models response: {})";
inline constexpr std::string_view kBodyTooLarge = R"(response body is larger than 10 MiB)";
inline constexpr std::string_view kNoAnswer = R"(no HTTP answer)";
inline constexpr std::string_view kBadSseChunk = R"(bad SSE chunk: {}: {})";
inline constexpr std::string_view kChatStreamError = R"(stream error: {})";
inline constexpr std::string_view kBadResponsesEvent = R"(bad Responses SSE event: {}: {})";
inline constexpr std::string_view kResponsesFailed = R"(Responses request failed: {})";
inline constexpr std::string_view kUnknownProviderError = R"(unknown provider error)";
inline constexpr std::string_view kResponsesStreamError = R"(Responses stream error: {})";
inline constexpr std::string_view kNoTerminalEvent = R"(Responses stream ended without a terminal event)";
inline constexpr std::string_view kIncomplete = R"(Responses request was incomplete: {})";
inline constexpr std::string_view kMissingCallId = R"(Responses function call is missing call_id)";
inline constexpr std::string_view kEllipsis = "…";

// "Connected.", "Connected · 1 model available.", "Connected · N models available."
std::string connected(std::size_t models);
// "the streamed turn is larger than N MiB (text, reasoning and tool-call arguments together)"
std::string turn_too_large(std::size_t limit);
// The JSON parser's message for text read from a stream. The parser words a surrogate escape
// without its pair as "unexpected end of hex escape" (a leading one) or "lone leading surrogate
// in hex escape" (also a trailing one); both become "lone surrogate in hex escape", the position
// kept.
std::string stream_json_error(std::string parser_text);
// "a stream line is longer than N bytes"
std::string line_too_long(std::size_t limit);
// "tool call index I is beyond the limit of N tool calls in one turn"
std::string tool_call_index_beyond(std::uint64_t index, std::size_t limit);
// "tool call '<name>' has unparseable arguments: <parser message>: <text>"
std::string chat_unparseable_arguments(std::string_view name, std::string_view message,
                                       std::string_view text);
// "Responses function call <id> is missing a name"
std::string responses_missing_name(std::string_view id);
// "Responses function call '<name>' has unparseable arguments: <parser message>: <text>"
std::string responses_unparseable_arguments(std::string_view name, std::string_view message,
                                            std::string_view text);
// "api_key_env points at '<name>' but that environment variable is unset"
std::string key_env_unset(std::string_view variable);

}  // namespace velmora::ai::texts
