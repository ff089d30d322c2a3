// The strip worker on real media: filmstrip frames from the renderer, waveform tiles from the
// decoded sound, registrations, proxies, file versions, failures and the tile drawing itself.

#include <cmath>

#include "fixture.hpp"
#include "velmora/library/media_naming.hpp"
#include "velmora/library/strips.hpp"

namespace velmora::library {
namespace {

using namespace testing;

struct CountingView final : StripsView {
  void bump_strip_revision() override { ++revision; }
  int revision = 0;
};

struct StripRig {
  test_support::TempDir dir{"strips"};
  std::shared_ptr<FakePoster> poster = std::make_shared<FakePoster>();
  PictureCaches caches;
  CountingView view;
  std::shared_ptr<PreviewActivity> activity = std::make_shared<PreviewActivity>();
  std::unique_ptr<StripWorker> worker =
      std::move(*spawn_strip_worker(StripWorkerEnv{poster, &caches, &view, activity}));

  void send(worker::StripRequest r) { ASSERT_TRUE(worker->sender().send(std::move(r))); }
  // The tiles of one request once their delivery has run on this (the UI) thread.
  StripLookup filmstrip(models::MediaId m, const fs::path& version_of, std::vector<std::int64_t> times) {
    const int before = view.revision;
    const std::uint64_t v = media_file_version(version_of);
    send(worker::StripFilmstrip{m, v, times});
    EXPECT_TRUE(poster->pump_until([&] { return view.revision > before; }));
    StripLookup out;
    for (std::int64_t t : times) {
      auto one = caches.filmstrip_lookup(m, v, t == 0 ? 1 : t, t == 0 ? 0 : 1, t == 0 ? 0 : 1, 1.0, 0.0, caches.next_stamp());
      out.rows.push_back(one.rows[0]);
      out.missing.insert(out.missing.end(), one.missing.begin(), one.missing.end());
    }
    return out;
  }
};

const models::MediaId kClip(21);

TEST(StripWorker, FilmstripFramesArriveForVideoAndImage) {
  VELMORA_NEEDS_GPU();
  StripRig rig;
  const fs::path video = rig.dir / "v.mp4";
  const fs::path still = rig.dir / "s.png";
  ASSERT_TRUE(make_video(video, 320, 180, 1.0));
  ASSERT_TRUE(make_still(still, 40, 80));
  rig.send(worker::StripRegister{kClip, video});
  rig.send(worker::StripRegister{models::MediaId(22), still});
  // Before the start, inside, and past the end (clamped to the last frame).
  auto tiles = rig.filmstrip(kClip, video, {-5, 500'000, 99'000'000});
  ASSERT_EQ(tiles.missing.size(), 0U);
  for (const auto& row : tiles.rows) {
    ASSERT_TRUE(row.picture);
    EXPECT_EQ(row.picture->width, kFilmstripWidth);
    EXPECT_EQ(row.picture->height, kFilmstripHeight);
  }
  // 16:9 letterboxed into 2:1: the side columns are the canvas background, the middle is picture.
  const auto& px = tiles.rows[1].picture->pixels;
  EXPECT_EQ(px[3], 255);
  EXPECT_EQ(px[0] + px[1] + px[2], 0);
  auto image = rig.filmstrip(models::MediaId(22), still, {2'500'000});
  ASSERT_TRUE(image.rows[0].picture);
  const std::size_t mid = (64 * kFilmstripWidth + 128) * 4;
  EXPECT_GT(image.rows[0].picture->pixels[mid], 200);  // red still in the middle
}

TEST(StripWorker, UnregisteredMediaGivesEmptyFramesAndOneError) {
  VELMORA_NEEDS_GPU();
  StripRig rig;
  core::LogCapture log;
  const fs::path video = rig.dir / "late.mp4";
  ASSERT_TRUE(make_video(video, 64, 36, 0.5));
  auto first = rig.filmstrip(kClip, video, {0});
  EXPECT_FALSE(first.rows[0].picture);
  EXPECT_TRUE(first.missing.empty());  // cached as empty
  (void)rig.filmstrip(kClip, video, {100'000});
  EXPECT_EQ(count_logs(log, "filmstrip request for unregistered media"), 1U);
  rig.send(worker::StripRegister{kClip, video});
  EXPECT_TRUE(rig.filmstrip(kClip, video, {200'000}).rows[0].picture);  // tried again
}

TEST(StripWorker, ARelinkedFileIsNeverDrawnUnderTheNewVersion) {
  VELMORA_NEEDS_GPU();
  StripRig rig;
  const fs::path a = rig.dir / "a.mp4";
  const fs::path b = rig.dir / "b.mp4";
  ASSERT_TRUE(make_video(a, 64, 36, 0.5));
  ASSERT_TRUE(make_video(b, 64, 36, 0.5));
  rig.send(worker::StripRegister{kClip, a});
  // The UI already shows the relinked file: its request waits for that registration.
  rig.send(worker::StripFilmstrip{kClip, media_file_version(b), {0}});
  rig.poster->pump_until([] { return false; }, 300ms);
  EXPECT_EQ(rig.view.revision, 0);
  rig.send(worker::StripRegister{kClip, b});
  ASSERT_TRUE(rig.poster->pump_until([&] { return rig.view.revision == 1; }));
  EXPECT_TRUE(rig.caches.filmstrip_lookup(kClip, media_file_version(b), 1, 0, 0, 1.0, 0.0, 1).rows[0].picture);
}

TEST(StripWorker, WaveformsComeFromTheRegisteredFileEvenWithAProxy) {
  VELMORA_NEEDS_GPU();
  StripRig rig;
  core::LogCapture log;
  const fs::path tone = rig.dir / "tone.wav";
  const fs::path silent_proxy = rig.dir / "proxy.mp4";
  ASSERT_TRUE(make_tone(tone, 2.0, 16.0));  // the generator is far below full scale: clip it to full
  ASSERT_TRUE(make_video(silent_proxy, 64, 36, 0.5));  // no sound at all
  rig.send(worker::StripRegister{kClip, tone});
  rig.send(worker::StripUseProxy{kClip, silent_proxy});
  rig.send(worker::StripWaveform{0, kClip, media_file_version(tone), {0, 1'000'000, 5'000'000}});
  ASSERT_TRUE(rig.poster->pump_until([&] { return rig.view.revision == 1; }));
  EXPECT_TRUE(log.contains("computed audio peak file"));
  const std::uint64_t v = media_file_version(tone);
  auto tiles = rig.caches.waveform_lookup(kClip, v, 0, 0, 5, 256.0, 0.0, 1);
  ASSERT_TRUE(tiles.rows[0].picture);
  EXPECT_EQ(tiles.rows[0].picture->height, kWaveformHeight);
  // A full-scale tone reaches close to the top; past the end of the sound a tile is empty.
  EXPECT_EQ(tiles.rows[0].picture->pixels[(3 * kWaveformWidth + 0) * 4 + 3], 216);
  const auto& past = tiles.rows[5].picture->pixels;
  EXPECT_TRUE(std::all_of(past.begin(), past.end(), [](std::uint8_t b) { return b == 0; }));
}

TEST(StripWorker, RefreshDropsProxiesAndDecodeStateOnly) {
  StripRig rig;
  core::LogCapture log;
  rig.send(worker::StripRegister{kClip, "/nowhere/a.mp4"});
  rig.send(worker::StripUseProxy{kClip, "/nowhere/p.mp4"});
  rig.send(worker::StripRefresh{});
  ASSERT_TRUE(wait_for_log(log, "strip worker cleared proxy substitutions and scratch decode state"));
  for (const auto& r : log.records()) {
    if (r.message == "strip worker cleared proxy substitutions and scratch decode state") {
      EXPECT_EQ(r.fields, (std::vector<std::pair<std::string, std::string>>{{"proxy_count", "1"}}));
    }
  }
}

TEST(StripWorker, ADeliveryRunOffTheUiThreadChangesNothing) {
  VELMORA_NEEDS_GPU();
  StripRig rig;
  const fs::path video = rig.dir / "v.mp4";
  ASSERT_TRUE(make_video(video, 64, 36, 0.5));
  rig.send(worker::StripRegister{kClip, video});
  rig.send(worker::StripFilmstrip{kClip, media_file_version(video), {0}});
  std::thread elsewhere([&] { rig.poster->pump_until([&] { return false; }, 2s); });
  elsewhere.join();
  EXPECT_EQ(rig.view.revision, 0);
  EXPECT_EQ(rig.caches.filmstrip_usage().entries, 0U);
}

TEST(WaveformTile, BarsFollowThePeaks) {
  // 10 peaks a second; a one-second tile 16 wide has 4 bars of a quarter second each.
  const std::vector<float> peaks{0.0F, 0.0F, 0.0F, 1.0F, 0.5F, std::nanf(""), -1.0F, 0.0F, 0.0F, 0.0F};
  const core::RgbaImage t = render_waveform_tile(peaks, 10.0, 0.0, 1.0, 16, 20);
  auto alpha = [&t](std::uint32_t x, std::uint32_t y) { return t.pixels[(y * 16 + x) * 4 + 3]; };
  // half 10, vmax 8. Bar 0 covers peaks [0, 3): all zero, drawn 2 pixels high around the middle.
  EXPECT_EQ(alpha(0, 9), 216);
  EXPECT_EQ(alpha(0, 10), 216);
  EXPECT_EQ(alpha(0, 8), 0);
  EXPECT_EQ(alpha(3, 10), 0);  // the gap column
  // Bar 1 covers [2, 5): peak 1 → the full 8 either side.
  EXPECT_EQ(alpha(4, 2), 216);
  EXPECT_EQ(alpha(4, 17), 216);
  EXPECT_EQ(alpha(4, 1), 0);
  // Not a number and negatives count as nothing.
  EXPECT_EQ(alpha(8, 8), 0);
  EXPECT_EQ(alpha(8, 9), 216);
  // Starting after the last peak: fully transparent.
  const core::RgbaImage late = render_waveform_tile(peaks, 10.0, 2.0, 1.0, 16, 20);
  EXPECT_TRUE(std::all_of(late.pixels.begin(), late.pixels.end(), [](std::uint8_t b) { return b == 0; }));
  EXPECT_EQ(render_waveform_tile(peaks, 0.0, 0.0, 1.0, 16, 20).pixels, core::rgba_image_zeroed(16, 20).pixels);
}

}  // namespace
}  // namespace velmora::library
