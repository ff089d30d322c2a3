// Choosing the generation back-end, and the page's sentences for its failures.

#include "texts_catalog.hpp"
#include "velmora/core/format.hpp"
#include "velmora/library/ai_media.hpp"
#include "velmora/settings/settings.hpp"

namespace velmora::library {

std::optional<AiMediaRequest> ai_media_import_request(std::string kind, std::int32_t index) {
  if (index < 0) return std::nullopt;
  return AiMediaRequest(AiMediaImport{std::move(kind), static_cast<std::size_t>(index)});
}

MediaBackendChoice ai_media_choose_backend(cloud::SecretStore& store) {
  if (auto s = settings::load_settings(settings::settings_config_path())) {
    auto key = settings::ai_settings_resolve_api_key(settings::settings_provider_credentials(*s, "fal"));
    if (key && !key->empty()) return MediaBackendChoice{MediaBackendChoice::Kind::OwnKey, *key, std::nullopt};
  }
  if (auto session = cloud::load_stored_session(store)) {
    return MediaBackendChoice{MediaBackendChoice::Kind::Account, {}, std::move(session)};
  }
  return MediaBackendChoice{};
}

std::string generation_error_message(const cloud::CloudError& error) {
  using Kind = cloud::CloudError::Kind;
  switch (error.kind) {
    case Kind::Network: return std::string(texts::kAiUnreachable);
    case Kind::Server:
      if (error.status == 401) return std::string(texts::kAiSessionExpired);
      if (error.status == 402) return std::string(texts::kAiOutOfCredits);
      return core::fill(texts::kAiSaidNo, {std::to_string(error.status)});
    case Kind::BadResponse:
    case Kind::Io:
    case Kind::Cancelled: break;
  }
  return std::string(texts::kAiTryAgain);
}

}  // namespace velmora::library
