// The body of one Chat Completions turn request.

#include "providers/image_splice.hpp"
#include "velmora/ai/providers/chat_completions.hpp"

namespace velmora::ai {

using core::Json;

namespace {

Json tool_call_entry(const ToolCall& call) {
  return Json{{"id", call.id},
              {"type", "function"},
              {"function",
               {{"name", call.name}, {"arguments", core::json_write_compact(call.arguments)}}}};
}

// The extra user message after a run of Tool messages that carry images.
void append_tool_attachments(Json& out, std::span<const ChatMessage> run) {
  std::string note;
  Json content = Json::array();
  content.push_back(Json::object());
  for (const ChatMessage& m : run) {
    const auto& tool = std::get<ToolMessage>(m);
    if (tool.images.empty()) continue;
    note.append(note.empty() ? "" : "; ");
    note.append(tool.call_id).append(": ");
    for (std::size_t i = 0; i < tool.images.size(); ++i) {
      if (i > 0) note.append(", ");
      note.append(tool.images[i].label);
      content.push_back(chat_completions_image_part(tool.images[i]));
    }
  }
  if (note.empty()) return;
  content[0] = Json{{"type", "text"}, {"text", "[tool attachments: " + note + "]"}};
  out.push_back(Json{{"role", "user"}, {"content", std::move(content)}});
}

}  // namespace

Json chat_completions_image_part(const ImageAttachment& image) {
  return Json{{"type", "image_url"}, {"image_url", {{"url", image_data_url(image)}}}};
}

Json chat_completions_request_body(std::string_view model, std::span<const ChatMessage> messages,
                                   std::span<const ToolSpec> tools) {
  Json out_messages = Json::array();
  std::size_t i = 0;
  while (i < messages.size()) {
    const ChatMessage& m = messages[i];
    if (std::holds_alternative<ToolMessage>(m)) {
      std::size_t end = i;
      while (end < messages.size() && std::holds_alternative<ToolMessage>(messages[end])) {
        const auto& tool = std::get<ToolMessage>(messages[end]);
        out_messages.push_back(
            Json{{"role", "tool"}, {"tool_call_id", tool.call_id}, {"content", tool.content}});
        ++end;
      }
      append_tool_attachments(out_messages, messages.subspan(i, end - i));
      i = end;
      continue;
    }
    if (const auto* sys = std::get_if<SystemMessage>(&m)) {
      out_messages.push_back(Json{{"role", "system"}, {"content", sys->text}});
    } else if (const auto* user = std::get_if<UserMessage>(&m)) {
      if (user->images.empty()) {
        out_messages.push_back(Json{{"role", "user"}, {"content", user->text}});
      } else {
        Json content = Json::array();
        content.push_back(Json{{"type", "text"}, {"text", user->text}});
        for (const ImageAttachment& img : user->images) {
          content.push_back(chat_completions_image_part(img));
        }
        out_messages.push_back(Json{{"role", "user"}, {"content", std::move(content)}});
      }
    } else if (const auto* asst = std::get_if<AssistantMessage>(&m)) {
      Json entry{{"role", "assistant"}, {"content", asst->text}};
      if (!asst->tool_calls.empty()) {
        Json calls = Json::array();
        for (const ToolCall& c : asst->tool_calls) calls.push_back(tool_call_entry(c));
        entry["tool_calls"] = std::move(calls);
      }
      out_messages.push_back(std::move(entry));
    }
    ++i;
  }
  Json body{{"model", std::string(model)}, {"stream", true}, {"messages", std::move(out_messages)}};
  if (!tools.empty()) {
    Json entries = Json::array();
    for (const ToolSpec& t : tools) {
      entries.push_back(Json{{"type", "function"},
                             {"function",
                              {{"name", t.name},
                               {"description", t.description},
                               {"parameters", t.parameters}}}});
    }
    body["tools"] = std::move(entries);
  }
  return body;
}

}  // namespace velmora::ai
