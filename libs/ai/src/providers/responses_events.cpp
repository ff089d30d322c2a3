#include "providers/responses_events.hpp"

#include <utility>

#include "velmora/core/json_decode.hpp"

namespace velmora::ai {

using core::Json;
using Kind = ResponsesEvent::Kind;

ResponsesEvent::Kind responses_event_tag(const std::string& type) {
  struct Row {
    const char* type;
    Kind kind;
  };
  static constexpr Row kRows[] = {
      {"response.output_text.delta", Kind::OutputTextDelta},
      {"response.reasoning_summary_text.delta", Kind::ReasoningSummaryTextDelta},
      {"response.output_item.added", Kind::OutputItemAdded},
      {"response.function_call_arguments.delta", Kind::FunctionCallArgumentsDelta},
      {"response.function_call_arguments.done", Kind::FunctionCallArgumentsDone},
      {"response.output_item.done", Kind::OutputItemDone},
      {"response.completed", Kind::Completed},
      {"response.incomplete", Kind::Incomplete},
      {"response.failed", Kind::Failed},
      {"error", Kind::Error},
  };
  for (const Row& r : kRows) {
    if (type == r.type) return r.kind;
  }
  return Kind::Other;
}

namespace {

core::Decoded<Json> take(Json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end()) return core::err(core::msg_missing_field(key));
  return std::move(*it);
}

core::Decoded<std::string> take_string(Json& obj, const char* key) {
  auto v = take(obj, key);
  if (!v) return core::err(std::move(v.error()));
  return core::read_string(std::move(*v));
}

core::Decoded<std::uint64_t> take_index(Json& obj) {
  auto v = take(obj, "output_index");
  if (!v) return core::err(std::move(v.error()));
  return core::read_u64(*v);
}

// The envelope's optional members must have their documented types when present.
core::Decoded<Json> take_envelope(Json& obj) {
  auto v = take(obj, "response");
  if (!v) return core::err(std::move(v.error()));
  if (!v->is_object()) {
    return core::err(core::msg_invalid_type(core::json_describe(*v), "struct ResponseEnvelope"));
  }
  if (auto it = v->find("output"); it != v->end() && !it->is_array()) {
    return core::err(core::msg_invalid_type(core::json_describe(*it), "a sequence"));
  }
  for (const char* key : {"error", "incomplete_details"}) {
    auto it = v->find(key);
    if (it == v->end() || it->is_null()) continue;
    if (!it->is_object()) {
      return core::err(core::msg_invalid_type(
          core::json_describe(*it),
          key[0] == 'e' ? "struct ResponseApiError" : "struct IncompleteDetails"));
    }
    const char* inner = key[0] == 'e' ? "message" : "reason";
    if (auto m = it->find(inner); m != it->end() && !m->is_string()) {
      return core::err(core::msg_invalid_type(core::json_describe(*m), "a string"));
    }
  }
  return std::move(*v);
}

}  // namespace

core::Result<ResponsesEvent, std::string> responses_event_deserialize(Json&& payload) {
  if (!payload.is_object()) {
    return core::err(core::msg_invalid_type(core::json_describe(payload), "internally tagged enum ResponsesEvent"));
  }
  auto type = take_string(payload, "type");
  if (!type) return core::err(std::move(type.error()));
  ResponsesEvent ev;
  ev.kind = responses_event_tag(*type);
  switch (ev.kind) {
    case Kind::OutputTextDelta:
    case Kind::ReasoningSummaryTextDelta: {
      auto d = take_string(payload, "delta");
      if (!d) return core::err(std::move(d.error()));
      ev.text = std::move(*d);
      break;
    }
    case Kind::OutputItemAdded:
    case Kind::OutputItemDone: {
      auto ix = take_index(payload);
      if (!ix) return core::err(std::move(ix.error()));
      auto item = take(payload, "item");
      if (!item) return core::err(std::move(item.error()));
      ev.output_index = *ix;
      ev.item = std::move(*item);
      break;
    }
    case Kind::FunctionCallArgumentsDelta:
    case Kind::FunctionCallArgumentsDone: {
      auto ix = take_index(payload);
      if (!ix) return core::err(std::move(ix.error()));
      auto s = take_string(payload, ev.kind == Kind::FunctionCallArgumentsDelta ? "delta" : "arguments");
      if (!s) return core::err(std::move(s.error()));
      ev.output_index = *ix;
      ev.text = std::move(*s);
      break;
    }
    case Kind::Completed:
    case Kind::Incomplete:
    case Kind::Failed: {
      auto env = take_envelope(payload);
      if (!env) return core::err(std::move(env.error()));
      ev.envelope = std::move(*env);
      break;
    }
    case Kind::Error: {
      auto m = take_string(payload, "message");
      if (!m) return core::err(std::move(m.error()));
      ev.text = std::move(*m);
      break;
    }
    case Kind::Other:
      break;
  }
  return ev;
}

}  // namespace velmora::ai
