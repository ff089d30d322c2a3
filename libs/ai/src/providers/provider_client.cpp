#include "velmora/ai/providers/provider_client.hpp"

#include <cstdlib>

#include "agent/text_util.hpp"
#include "providers/provider_texts.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::ai {

core::Result<std::optional<std::string>, std::string> provider_api_key_resolve(
    const std::optional<std::string>& api_key, const std::optional<std::string>& api_key_env) {
  if (api_key_env) {
    const char* value = api_key_env->empty() ? nullptr : std::getenv(api_key_env->c_str());
    if (value != nullptr && value[0] != '\0' && core::utf8_valid(value)) {
      return std::optional<std::string>(std::string(value));
    }
    return core::err(texts::key_env_unset(*api_key_env));
  }
  return api_key;
}

ProviderClient::ProviderClient(std::unique_ptr<ResponsesClient> client)
    : client_(std::move(client)) {}
ProviderClient::ProviderClient(std::unique_ptr<ChatCompletionsClient> client)
    : client_(std::move(client)) {}

ResponsesClient* ProviderClient::responses() noexcept {
  auto* p = std::get_if<0>(&client_);
  return p != nullptr ? p->get() : nullptr;
}
ChatCompletionsClient* ProviderClient::chat_completions() noexcept {
  auto* p = std::get_if<1>(&client_);
  return p != nullptr ? p->get() : nullptr;
}

core::Result<ModelTurn, ProviderError> ProviderClient::stream_turn(const TurnRequest& request,
                                                                   const core::CancelToken& cancel,
                                                                   const DeltaCallback& on_delta) {
  return std::visit([&](auto& c) { return c->stream_turn(request, cancel, on_delta); }, client_);
}

core::Result<std::string, ProviderError> ProviderClient::test_connection(const core::CancelToken& cancel) {
  return std::visit([&](auto& c) { return c->test_connection(cancel); }, client_);
}

ProviderClient provider_client_from_settings(std::string base_url, std::string model,
                                             std::optional<std::string> key, bool responses,
                                             bool summary_off, ProviderOptions options) {
  if (responses) {
    return ProviderClient(std::make_unique<ResponsesClient>(
        std::move(base_url), std::move(model), std::move(key), !summary_off, std::move(options)));
  }
  return ProviderClient(std::make_unique<ChatCompletionsClient>(
      std::move(base_url), std::move(model), std::move(key), std::move(options)));
}

ProviderClient provider_client_for_account(std::string_view api_base_url, std::string access_token,
                                           ProviderOptions options) {
  return ProviderClient(std::make_unique<ChatCompletionsClient>(
      std::string(api_base_url) + "/v1/generate", "velmora-managed", std::move(access_token),
      std::move(options)));
}

}  // namespace velmora::ai
