// One Responses turn: send, read the events, assemble the turn, update the continuation.

#include <map>
#include <type_traits>
#include <utility>

#include "agent/text_util.hpp"
#include "providers/image_splice.hpp"
#include "providers/provider_texts.hpp"
#include "providers/turn_sender.hpp"
#include "velmora/ai/providers/responses.hpp"
#include "velmora/core/format.hpp"

namespace velmora::ai {

using core::Json;

namespace {

const Json* member(const Json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

bool is_type(const Json& item, const char* type) {
  const Json* t = member(item, "type");
  return t != nullptr && t->is_string() && t->get_ref<const std::string&>() == type;
}

const std::string* string_member(const Json& obj, const char* key) {
  const Json* v = member(obj, key);
  return v != nullptr && v->is_string() ? &v->get_ref<const std::string&>() : nullptr;
}

struct EventState {
  std::string text;
  std::string reasoning;
  std::map<std::uint64_t, Json> items;
  enum class Terminal : std::uint8_t { None, Completed, Incomplete } terminal = Terminal::None;
  responses::ResponseEnvelope envelope;
  TurnBudget budget;
};

// The value at `index`, made a function_call object when there is none. An item that is not an
// object (a server may announce any value) is replaced, since arguments can only live on objects.
Json& function_call_slot(EventState& st, std::uint64_t index) {
  auto [it, inserted] = st.items.try_emplace(index, Json::object());
  if (inserted) {
    it->second["type"] = "function_call";
  } else if (!it->second.is_object()) {
    it->second = Json{{"type", "function_call"}};
  }
  return it->second;
}

std::optional<ProviderError> apply_event(responses::ResponsesEvent&& event, EventState& st,
                                         const DeltaCallback& on_delta, LineVerdict& verdict) {
  using E = responses::ResponsesEvent;
  return std::visit(
      [&](auto&& ev) -> std::optional<ProviderError> {
        using T = std::decay_t<decltype(ev)>;
        if constexpr (std::is_same_v<T, E::OutputTextDelta>) {
          if (!ev.delta.empty()) {
            if (auto over = st.budget.take(ev.delta.size())) return over;
            st.text.append(ev.delta);
            on_delta(StreamDelta{StreamDelta::Kind::Text, ev.delta});
          }
        } else if constexpr (std::is_same_v<T, E::ReasoningSummaryTextDelta>) {
          if (!ev.delta.empty()) {
            if (auto over = st.budget.take(ev.delta.size())) return over;
            st.reasoning.append(ev.delta);
            on_delta(StreamDelta{StreamDelta::Kind::Reasoning, ev.delta});
          }
        } else if constexpr (std::is_same_v<T, E::OutputItemAdded> ||
                             std::is_same_v<T, E::OutputItemDone>) {
          st.items[ev.output_index] = std::move(ev.item);
        } else if constexpr (std::is_same_v<T, E::FunctionCallArgumentsDelta>) {
          if (auto over = st.budget.take(ev.delta.size())) return over;
          Json& item = function_call_slot(st, ev.output_index);
          // Appended in place: copying the whole text for every delta would grow quadratically.
          Json& arguments = item["arguments"];
          if (arguments.is_string()) {
            arguments.get_ref<std::string&>().append(ev.delta);
          } else {
            arguments = std::move(ev.delta);
          }
        } else if constexpr (std::is_same_v<T, E::FunctionCallArgumentsDone>) {
          Json& arguments = function_call_slot(st, ev.output_index)["arguments"];
          const std::size_t held = arguments.is_string() ? arguments.get_ref<const std::string&>().size() : 0;
          if (ev.arguments.size() > held) {
            if (auto over = st.budget.take(ev.arguments.size() - held)) return over;
          }
          arguments = std::move(ev.arguments);
        } else if constexpr (std::is_same_v<T, E::Completed> || std::is_same_v<T, E::Incomplete>) {
          st.terminal = std::is_same_v<T, E::Completed> ? EventState::Terminal::Completed
                                                         : EventState::Terminal::Incomplete;
          st.envelope = std::move(ev.response);
          verdict = LineVerdict::Stop;
        } else if constexpr (std::is_same_v<T, E::Failed>) {
          return ProviderError::unexpected_response(
              core::fill(texts::kResponsesFailed, {responses_error_message(ev.response)}));
        } else if constexpr (std::is_same_v<T, E::Error>) {
          return ProviderError::unexpected_response(core::fill(texts::kResponsesStreamError, {ev.message}));
        }
        return std::nullopt;
      },
      std::move(event.value));
}

}  // namespace

std::string responses_output_text(std::span<const Json> items) {
  std::string out;
  for (const Json& item : items) {
    if (!is_type(item, "message")) continue;
    const Json* content = member(item, "content");
    if (content == nullptr || !content->is_array()) continue;
    for (const Json& part : *content) {
      if (!is_type(part, "output_text")) continue;
      if (const std::string* t = string_member(part, "text")) out.append(*t);
    }
  }
  return out;
}

std::string responses_output_reasoning(std::span<const Json> items) {
  std::string out;
  for (const Json& item : items) {
    if (!is_type(item, "reasoning")) continue;
    const Json* summary = member(item, "summary");
    if (summary == nullptr || !summary->is_array()) continue;
    for (const Json& part : *summary) {
      if (const std::string* t = string_member(part, "text")) out.append(*t);
    }
  }
  return out;
}

core::Result<ToolCall, ProviderError> responses_function_call_from_item(const Json& item) {
  const std::string* id = string_member(item, "call_id");
  if (id == nullptr) id = string_member(item, "id");
  if (id == nullptr || id->empty()) {
    return core::err(ProviderError::unexpected_response(std::string(texts::kMissingCallId)));
  }
  const std::string* name = string_member(item, "name");
  if (name == nullptr || name->empty()) {
    return core::err(ProviderError::unexpected_response(texts::responses_missing_name(*id)));
  }
  ToolCall call{*id, *name, Json::object()};
  const std::string* raw = string_member(item, "arguments");
  const std::string args = raw != nullptr ? *raw : std::string();
  if (!utf8::trim(args).empty()) {
    auto parsed = core::json_parse(args);
    if (!parsed) {
      return core::err(ProviderError::unexpected_response(
          texts::responses_unparseable_arguments(*name, texts::stream_json_error(parsed.error().display()), args)));
    }
    call.arguments = std::move(*parsed);
  }
  return call;
}

core::Result<std::vector<ToolCall>, ProviderError> responses_function_calls(
    std::span<const Json> items) {
  std::vector<ToolCall> calls;
  for (const Json& item : items) {
    if (!is_type(item, "function_call")) continue;
    auto call = responses_function_call_from_item(item);
    if (!call) return core::err(std::move(call.error()));
    calls.push_back(std::move(*call));
  }
  return calls;
}

std::string responses_error_message(const responses::ResponseEnvelope& envelope) {
  if (envelope.error && !envelope.error->message.empty()) return envelope.error->message;
  return std::string(texts::kUnknownProviderError);
}

ResponsesClient::ResponsesClient(std::string base_url, std::string model,
                                 std::optional<std::string> key, bool request_reasoning_summary,
                                 ProviderOptions options)
    : base_url_(strip_trailing_slashes(std::move(base_url))),
      model_(std::move(model)),
      api_key_(std::move(key)),
      request_reasoning_summary_(request_reasoning_summary),
      options_(std::move(options)),
      transport_(options_.make_transport ? options_.make_transport() : make_curl_transport()) {}

std::optional<ResponsesContinuation> ResponsesClient::continuation() const {
  std::lock_guard<std::mutex> lock(mu_);
  return continuation_;
}

void ResponsesClient::clear_continuation() { store_continuation(std::nullopt); }

void ResponsesClient::store_continuation(std::optional<ResponsesContinuation> value) {
  std::lock_guard<std::mutex> lock(mu_);
  continuation_ = std::move(value);
}

core::Result<std::string, ProviderError> ResponsesClient::test_connection(const core::CancelToken& cancel) {
  return test_models_endpoint(*transport_, base_url_, api_key_, cancel, options_.connection_test_limit);
}

core::Result<ModelTurn, ProviderError> ResponsesClient::stream_turn(const TurnRequest& request,
                                                                    const core::CancelToken& cancel,
                                                                    const DeltaCallback& on_delta) {
  std::string body;
  {
    ImageSpliceScope images;
    body = images.write(responses_request_body(model_, request.messages, request.tools,
                                               request_reasoning_summary_, continuation()));
  }
  TurnSendSpec spec;
  spec.url = base_url_ + "/responses";
  spec.headers.push_back({"Content-Type", "application/json"});
  spec.headers.push_back({"Accept", "text/event-stream"});
  if (api_key_) spec.headers.push_back({"Authorization", "Bearer " + *api_key_});
  spec.body = body;
  spec.read_failure = texts::kResponsesReadFailed;

  EventState st;
  const LineHandler on_line = [&](std::string_view line,
                                  LineVerdict& verdict) -> std::optional<ProviderError> {
    if (line.size() < 5 || line.substr(0, 5) != "data:") return std::nullopt;
    const std::string_view payload = utf8::trim(line.substr(5));
    if (payload == "[DONE]") {
      verdict = LineVerdict::Stop;
      return std::nullopt;
    }
    if (payload.empty()) return std::nullopt;
    auto ev = responses::responses_event_from_json(payload);
    if (!ev) {
      return ProviderError::unexpected_response(
          core::fill(texts::kBadResponsesEvent, {texts::stream_json_error(ev.error()), payload}));
    }
    return apply_event(std::move(*ev), st, on_delta, verdict);
  };

  const auto fail = [this](ProviderError e) -> core::Result<ModelTurn, ProviderError> {
    clear_continuation();
    return core::err(std::move(e));
  };
  if (auto failure = send_turn(*transport_, spec, cancel, options_, on_line)) {
    return fail(std::move(*failure));
  }
  if (cancel.is_cancelled()) return fail(ProviderError::cancelled());
  if (st.terminal == EventState::Terminal::None) {
    return fail(ProviderError::unexpected_response(std::string(texts::kNoTerminalEvent)));
  }
  const bool completed = st.terminal == EventState::Terminal::Completed;
  if (!completed) {
    const std::string reason =
        st.envelope.incomplete_details ? st.envelope.incomplete_details->reason : "unknown";
    if (reason != "max_output_tokens" && reason != "max_tokens") {
      return fail(ProviderError::unexpected_response(core::fill(texts::kIncomplete, {reason})));
    }
  }
  std::vector<Json> items;
  if (!st.envelope.output.empty()) {
    items = std::move(st.envelope.output);
  } else {
    for (auto& [index, item] : st.items) items.push_back(std::move(item));
  }

  ModelTurn turn;
  if (!st.text.empty()) {
    turn.text = std::move(st.text);
  } else {
    turn.text = responses_output_text(items);
    if (!turn.text.empty()) on_delta(StreamDelta{StreamDelta::Kind::Text, turn.text});
  }
  if (!st.reasoning.empty()) {
    turn.reasoning = std::move(st.reasoning);
  } else {
    turn.reasoning = responses_output_reasoning(items);
    if (!turn.reasoning.empty()) {
      on_delta(StreamDelta{StreamDelta::Kind::Reasoning, turn.reasoning});
    }
  }
  if (completed) {
    auto calls = responses_function_calls(items);
    if (!calls) return fail(std::move(calls.error()));
    turn.tool_calls = std::move(*calls);
  }
  turn.stop = !turn.tool_calls.empty() ? StopReason::ToolCalls
              : completed              ? StopReason::Stop
                                       : StopReason::Length;

  if (turn.stop == StopReason::ToolCalls) {
    std::lock_guard<std::mutex> lock(mu_);
    std::optional<ResponsesContinuation> old = std::move(continuation_);
    continuation_.reset();
    ResponsesContinuation next;
    if (old && responses_continuation_applies(*old, request.messages)) {
      next = std::move(*old);
    } else {
      next.plain_prefix = request.messages.size();
    }
    CarriedTurn carried;
    carried.output_items = std::move(items);
    carried.assistant_index = request.messages.size();
    for (const ToolCall& c : turn.tool_calls) carried.call_ids.insert(c.id);
    next.turns.push_back(std::move(carried));
    continuation_ = std::move(next);
  } else {
    clear_continuation();
  }
  return turn;
}

}  // namespace velmora::ai
