// The body of one Responses turn request, with the continuation of earlier turns.

#include "providers/image_splice.hpp"
#include "velmora/ai/providers/responses.hpp"

namespace velmora::ai {

using core::Json;

Json responses_image_part(const ImageAttachment& image) {
  return Json{{"type", "input_image"}, {"image_url", image_data_url(image)}, {"detail", "auto"}};
}

Json responses_tool_result_item(const ToolMessage& entry) {
  Json item{{"type", "function_call_output"}, {"call_id", entry.call_id}};
  if (entry.images.empty()) {
    item["output"] = entry.content;
    return item;
  }
  std::string text = entry.content + "\n[attachments: ";
  for (std::size_t i = 0; i < entry.images.size(); ++i) {
    if (i > 0) text.append(", ");
    text.append(entry.images[i].label);
  }
  text.append("]");
  Json output = Json::array();
  output.push_back(Json{{"type", "input_text"}, {"text", std::move(text)}});
  for (const ImageAttachment& img : entry.images) output.push_back(responses_image_part(img));
  item["output"] = std::move(output);
  return item;
}

void responses_function_call_items(std::span<const ToolCall> calls, std::vector<Json>& out) {
  for (const ToolCall& c : calls) {
    out.push_back(Json{{"type", "function_call"},
                       {"call_id", c.id},
                       {"name", c.name},
                       {"arguments", core::json_write_compact(c.arguments)}});
  }
}

std::vector<Json> responses_input_items(std::span<const ChatMessage> entries) {
  std::vector<Json> items;
  for (const ChatMessage& m : entries) {
    if (const auto* user = std::get_if<UserMessage>(&m)) {
      Json content = Json::array();
      content.push_back(Json{{"type", "input_text"}, {"text", user->text}});
      for (const ImageAttachment& img : user->images) content.push_back(responses_image_part(img));
      items.push_back(Json{{"role", "user"}, {"content", std::move(content)}});
    } else if (const auto* asst = std::get_if<AssistantMessage>(&m)) {
      if (!asst->text.empty()) {
        items.push_back(Json{{"role", "assistant"},
                             {"content", Json::array({Json{{"type", "output_text"},
                                                           {"text", asst->text}}})}});
      }
      responses_function_call_items(asst->tool_calls, items);
    } else if (const auto* tool = std::get_if<ToolMessage>(&m)) {
      items.push_back(responses_tool_result_item(*tool));
    }
  }
  return items;
}

std::string responses_instructions(std::span<const ChatMessage> conversation) {
  std::string out;
  bool first = true;
  for (const ChatMessage& m : conversation) {
    if (const auto* sys = std::get_if<SystemMessage>(&m)) {
      if (!first) out.append("\n\n");
      out.append(sys->text);
      first = false;
    }
  }
  return out;
}

std::vector<Json> responses_tool_definitions(std::span<const ToolSpec> tools) {
  std::vector<Json> out;
  out.reserve(tools.size());
  for (const ToolSpec& t : tools) {
    out.push_back(Json{{"type", "function"},
                       {"name", t.name},
                       {"description", t.description},
                       {"parameters", t.parameters},
                       {"strict", false}});
  }
  return out;
}

namespace {

bool turn_applies(const CarriedTurn& turn, std::span<const ChatMessage> conversation) {
  if (turn.assistant_index >= conversation.size()) return false;
  const auto* asst = std::get_if<AssistantMessage>(&conversation[turn.assistant_index]);
  if (asst == nullptr) return false;
  std::set<std::string> ids;
  for (const ToolCall& c : asst->tool_calls) ids.insert(c.id);
  if (ids != turn.call_ids) return false;
  for (const std::string& id : turn.call_ids) {
    bool answered = false;
    for (std::size_t i = turn.assistant_index + 1; i < conversation.size() && !answered; ++i) {
      const auto* tool = std::get_if<ToolMessage>(&conversation[i]);
      answered = tool != nullptr && tool->call_id == id;
    }
    if (!answered) return false;
  }
  return true;
}

}  // namespace

bool responses_continuation_applies(const ResponsesContinuation& continuation,
                                    std::span<const ChatMessage> conversation) {
  if (continuation.turns.empty()) return false;
  // The last carried turn decides; the earlier ones must still sit where they were carried from.
  if (!turn_applies(continuation.turns.back(), conversation)) return false;
  for (const CarriedTurn& t : continuation.turns) {
    if (t.assistant_index >= conversation.size() ||
        !std::holds_alternative<AssistantMessage>(conversation[t.assistant_index])) {
      return false;
    }
  }
  return continuation.plain_prefix <= continuation.turns.front().assistant_index;
}

std::vector<Json> responses_continuation_tool_results(std::span<const ChatMessage> entries,
                                                      const std::set<std::string>& call_ids) {
  std::vector<Json> out;
  for (const ChatMessage& m : entries) {
    const auto* tool = std::get_if<ToolMessage>(&m);
    if (tool != nullptr && call_ids.count(tool->call_id) != 0) {
      out.push_back(responses_tool_result_item(*tool));
    }
  }
  return out;
}

Json responses_request_body(std::string_view model, std::span<const ChatMessage> messages,
                            std::span<const ToolSpec> tools, bool request_reasoning_summary,
                            const std::optional<ResponsesContinuation>& continuation) {
  Json input = Json::array();
  const auto append = [&input](std::vector<Json>&& items) {
    for (Json& j : items) input.push_back(std::move(j));
  };
  if (continuation && responses_continuation_applies(*continuation, messages)) {
    append(responses_input_items(messages.first(continuation->plain_prefix)));
    const auto& turns = continuation->turns;
    for (std::size_t k = 0; k < turns.size(); ++k) {
      for (const Json& item : turns[k].output_items) input.push_back(item);
      // The answers are taken from the conversation as it is now, after any image trimming.
      const std::size_t from = turns[k].assistant_index + 1;
      const std::size_t to = k + 1 < turns.size() ? turns[k + 1].assistant_index : messages.size();
      append(responses_continuation_tool_results(messages.subspan(from, to - from),
                                                 turns[k].call_ids));
    }
  } else {
    append(responses_input_items(messages));
  }
  Json body{{"model", std::string(model)},
            {"stream", true},
            {"store", false},
            {"instructions", responses_instructions(messages)},
            {"input", std::move(input)},
            {"include", Json::array({"reasoning.encrypted_content"})}};
  if (!tools.empty()) body["tools"] = responses_tool_definitions(tools);
  if (request_reasoning_summary) body["reasoning"] = Json{{"summary", "auto"}};
  return body;
}

}  // namespace velmora::ai
