#pragma once
// The Chat Completions protocol client (the default API protocol, also used for account mode):
// one streamed POST of base_url + "/chat/completions" per model turn, read as server-sent
// events, and a GET of base_url + "/models" as the settings page's connection test.
//
// Request bodies are compact JSON with every object's keys in ascending byte order. The key is
// sent only as "Authorization: Bearer <key>"; it is never logged or shown.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "velmora/ai/agent/conversation.hpp"
#include "velmora/ai/providers/http_transport.hpp"
#include "velmora/ai/providers/provider_error.hpp"
#include "velmora/ai/providers/provider_options.hpp"
#include "velmora/core/cancel.hpp"
#include "velmora/core/json.hpp"
#include "velmora/core/result.hpp"

namespace velmora::ai {

// Most tool calls one streamed turn may announce (their "index" must stay below it).
inline constexpr std::size_t kMaxStreamToolCalls = 1024;

class ChatCompletionsClient {
 public:
  // Trailing "/" of the base URL are removed (one or several). Cannot fail.
  ChatCompletionsClient(std::string base_url, std::string model, std::optional<std::string> key,
                        ProviderOptions options = {});

  const std::string& base_url() const noexcept { return base_url_; }
  const std::string& model() const noexcept { return model_; }
  bool has_key() const noexcept { return api_key_.has_value(); }

  // One model turn: builds the body, sends it (retries, cancel), reads the stream, delivering
  // every non-empty text fragment to on_delta before the next line is read.
  core::Result<ModelTurn, ProviderError> stream_turn(const TurnRequest& request,
                                                     const core::CancelToken& cancel,
                                                     const DeltaCallback& on_delta);

  // "Connected.", "Connected · 1 model available." or "Connected · N models available.". Ends
  // with Cancelled once the cancel flag is set, and as a transport failure after the options'
  // connection_test_limit (30 s unless set).
  core::Result<std::string, ProviderError> test_connection(const core::CancelToken& cancel);

 private:
  std::string base_url_;
  std::string model_;
  std::optional<std::string> api_key_;
  ProviderOptions options_;
  std::unique_ptr<HttpTransport> transport_;
};

core::Json chat_completions_request_body(std::string_view model,
                                         std::span<const ChatMessage> messages,
                                         std::span<const ToolSpec> tools);

core::Json chat_completions_image_part(const ImageAttachment& image);

}  // namespace velmora::ai
