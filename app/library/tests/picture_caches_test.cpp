// The UI's picture caches: capacity and use stamps, pending keys, file versions, usage and
// clearing, and deliveries that arrive on the wrong thread.

#include <gtest/gtest.h>

#include <thread>

#include "velmora/library/picture_caches.hpp"
#include "velmora/library/strips.hpp"

namespace velmora::library {
namespace {

const models::MediaId kMedia(3);
constexpr std::uint64_t kVersion = 11;

SharedPicture picture(std::uint32_t w, std::uint32_t h) {
  return std::make_shared<const core::RgbaImage>(core::rgba_image_zeroed(w, h));
}

std::vector<FilmstripFrame> frames(std::int64_t first, std::int64_t count, bool with_pictures = true) {
  std::vector<FilmstripFrame> out;
  for (std::int64_t i = 0; i < count; ++i) out.push_back({first + i, with_pictures ? picture(2, 1) : nullptr});
  return out;
}

TEST(PictureCaches, CapacityKeepsTheMostRecentlyUsed) {
  PictureCaches c;
  c.filmstrip_store(kMedia, kVersion, frames(0, 1024), c.next_stamp());
  EXPECT_EQ(c.filmstrip_usage().entries, 1024U);  // exactly full: nothing evicted
  // Looked up just before an overflowing store: newer than the untouched entries.
  auto hit = c.filmstrip_lookup(kMedia, kVersion, 1, 5, 5, 100.0, 0.0, c.next_stamp());
  ASSERT_TRUE(hit.rows[0].picture);
  c.filmstrip_store(kMedia, kVersion, frames(5000, 1), c.next_stamp());
  EXPECT_EQ(c.filmstrip_usage().entries, 768U);
  EXPECT_TRUE(c.filmstrip_lookup(kMedia, kVersion, 1, 5, 5, 100.0, 0.0, c.next_stamp()).rows[0].picture);
  EXPECT_TRUE(c.filmstrip_lookup(kMedia, kVersion, 1, 5000, 5000, 100.0, 0.0, c.next_stamp()).rows[0].picture);

  PictureCaches one_delivery;
  one_delivery.filmstrip_store(kMedia, kVersion, frames(0, 1025), one_delivery.next_stamp());
  EXPECT_EQ(one_delivery.filmstrip_usage().entries, 768U);
}

TEST(PictureCaches, LookupGeometryAndMisses) {
  PictureCaches c;
  c.filmstrip_store(kMedia, kVersion, frames(2'000'000, 1), c.next_stamp());
  auto found = c.filmstrip_lookup(kMedia, kVersion, 1'000'000, 1, 3, 50.0, 0.5, c.next_stamp());
  ASSERT_EQ(found.rows.size(), 3U);
  EXPECT_FLOAT_EQ(found.rows[0].width, 50.0F);
  EXPECT_FLOAT_EQ(found.rows[0].x, 25.0F);  // (1 s - 0.5 s) × 50
  EXPECT_TRUE(found.rows[1].picture);
  EXPECT_EQ(found.missing, (std::vector<std::int64_t>{1'000'000, 3'000'000}));
  // Another file version of the same media finds nothing.
  EXPECT_EQ(c.filmstrip_lookup(kMedia, kVersion + 1, 1'000'000, 2, 2, 50.0, 0.0, 1).missing.size(), 1U);
}

TEST(PictureCaches, PendingKeysAreAskedForOnceUntilDelivered) {
  PictureCaches c;
  EXPECT_EQ(c.filmstrip_pending_filter(kMedia, kVersion, {1, 2, 2}), (std::vector<std::int64_t>{1, 2}));
  EXPECT_TRUE(c.filmstrip_pending_filter(kMedia, kVersion, {1, 2}).empty());
  EXPECT_EQ(c.filmstrip_pending_filter(kMedia, kVersion + 1, {1}).size(), 1U);  // another version
  c.filmstrip_store(kMedia, kVersion, frames(1, 1, false), c.next_stamp());
  // Delivered without a picture: cached as empty, not pending and not asked for again.
  EXPECT_EQ(c.filmstrip_pending_filter(kMedia, kVersion, {1}).size(), 1U);
  EXPECT_TRUE(c.filmstrip_lookup(kMedia, kVersion, 1, 1, 1, 1.0, 0.0, 9).missing.empty());
  EXPECT_EQ(c.waveform_pending_filter(kMedia, kVersion, 3, {5}).size(), 1U);
  EXPECT_EQ(c.waveform_pending_filter(kMedia, kVersion, 4, {5}).size(), 1U);  // levels are apart
}

TEST(PictureCaches, UsageAndClearing) {
  PictureCaches c;
  c.filmstrip_store(kMedia, kVersion, frames(0, 3, false), c.next_stamp());
  EXPECT_EQ(c.filmstrip_usage(), (settings::CacheCounts{0, 3, 0}));  // empty pictures: 0 bytes
  c.waveform_store(kMedia, kVersion, 0, {WaveformTile{0, picture(256, 112)}}, c.next_stamp());
  EXPECT_EQ(c.waveform_usage(), (settings::CacheCounts{256 * 112 * 4, 1, 0}));
  const std::uint64_t before = c.next_stamp();
  EXPECT_EQ(c.clear_filmstrips().entries, 3U);
  EXPECT_GT(c.next_stamp(), before);  // the waveforms still hold entries: the counter goes on
  EXPECT_EQ(c.clear_waveforms().entries, 1U);
  EXPECT_EQ(c.next_stamp(), 1U);  // both empty: it starts again
  EXPECT_EQ(c.filmstrip_pending_filter(kMedia, kVersion, {0}).size(), 1U);
}

TEST(PictureCaches, ThumbnailsFollowTheFileVersion) {
  PictureCaches c;
  EXPECT_FALSE(c.thumbnail_insert(kMedia, kVersion, picture(4, 4)));
  EXPECT_TRUE(c.thumbnail_get(kMedia, kVersion));
  EXPECT_FALSE(c.thumbnail_get(kMedia, kVersion + 1));  // relinked: the old picture is not shown
  EXPECT_TRUE(c.thumbnail_insert(kMedia, kVersion + 1, picture(8, 8)));
  EXPECT_EQ(c.thumbnail_usage(), (settings::CacheCounts{8 * 8 * 4, 1, 0}));
  EXPECT_TRUE(c.thumbnail_remove(kMedia));
  EXPECT_EQ(c.clear_thumbnails().entries, 0U);
}

TEST(PictureCaches, TileCallbackAsksOnlyForNewMisses) {
  PictureCaches c;
  auto [tx, rx] = core::channel<worker::StripRequest>();
  auto rows = filmstrip_tiles(c, tx, kMedia, kVersion, 500'000, 0, 2, 10.0, 0.0);
  EXPECT_EQ(rows.size(), 3U);
  auto sent = rx.try_recv();
  ASSERT_TRUE(sent);
  const auto* ask = std::get_if<worker::StripFilmstrip>(&*sent);
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->times_us, (std::vector<std::int64_t>{0, 500'000, 1'000'000}));
  EXPECT_EQ(ask->version, kVersion);
  (void)filmstrip_tiles(c, tx, kMedia, kVersion, 500'000, 0, 2, 10.0, 0.0);
  EXPECT_FALSE(rx.try_recv());  // all pending: nothing asked again
  (void)waveform_tiles(c, tx, kMedia, kVersion, -1, 0, 1, 10.0, 0.0);
  auto wave = rx.try_recv();
  ASSERT_TRUE(wave);
  EXPECT_EQ(std::get<worker::StripWaveform>(*wave).starts_us, (std::vector<std::int64_t>{0, 500'000}));
}

TEST(WaveformTileSpan, PowersOfTwoSeconds) {
  EXPECT_EQ(waveform_tile_span_us(0), 1'000'000);
  EXPECT_EQ(waveform_tile_span_us(3), 8'000'000);
  EXPECT_EQ(waveform_tile_span_us(-6), 15'625);
}

}  // namespace
}  // namespace velmora::library
