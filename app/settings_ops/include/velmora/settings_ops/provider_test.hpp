#pragma once
// The AI provider page's connection test: the values it takes from the form, and the test itself,
// which blocks on the calling thread (the settings operations give it a thread of its own).
//
//   form ──provider_test_request──> request ──run_provider_test──> outcome {ok, message}
//        trimmed, protocol parsed            key resolved, http(s) checked,
//                                            GET <base URL>/models

#include <optional>
#include <string>
#include <string_view>

#include "velmora/ai/providers/provider_options.hpp"
#include "velmora/core/cancel.hpp"
#include "velmora/settings_ops/settings_form.hpp"

namespace velmora::settings_ops {

struct ProviderTestRequest {
  std::string base_url;                    // trimmed
  std::string model;                       // trimmed
  std::optional<std::string> api_key;      // trimmed; absent when blank
  std::optional<std::string> api_key_env;  // trimmed; absent when blank
  bool responses = false;
  bool summary_off = false;
  bool operator==(const ProviderTestRequest&) const = default;
};

// Copies of the form's values as the test uses them; later edits of the form do not reach it.
ProviderTestRequest provider_test_request(const SettingsForm& form);

struct ProviderTestOutcome {
  bool ok = false;
  std::string message;  // "Connected · 1 model available." or the failure's text
  bool operator==(const ProviderTestOutcome&) const = default;
};

// An absolute http:// or https:// address (the scheme in any letter case) with a host part.
bool is_http_url(std::string_view url) noexcept;

// Resolves the key (the named variable wins over the typed key), refuses an endpoint that is not
// http or https before anything is sent, then asks the endpoint for its model list. The key never
// appears in the message, even when a server's answer repeats it.
ProviderTestOutcome run_provider_test(const ProviderTestRequest& request, const core::CancelToken& cancel,
                                      const ai::ProviderOptions& options = {});

}  // namespace velmora::settings_ops
