#include <gtest/gtest.h>

#include <memory>

#include "velmora/wiring/ui_cache_link.hpp"

namespace velmora::wiring {
namespace {

using settings::UiPictureCache;

TEST(UiCacheLink, MeasuresAndEmptiesTheUiThreadsCachesWhileTheWindowLives) {
  library::PictureCaches caches;
  auto window = std::make_unique<QObject>();
  UiCacheLink link(window.get(), caches);
  auto picture = std::make_shared<const core::RgbaImage>(core::RgbaImage{std::vector<std::uint8_t>(4 * 3 * 4), 4, 3});
  (void)caches.thumbnail_insert(models::MediaId{1}, 7, picture);
  (void)caches.thumbnail_insert(models::MediaId{2}, 7, picture);
  EXPECT_EQ(link.usage(UiPictureCache::LibraryThumbnails), (settings::CacheCounts{96, 2, 0}));
  EXPECT_EQ(link.usage(UiPictureCache::TimelineFilmstrips), (settings::CacheCounts{}));
  // A clear gives what was removed; clearing the empty cache again gives zeros.
  EXPECT_EQ(link.clear(UiPictureCache::LibraryThumbnails), (settings::CacheCounts{96, 2, 0}));
  EXPECT_EQ(link.clear(UiPictureCache::LibraryThumbnails), (settings::CacheCounts{}));
  EXPECT_EQ(link.clear(UiPictureCache::TimelineWaveforms), (settings::CacheCounts{}));
  EXPECT_FALSE(caches.thumbnail_get(models::MediaId{1}, 7));
  EXPECT_TRUE(link.window_alive());
  window.reset();
  EXPECT_FALSE(link.window_alive());
}

}  // namespace
}  // namespace velmora::wiring
