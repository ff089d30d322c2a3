#pragma once
// The twelve caches Velmora keeps: four in memory, eight in folders under one cache root. The
// catalogue below is the single list of caches; every listing walks it in number order.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora::settings {

// A cache's number; its string id (cache_id_as_str) names it in settings, tool arguments and JSON.
enum class CacheId : std::uint8_t {
  PreviewFrames = 0,
  LibraryThumbnails = 1,
  TimelineFilmstrips = 2,
  TimelineWaveforms = 3,
  Proxies = 4,
  Analysis = 5,
  AiModels = 6,
  Download = 7,
  Catalog = 8,
  Luts = 9,
  Lottie = 10,
  Templates = 11,
};

inline constexpr std::size_t kCacheCount = 12;

// disposable: rebuilt from the user's media; redownloadable: fetched again; user_data: never
// cleared through the registry (no catalogue row carries it today).
enum class CacheTier : std::uint8_t { Disposable = 0, Redownloadable = 1, UserData = 2 };

struct CacheKindInfo {
  std::optional<std::string_view> folder_name;  // present exactly for the disk caches
  std::string_view label;
  CacheId id;
  CacheTier tier;
  bool on_disk;
};

// Row index equals the cache's number.
extern const std::array<CacheKindInfo, kCacheCount> kCacheKinds;

constexpr std::uint8_t cache_number(CacheId id) noexcept { return static_cast<std::uint8_t>(id); }
inline const CacheKindInfo& cache_kind(CacheId id) { return kCacheKinds[cache_number(id)]; }
// The cache of that number, none for 12 and above.
std::optional<CacheId> cache_id_from_number(std::uint64_t number);

// Exact, case-sensitive match against the twelve string ids.
std::optional<CacheId> cache_id_from_str(std::string_view text);
std::string_view cache_id_as_str(CacheId id);
// "disposable", "redownloadable", "user_data".
std::string_view cache_tier_as_str(CacheTier tier);

}  // namespace velmora::settings
