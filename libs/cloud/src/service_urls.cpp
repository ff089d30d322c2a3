#include "velmora/cloud/service_urls.hpp"

#include <cstdlib>

#include "velmora/core/utf8.hpp"
#include "velmora/settings/settings.hpp"

namespace velmora::cloud {

namespace {

std::string resolve(std::string settings::AccountSettings::*key, const char* env, std::string_view fallback) {
  if (auto loaded = settings::load_settings(settings::settings_config_path())) {
    const std::string& from_file = (*loaded).account.*key;
    if (!from_file.empty()) return from_file;
  }
  if (const char* v = std::getenv(env); v != nullptr && *v != '\0' && core::utf8_valid(v)) return v;
  return std::string(fallback);
}

}  // namespace

std::string cloud_api_base_url() {
  return resolve(&settings::AccountSettings::base_url, "VELMORA_API_BASE", kDefaultApiBaseUrl);
}

std::string cloud_auth_base_url() {
  return resolve(&settings::AccountSettings::auth_base_url, "VELMORA_AUTH_BASE", kDefaultAuthBaseUrl);
}

}  // namespace velmora::cloud
