#pragma once
// The one concrete model provider: the protocol the settings chose (Responses or Chat
// Completions), its key resolved from the settings, and the connection test.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "velmora/ai/agent/host.hpp"
#include "velmora/ai/providers/chat_completions.hpp"
#include "velmora/ai/providers/responses.hpp"
#include "velmora/core/cancel.hpp"

namespace velmora::ai {

// The key from `api_key_env` (when that setting is present, even empty) or from `api_key`.
// Fails with "api_key_env points at '<name>' but that environment variable is unset" when the
// variable is unset, empty or not valid Unicode. The key itself never appears in a message.
core::Result<std::optional<std::string>, std::string> provider_api_key_resolve(
    const std::optional<std::string>& api_key, const std::optional<std::string>& api_key_env);

class ProviderClient final : public Provider {
 public:
  explicit ProviderClient(std::unique_ptr<ResponsesClient> client);
  explicit ProviderClient(std::unique_ptr<ChatCompletionsClient> client);

  bool is_responses() const noexcept { return client_.index() == 0; }
  ResponsesClient* responses() noexcept;
  ChatCompletionsClient* chat_completions() noexcept;

  core::Result<ModelTurn, ProviderError> stream_turn(const TurnRequest& request,
                                                     const core::CancelToken& cancel,
                                                     const DeltaCallback& on_delta) override;
  core::Result<std::string, ProviderError> test_connection(const core::CancelToken& cancel);

 private:
  std::variant<std::unique_ptr<ResponsesClient>, std::unique_ptr<ChatCompletionsClient>> client_;
};

// Responses with reasoning summaries unless summary_off, or Chat Completions (summary_off then
// has no effect). Cannot fail.
ProviderClient provider_client_from_settings(std::string base_url, std::string model,
                                             std::optional<std::string> key, bool responses,
                                             bool summary_off, ProviderOptions options = {});

// Account mode: Chat Completions at the cloud service's API base URL + "/v1/generate", model
// "velmora-managed", the account's access token as key.
ProviderClient provider_client_for_account(std::string_view api_base_url, std::string access_token,
                                           ProviderOptions options = {});

}  // namespace velmora::ai
