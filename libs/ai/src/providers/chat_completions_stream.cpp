// One Chat Completions turn: send, read the server-sent events, assemble the turn.

#include <utility>

#include "agent/text_util.hpp"
#include "providers/image_splice.hpp"
#include "providers/provider_texts.hpp"
#include "providers/turn_sender.hpp"
#include "velmora/ai/providers/chat_completions.hpp"
#include "velmora/core/format.hpp"

namespace velmora::ai {

using core::Json;

namespace {

struct PartialCall {
  std::string id;
  std::string name;
  std::string arguments;
};

struct ChunkState {
  std::string text;
  std::vector<PartialCall> calls;
  StopReason stop = StopReason::Other;
  TurnBudget budget;
};

const Json* member(const Json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

const std::string* string_of(const Json* v) {
  return v != nullptr && v->is_string() ? &v->get_ref<const std::string&>() : nullptr;
}

std::size_t size_of(const std::string* s) { return s != nullptr ? s->size() : 0; }

void append_if(std::string& to, const std::string* s) {
  if (s != nullptr) to.append(*s);
}

// Servers report a failure met after the 200 status as a chunk with an "error" member (an
// object with a "message", or a bare text) instead of choices.
std::optional<ProviderError> error_chunk(const Json& chunk) {
  const Json* error = member(chunk, "error");
  if (error == nullptr || error->is_null()) return std::nullopt;
  const std::string* message = error->is_string() ? &error->get_ref<const std::string&>()
                                                  : string_of(member(*error, "message"));
  const std::string text = message != nullptr && !message->empty()
                               ? *message
                               : std::string(texts::kUnknownProviderError);
  return ProviderError::unexpected_response(core::fill(texts::kChatStreamError, {text}));
}

std::optional<ProviderError> apply_chunk(const Json& chunk, ChunkState& st,
                                         const DeltaCallback& on_delta) {
  if (auto failure = error_chunk(chunk)) return failure;
  const Json* choices = member(chunk, "choices");
  if (choices == nullptr || !choices->is_array() || choices->empty()) return std::nullopt;
  const Json& choice = (*choices)[0];
  if (const Json* fr = member(choice, "finish_reason"); fr != nullptr && fr->is_string()) {
    const auto& s = fr->get_ref<const std::string&>();
    st.stop = s == "stop"         ? StopReason::Stop
              : s == "tool_calls" ? StopReason::ToolCalls
              : s == "length"     ? StopReason::Length
                                  : StopReason::Other;
  }
  const Json* delta = member(choice, "delta");
  if (delta == nullptr) return std::nullopt;
  if (const Json* content = member(*delta, "content"); content != nullptr && content->is_string()) {
    const auto& piece = content->get_ref<const std::string&>();
    if (!piece.empty()) {
      if (auto over = st.budget.take(piece.size())) return over;
      st.text.append(piece);
      on_delta(StreamDelta{StreamDelta::Kind::Text, piece});
    }
  }
  const Json* calls = member(*delta, "tool_calls");
  if (calls == nullptr || !calls->is_array()) return std::nullopt;
  for (const Json& d : *calls) {
    std::uint64_t index = 0;
    if (const Json* ix = member(d, "index"); ix != nullptr && ix->is_number_unsigned()) {
      index = ix->get<std::uint64_t>();
    }
    if (index >= kMaxStreamToolCalls) {
      return ProviderError::unexpected_response(
          texts::tool_call_index_beyond(index, kMaxStreamToolCalls));
    }
    if (st.calls.size() <= index) st.calls.resize(static_cast<std::size_t>(index) + 1);
    PartialCall& call = st.calls[static_cast<std::size_t>(index)];
    const Json* fn = member(d, "function");
    const std::string* id = string_of(member(d, "id"));
    const std::string* name = fn != nullptr ? string_of(member(*fn, "name")) : nullptr;
    const std::string* arguments = fn != nullptr ? string_of(member(*fn, "arguments")) : nullptr;
    if (auto over = st.budget.take(size_of(id) + size_of(name) + size_of(arguments))) return over;
    append_if(call.id, id);
    append_if(call.name, name);
    append_if(call.arguments, arguments);
  }
  return std::nullopt;
}

core::Result<ModelTurn, ProviderError> finish_turn(ChunkState&& st) {
  ModelTurn turn;
  turn.text = std::move(st.text);
  for (PartialCall& p : st.calls) {
    ToolCall call;
    call.id = std::move(p.id);
    call.name = std::move(p.name);
    const std::string_view trimmed = utf8::trim(p.arguments);
    if (trimmed.empty()) {
      call.arguments = Json::object();
    } else {
      auto parsed = core::json_parse(trimmed);
      if (!parsed) {
        return core::err(ProviderError::unexpected_response(texts::chat_unparseable_arguments(
            call.name, texts::stream_json_error(parsed.error().display()), p.arguments)));
      }
      call.arguments = std::move(*parsed);
    }
    turn.tool_calls.push_back(std::move(call));
  }
  turn.stop = st.stop;
  if (turn.stop == StopReason::Other && !turn.tool_calls.empty()) turn.stop = StopReason::ToolCalls;
  return turn;
}

}  // namespace

ChatCompletionsClient::ChatCompletionsClient(std::string base_url, std::string model,
                                             std::optional<std::string> key,
                                             ProviderOptions options)
    : base_url_(strip_trailing_slashes(std::move(base_url))),
      model_(std::move(model)),
      api_key_(std::move(key)),
      options_(std::move(options)),
      transport_(options_.make_transport ? options_.make_transport() : make_curl_transport()) {}

core::Result<ModelTurn, ProviderError> ChatCompletionsClient::stream_turn(
    const TurnRequest& request, const core::CancelToken& cancel, const DeltaCallback& on_delta) {
  std::string body;
  {
    ImageSpliceScope images;
    body = images.write(chat_completions_request_body(model_, request.messages, request.tools));
  }
  TurnSendSpec spec;
  spec.url = base_url_ + "/chat/completions";
  spec.headers.push_back({"Content-Type", "application/json"});
  if (api_key_) spec.headers.push_back({"Authorization", "Bearer " + *api_key_});
  spec.body = body;
  spec.read_failure = texts::kChatReadFailed;
  spec.reasoning_hint = true;

  ChunkState st;
  const LineHandler on_line = [&](std::string_view line,
                                  LineVerdict& verdict) -> std::optional<ProviderError> {
    if (line.substr(0, 5) != "data:") return std::nullopt;
    const std::string_view payload = utf8::trim(line.substr(5));
    if (payload == "[DONE]") {
      verdict = LineVerdict::Stop;
      return std::nullopt;
    }
    auto chunk = core::json_parse(payload);
    if (!chunk) {
      return ProviderError::unexpected_response(
          core::fill(texts::kBadSseChunk, {texts::stream_json_error(chunk.error().display()), payload}));
    }
    return apply_chunk(*chunk, st, on_delta);
  };
  if (auto failure = send_turn(*transport_, spec, cancel, options_, on_line)) {
    return core::err(std::move(*failure));
  }
  return finish_turn(std::move(st));
}

core::Result<std::string, ProviderError> ChatCompletionsClient::test_connection(const core::CancelToken& cancel) {
  return test_models_endpoint(*transport_, base_url_, api_key_, cancel, options_.connection_test_limit);
}

}  // namespace velmora::ai
