#include "velmora/settings/cache_kinds.hpp"

namespace velmora::settings {

namespace {
constexpr std::array<std::string_view, kCacheCount> kCacheNames = {
    "preview_frames", "library_thumbnails", "timeline_filmstrips", "timeline_waveforms",
    "proxies",        "analysis",           "ai_models",           "download",
    "catalog",        "luts",               "lottie",              "templates",
};
}  // namespace

const std::array<CacheKindInfo, kCacheCount> kCacheKinds = {{
    {std::nullopt, "Preview frames", CacheId::PreviewFrames, CacheTier::Disposable, false},
    {std::nullopt, "Library thumbnails", CacheId::LibraryThumbnails, CacheTier::Disposable, false},
    {std::nullopt, "Timeline filmstrips", CacheId::TimelineFilmstrips, CacheTier::Disposable, false},
    {std::nullopt, "Timeline waveforms", CacheId::TimelineWaveforms, CacheTier::Disposable, false},
    {"proxies", "Proxies", CacheId::Proxies, CacheTier::Disposable, true},
    {"analysis", "Media analysis", CacheId::Analysis, CacheTier::Disposable, true},
    {"ai-models", "AI models", CacheId::AiModels, CacheTier::Redownloadable, true},
    {"download-cache", "Downloads", CacheId::Download, CacheTier::Redownloadable, true},
    {"catalog-cache", "Catalog", CacheId::Catalog, CacheTier::Redownloadable, true},
    {"luts", "LUTs", CacheId::Luts, CacheTier::Redownloadable, true},
    {"lottie", "Lottie assets", CacheId::Lottie, CacheTier::Redownloadable, true},
    {"templates", "Templates", CacheId::Templates, CacheTier::Redownloadable, true},
}};

std::optional<CacheId> cache_id_from_number(std::uint64_t number) {
  if (number >= kCacheCount) return std::nullopt;
  return static_cast<CacheId>(number);
}

std::optional<CacheId> cache_id_from_str(std::string_view text) {
  for (std::size_t i = 0; i < kCacheCount; ++i) {
    if (kCacheNames[i] == text) return static_cast<CacheId>(i);
  }
  return std::nullopt;
}

std::string_view cache_id_as_str(CacheId id) { return kCacheNames[cache_number(id)]; }

std::string_view cache_tier_as_str(CacheTier tier) {
  switch (tier) {
    case CacheTier::Disposable: return "disposable";
    case CacheTier::Redownloadable: return "redownloadable";
    case CacheTier::UserData: return "user_data";
  }
  return "disposable";
}

}  // namespace velmora::settings
