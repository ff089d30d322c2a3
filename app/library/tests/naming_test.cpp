// Names the library derives: media file versions, proxy keys and sizes, and the folders of the
// caches that hold project media.

#include <gtest/gtest.h>

#include "velmora/core/hash.hpp"
#include "velmora/library/cache_roots.hpp"
#include "velmora/library/media_naming.hpp"
#include "velmora/library/proxy.hpp"

namespace velmora::library {
namespace {

TEST(MediaFileVersion, FollowsThePathNotItsSpelling) {
  EXPECT_EQ(media_file_version("/a/./b.mp4"), media_file_version("/a/b.mp4"));
  EXPECT_NE(media_file_version("/a/b.mp4"), media_file_version("/a/c.mp4"));
}

TEST(ProxyNames, KeyCoversPathSizeAndTime) {
  core::Fnv1a64 h;
  h.add("/v/clip.mp4");
  h.add_u64_le(1000);
  h.add_u64_le(1'700'000'000'123'456'789ULL);
  EXPECT_EQ(proxy_cache_key("/v/clip.mp4", 1000, 1'700'000'000'123'456'789ULL), h.value());
  const std::uint64_t base = proxy_cache_key("/v/clip.mp4", 1000, 5);
  EXPECT_NE(proxy_cache_key("/v/clip.mp4", 1001, 5), base);   // size
  EXPECT_NE(proxy_cache_key("/v/clip.mp4", 1000, 6), base);   // modification time
  EXPECT_NE(proxy_cache_key("/w/clip.mp4", 1000, 5), base);   // the same content elsewhere
  EXPECT_EQ(proxy_file_name(0xABC), "0000000000000abc.mp4");
  EXPECT_EQ(proxy_partial_path("/p/0000000000000abc.mp4"), std::filesystem::path("/p/0000000000000abc.part.mp4"));
}

TEST(ProxyNames, OutputSize) {
  struct Case {
    std::uint32_t w, h, want_w, want_h;
  };
  const Case cases[] = {
      {3840, 2160, 960, 540}, {1080, 1920, 540, 960}, {1921, 1080, 960, 540},
      {4000, 3, 960, 2},   // 0.72 rounds to 1, then even: at least 2
      {2001, 1001, 960, 480},  // 480.24 → 480
      {900, 500, 900, 500},    // already small: kept
      {901, 501, 900, 500},    // odd sides rounded down to even
  };
  for (const Case& c : cases) {
    EXPECT_EQ(proxy_output_size(c.w, c.h), std::make_pair(c.want_w, c.want_h)) << c.w << "x" << c.h;
  }
}

settings::StorageLayout layout_with(std::map<settings::CacheId, std::filesystem::path> overrides) {
  settings::StorageLayout layout;
  layout.root = "/cache";
  layout.overrides = std::move(overrides);
  return layout;
}

TEST(ProjectMediaCacheRoots, DefaultLayoutInOrder) {
  auto roots = project_media_cache_roots(layout_with({}));
  ASSERT_TRUE(roots);
  EXPECT_EQ((*roots)[0], CacheRoot(settings::CacheId::Download, "/cache/download-cache"));
  EXPECT_EQ((*roots)[1], CacheRoot(settings::CacheId::Luts, "/cache/luts"));
  EXPECT_EQ((*roots)[2], CacheRoot(settings::CacheId::Lottie, "/cache/lottie"));
  EXPECT_EQ((*roots)[3], CacheRoot(settings::CacheId::Templates, "/cache/templates"));
}

TEST(ProjectMediaCacheRoots, RefusedLayouts) {
  using settings::CacheId;
  const std::map<CacheId, std::filesystem::path> refused[] = {
      {{CacheId::Download, "/cache/templates"}},          // equal to another
      {{CacheId::Download, "/cache"}},                    // a parent of the others
      {{CacheId::Luts, "relative/luts"}},                 // relative
      {{CacheId::Luts, "/cache/x/../luts2"}},             // a ".." component
      {{CacheId::Lottie, "/"}},                           // a bare root
  };
  for (const auto& o : refused) EXPECT_FALSE(project_media_cache_roots(layout_with(o))) << o.begin()->second;
  // Sharing a name prefix is not nesting.
  EXPECT_TRUE(project_media_cache_roots(layout_with({{CacheId::Luts, "/x/luts"}, {CacheId::Lottie, "/x/luts-old"}})));
}

}  // namespace
}  // namespace velmora::library
