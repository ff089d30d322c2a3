#include "velmora/settings_ops/provider_test.hpp"

#include "secret_text.hpp"
#include "texts.hpp"
#include "velmora/ai/providers/provider_client.hpp"

namespace velmora::settings_ops {

ProviderTestRequest provider_test_request(const SettingsForm& form) {
  ProviderTestRequest request;
  request.base_url = trimmed_or_absent(form.base_url).value_or(std::string());
  request.model = trimmed_or_absent(form.model).value_or(std::string());
  request.api_key = trimmed_or_absent(form.api_key);
  request.api_key_env = trimmed_or_absent(form.api_key_env);
  request.responses = protocol_from_form(form.api_protocol) == settings::ApiProtocol::Responses;
  request.summary_off = summary_from_form(form.reasoning_summary) == settings::ReasoningSummary::Off;
  return request;
}

bool is_http_url(std::string_view url) noexcept {
  const auto scheme_is = [url](std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      const char c = url[i];
      const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
      if (lower != scheme[i]) return false;
    }
    // Something must follow the scheme, and it must not be another slash: "http:///x" has no host.
    return url[scheme.size()] != '/';
  };
  return scheme_is("http://") || scheme_is("https://");
}

ProviderTestOutcome run_provider_test(const ProviderTestRequest& request, const core::CancelToken& cancel,
                                      const ai::ProviderOptions& options) {
  const std::string typed_key = request.api_key.value_or(std::string());
  auto key = ai::provider_api_key_resolve(request.api_key, request.api_key_env);
  if (!key) return {false, detail::hide_secrets(key.error(), {typed_key})};
  const std::string resolved_key = key->value_or(std::string());
  const auto fail = [&](std::string text) {
    return ProviderTestOutcome{false, detail::hide_secrets(std::move(text), {typed_key, resolved_key})};
  };
  if (!is_http_url(request.base_url)) return fail(std::string(texts::kEndpointNotHttp));
  ai::ProviderClient client = ai::provider_client_from_settings(request.base_url, request.model, *key,
                                                                request.responses, request.summary_off, options);
  auto tested = client.test_connection(cancel);
  if (!tested) return fail(tested.error().display());
  return {true, detail::hide_secrets(std::move(*tested), {typed_key, resolved_key})};
}

}  // namespace velmora::settings_ops
