// The preview frame cache: keys, the 256 MiB bound, least-recently-used eviction and clearing.

#include <gtest/gtest.h>

#include "frame_cache.hpp"

namespace velmora::worker {
namespace {

PreviewFrame frame(std::uint32_t w, std::uint32_t h) {
  return PreviewFrame{w, h, std::make_shared<const std::vector<std::uint8_t>>(std::size_t{w} * h * 4)};
}

FrameKey key(std::int64_t tick, std::uint64_t revision = 1) { return FrameKey{tick, revision, {1920, 1080}}; }

TEST(FrameCache, HitsShareTheFrameAndKeysAreWhole) {
  FrameCache cache;
  PreviewFrame f = frame(4, 4);
  cache.insert(key(5), f);
  auto hit = cache.get(key(5));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->pixels.get(), f.pixels.get());  // shared, not copied
  EXPECT_FALSE(cache.get(key(5, 2)).has_value());  // another revision
  EXPECT_FALSE(cache.get(FrameKey{5, 1, {1280, 720}}).has_value());  // another bound
  cache.insert(key(5), frame(2, 2));  // replacing keeps the byte count right
  EXPECT_EQ(cache.stats(), (FrameCacheCounts{1, 16}));
}

TEST(FrameCache, EvictsTheLeastRecentlyUsedPast256MiB) {
  FrameCache cache;
  constexpr std::uint64_t kFrameBytes = 1920ull * 1080 * 4;  // 8,294,400
  for (int i = 0; i < 32; ++i) cache.insert(key(i), frame(1920, 1080));
  EXPECT_EQ(cache.stats(), (FrameCacheCounts{32, 32 * kFrameBytes}));
  (void)cache.get(key(0));  // a hit protects the oldest frame
  cache.insert(key(32), frame(1920, 1080));  // the 33rd passes 256 MiB
  EXPECT_EQ(cache.stats().entries, 32u);
  EXPECT_TRUE(cache.get(key(0)).has_value());
  EXPECT_FALSE(cache.get(key(1)).has_value());
}

TEST(FrameCache, OneHugeFrameStaysAlone) {
  FrameCache cache;
  cache.insert(key(1), frame(1, 1));
  cache.insert(key(2), frame(8193, 8193));  // more than 256 MiB by itself
  EXPECT_EQ(cache.stats().entries, 1u);
  EXPECT_TRUE(cache.get(key(2)).has_value());
}

TEST(FrameCache, ClearReportsWhatItHeld) {
  FrameCache cache;
  EXPECT_EQ(cache.clear(), (FrameCacheCounts{0, 0}));
  cache.insert(key(1), frame(2, 2));
  const auto generation = cache.generation();
  EXPECT_EQ(cache.clear(), (FrameCacheCounts{1, 16}));
  EXPECT_EQ(cache.stats(), (FrameCacheCounts{0, 0}));
  EXPECT_GT(cache.generation(), generation);
}

}  // namespace
}  // namespace velmora::worker
