#pragma once
// The AI media thread's state and the steps its generate and import requests share.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalog_refresh.hpp"
#include "velmora/library/ai_media.hpp"

namespace velmora::library {

struct GeneratedItem {
  std::string prompt;
  std::optional<std::string> url;
  std::uint8_t kind = 0;  // 0 image, 1 video, 2 speech
};

struct AiState {
  AiMediaWorkerEnv env;
  std::vector<GeneratedItem> visual;
  std::vector<GeneratedItem> speech;
  const core::CancelToken& stop;
  cloud::SecretStore& store() { return env.store != nullptr ? *env.store : cloud::system_secret_store(); }
};

void ai_post(AiState& st, std::function<void(AiMediaView&)> update);
void ai_status(AiState& st, std::string message);
// The key part named by a result address: FNV-1a 64 of the whole address, in decimal.
std::string ai_url_hash(const std::string& url);
// Fetches an image result's thumbnail into the cache and shows it; any failure leaves none.
void ai_fetch_thumbnail(AiState& st, std::size_t index, const std::string& url);
void ai_import(AiState& st, const AiMediaImport& request);

}  // namespace velmora::library
