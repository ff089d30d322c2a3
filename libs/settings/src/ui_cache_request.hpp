#pragma once
// Asking the UI thread about its picture caches: a task queued on the UI event loop, a one-slot
// reply channel and a claim that settles, without a lock, whether a request the requester gave
// up on was carried out.

#include <string>

#include "velmora/settings/cache_registry.hpp"

namespace velmora::settings::detail {

struct UiCacheStats {
  CacheCounts thumbnails, filmstrips, waveforms;
};

Result<UiCacheStats, std::string> ui_read_all(const CacheRegistry& registry, const core::CancelToken& cancel);
Result<CacheCounts, std::string> ui_read_one(const CacheRegistry& registry, UiPictureCache which, const core::CancelToken& cancel);
Result<CacheCounts, std::string> ui_clear_one(const CacheRegistry& registry, UiPictureCache which, const core::CancelToken& cancel);

UiPictureCache picture_cache_of(CacheId id);

}  // namespace velmora::settings::detail
