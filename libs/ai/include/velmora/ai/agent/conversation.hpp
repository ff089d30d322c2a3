#pragma once
// The conversation the agent loop sends to the model and what one model turn returns.
//
//   System    the system prompt (first entry of every request)
//   User      a prompt typed by the user, with images
//   Assistant one model turn as the model produced it (text and tool calls)
//   Tool      the answer to one tool call (call_id = that call's id), with images
//
// An Assistant entry with N tool calls is followed by its N Tool entries, in call order, before
// any other entry.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "velmora/ai/schema/tool_spec.hpp"
#include "velmora/core/json.hpp"

namespace velmora::ai {

// One tool call of a model turn. `arguments` is normally an object (empty arguments arrive as
// an empty object) but may be any JSON value.
struct ToolCall {
  std::string id;
  std::string name;
  core::Json arguments;
  friend bool operator==(const ToolCall&, const ToolCall&) = default;
};

// An encoded image (not Base64) travelling with a User or Tool entry. Copies share one
// immutable byte buffer; the request budget counts data->size() once per attachment.
struct ImageAttachment {
  std::string media_type;  // "image/png", ...
  std::string label;       // short description; notes that replace a dropped image print it
  std::shared_ptr<const std::vector<std::uint8_t>> data;

  std::uint64_t size() const noexcept { return data ? data->size() : 0; }
};

struct SystemMessage {
  std::string text;
};
struct UserMessage {
  std::string text;
  std::vector<ImageAttachment> images;
};
struct AssistantMessage {
  std::string text;  // may be empty
  std::vector<ToolCall> tool_calls;
};
struct ToolMessage {
  std::string call_id;
  std::string content;
  std::vector<ImageAttachment> images;
};

using ChatMessage = std::variant<SystemMessage, UserMessage, AssistantMessage, ToolMessage>;

enum class StopReason : std::uint8_t { Stop = 0, ToolCalls = 1, Length = 2, Other = 3 };

struct ModelTurn {
  std::string text;
  std::string reasoning;
  std::vector<ToolCall> tool_calls;
  StopReason stop = StopReason::Other;
};

// One piece of streamed text; `text` is valid only during the callback.
struct StreamDelta {
  enum class Kind : std::uint8_t { Text = 0, Reasoning = 1 };
  Kind kind = Kind::Text;
  std::string_view text;
};

using DeltaCallback = std::function<void(const StreamDelta&)>;

// The input of one turn; the provider must not keep either view after it returns.
struct TurnRequest {
  std::span<const ChatMessage> messages;
  std::span<const ToolSpec> tools;
};

}  // namespace velmora::ai
