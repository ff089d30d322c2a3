#pragma once
// The Responses protocol client: one streamed POST of base_url + "/responses" per model turn,
// read as Responses events, and a GET of base_url + "/models" as the connection test.
//
// Every request asks the server not to store the response and to include the encrypted
// reasoning of reasoning items. The raw output items of a turn that ends with tool calls are
// carried to the next turn of the run (the continuation) and sent in place of the plain form of
// that turn. The answers to those calls are rebuilt from the conversation for every turn, so an
// image that the agent loop's budget has dropped from a tool answer is never sent again.

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/ai/agent/conversation.hpp"
#include "velmora/ai/providers/http_transport.hpp"
#include "velmora/ai/providers/provider_error.hpp"
#include "velmora/ai/providers/provider_options.hpp"
#include "velmora/ai/wire/responses_event.hpp"
#include "velmora/core/cancel.hpp"
#include "velmora/core/json.hpp"
#include "velmora/core/result.hpp"

namespace velmora::ai {

// One carried turn: its raw output items, sent verbatim, and where its Assistant entry sits in
// the conversation (the length of the conversation that turn was sent with).
struct CarriedTurn {
  std::vector<core::Json> output_items;
  std::size_t assistant_index = 0;
  std::set<std::string> call_ids;
};

struct ResponsesContinuation {
  std::vector<CarriedTurn> turns;  // oldest first; the last one is the last carried turn
  std::size_t plain_prefix = 0;    // leading entries still sent in plain form
};

class ResponsesClient {
 public:
  ResponsesClient(std::string base_url, std::string model, std::optional<std::string> key,
                  bool request_reasoning_summary, ProviderOptions options = {});

  const std::string& base_url() const noexcept { return base_url_; }
  const std::string& model() const noexcept { return model_; }
  bool has_key() const noexcept { return api_key_.has_value(); }
  bool request_reasoning_summary() const noexcept { return request_reasoning_summary_; }

  core::Result<ModelTurn, ProviderError> stream_turn(const TurnRequest& request,
                                                     const core::CancelToken& cancel,
                                                     const DeltaCallback& on_delta);
  // As ChatCompletionsClient::test_connection.
  core::Result<std::string, ProviderError> test_connection(const core::CancelToken& cancel);

  std::optional<ResponsesContinuation> continuation() const;
  void clear_continuation();

 private:
  void store_continuation(std::optional<ResponsesContinuation> value);

  std::string base_url_;
  std::string model_;
  std::optional<std::string> api_key_;
  bool request_reasoning_summary_ = true;
  ProviderOptions options_;
  std::unique_ptr<HttpTransport> transport_;
  mutable std::mutex mu_;
  std::optional<ResponsesContinuation> continuation_;
};

// Request pieces, as sent.
std::string responses_instructions(std::span<const ChatMessage> conversation);
std::vector<core::Json> responses_input_items(std::span<const ChatMessage> entries);
core::Json responses_tool_result_item(const ToolMessage& entry);
core::Json responses_image_part(const ImageAttachment& image);
void responses_function_call_items(std::span<const ToolCall> calls, std::vector<core::Json>& out);
std::vector<core::Json> responses_tool_definitions(std::span<const ToolSpec> tools);
bool responses_continuation_applies(const ResponsesContinuation& continuation,
                                    std::span<const ChatMessage> conversation);
std::vector<core::Json> responses_continuation_tool_results(std::span<const ChatMessage> entries,
                                                            const std::set<std::string>& call_ids);
core::Json responses_request_body(std::string_view model, std::span<const ChatMessage> messages,
                                  std::span<const ToolSpec> tools, bool request_reasoning_summary,
                                  const std::optional<ResponsesContinuation>& continuation);

// Reading the final items of a turn.
std::string responses_output_text(std::span<const core::Json> items);
std::string responses_output_reasoning(std::span<const core::Json> items);
core::Result<ToolCall, ProviderError> responses_function_call_from_item(const core::Json& item);
core::Result<std::vector<ToolCall>, ProviderError> responses_function_calls(
    std::span<const core::Json> items);
// The envelope's error message, or "unknown provider error".
std::string responses_error_message(const responses::ResponseEnvelope& envelope);

}  // namespace velmora::ai
