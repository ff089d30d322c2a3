#pragma once
// Stock search on the user's own Pexels and Pixabay keys: one page of one kind from each service
// that has a key (Pexels first, then Pixabay, never in parallel), merged into one
// StockSearchResponse. Audio is searched on neither. Only the first error survives, and only when
// no item came back.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "velmora/core/json.hpp"
#include "velmora/core/result.hpp"
#include "velmora/cloud/error.hpp"
#include "velmora/cloud/records.hpp"

namespace velmora::cloud {

namespace http {
class Agent;
}

inline constexpr std::uint32_t STOCK_PROVIDER_PAGE_SIZE = 24;
inline constexpr std::string_view kPexelsBaseUrl = "https://api.pexels.com";
inline constexpr std::string_view kPixabayBaseUrl = "https://pixabay.com";

struct StockProviderClient {
  std::optional<std::string> pexels_key;   // absent: Pexels is not asked
  std::optional<std::string> pixabay_key;  // absent: Pixabay is not asked
  std::string pexels_base = std::string(kPexelsBaseUrl);
  std::string pixabay_base = std::string(kPixabayBaseUrl);
  std::shared_ptr<http::Agent> agent;      // 10 s to connect, 30 s per request
};

StockProviderClient stock_provider_client_new(std::optional<std::string> pexels_key, std::optional<std::string> pixabay_key,
                                              std::string pexels_base = std::string(kPexelsBaseUrl),
                                              std::string pixabay_base = std::string(kPixabayBaseUrl));

core::Result<StockSearchResponse, CloudError> stock_providers_search(StockProviderClient& client, const std::string& query,
                                                                     StockKind kind, std::uint32_t page);

// The mapping of one hit; none when it has no usable id (or a Pexels video no "video_files").
std::optional<StockItem> pexels_item(const core::Json& hit, StockKind kind);
std::optional<StockItem> pixabay_item(const core::Json& hit, StockKind kind);

}  // namespace velmora::cloud
