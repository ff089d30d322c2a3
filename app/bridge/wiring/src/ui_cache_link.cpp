// The UI thread's picture caches for the cache registry.

#include "velmora/wiring/ui_cache_link.hpp"

namespace velmora::wiring {

settings::CacheCounts UiCacheLink::usage(settings::UiPictureCache cache) {
  switch (cache) {
    case settings::UiPictureCache::LibraryThumbnails: return caches_.thumbnail_usage();
    case settings::UiPictureCache::TimelineFilmstrips: return caches_.filmstrip_usage();
    case settings::UiPictureCache::TimelineWaveforms: return caches_.waveform_usage();
  }
  return {};
}

settings::CacheCounts UiCacheLink::clear(settings::UiPictureCache cache) {
  switch (cache) {
    case settings::UiPictureCache::LibraryThumbnails: return caches_.clear_thumbnails();
    case settings::UiPictureCache::TimelineFilmstrips: return caches_.clear_filmstrips();
    case settings::UiPictureCache::TimelineWaveforms: return caches_.clear_waveforms();
  }
  return {};
}

}  // namespace velmora::wiring
