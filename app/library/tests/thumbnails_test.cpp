// The thumbnail worker on real media, and its frame choice and sound drawing.

#include "fixture.hpp"
#include "velmora/library/media_naming.hpp"
#include "velmora/library/thumbnails.hpp"

namespace velmora::library {
namespace {

using namespace testing;

struct RecordingView final : ThumbnailsView {
  void set_media_thumbnail(models::MediaId media, std::uint64_t version, const SharedPicture& p) override {
    shown.push_back({media, version, p});
  }
  struct Shown {
    models::MediaId media;
    std::uint64_t version;
    SharedPicture picture;
  };
  std::vector<Shown> shown;
};

struct ThumbRig {
  test_support::TempDir dir{"thumbs"};
  std::shared_ptr<FakePoster> poster = std::make_shared<FakePoster>();
  PictureCaches caches;
  RecordingView view;
  std::shared_ptr<PreviewActivity> activity = std::make_shared<PreviewActivity>();
  std::unique_ptr<ThumbnailWorker> worker =
      std::move(*spawn_thumbnail_worker(ThumbnailWorkerEnv{poster, &caches, &view, activity}));
  void send(const fs::path& p, std::uint64_t id, worker::ThumbnailKind k) {
    ASSERT_TRUE(worker->sender().send(worker::ThumbnailRequest{p, models::MediaId(id), k}));
  }
};

TEST(ThumbnailWorker, VideoImageAndAudioInArrivalOrderAfterPlayback) {
  VELMORA_NEEDS_GPU();
  ThumbRig rig;
  const fs::path video = rig.dir / "v.mp4";
  const fs::path still = rig.dir / "s.png";
  const fs::path tone = rig.dir / "t.wav";
  ASSERT_TRUE(make_video(video, 160, 90, 1.0));
  ASSERT_TRUE(make_still(still, 30, 30));
  ASSERT_TRUE(make_tone(tone, 1.0));
  rig.activity->playing = true;  // queued while playing, made afterwards in order
  rig.send(video, 1, worker::ThumbnailKind::Video);
  rig.send(still, 2, worker::ThumbnailKind::StillImage);
  rig.send(tone, 3, worker::ThumbnailKind::AudioOnly);
  rig.poster->pump_until([] { return false; }, 300ms);
  EXPECT_TRUE(rig.view.shown.empty());
  rig.activity->playing = false;
  ASSERT_TRUE(rig.poster->pump_until([&] { return rig.view.shown.size() == 3; }));
  const std::uint32_t sides[] = {256, 256, 200};
  const fs::path paths[] = {video, still, tone};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rig.view.shown[i].media, models::MediaId(i + 1));
    EXPECT_EQ(rig.view.shown[i].picture->width, sides[i]);
    EXPECT_EQ(rig.view.shown[i].picture->height, sides[i]);
    EXPECT_EQ(rig.caches.thumbnail_get(models::MediaId(i + 1), media_file_version(paths[i])), rig.view.shown[i].picture);
  }
}

TEST(ThumbnailWorker, SoundFromAFileWithoutSoundFails) {
  ThumbRig rig;
  const fs::path video = rig.dir / "mute.mp4";
  ASSERT_TRUE(make_video(video, 64, 36, 0.5));
  core::LogCapture log;
  rig.send(video, 4, worker::ThumbnailKind::AudioOnly);
  rig.worker->finish();
  bool failed = false;
  for (const auto& r : log.records()) failed = failed || r.message.starts_with("thumbnail failed: ");
  EXPECT_TRUE(failed);
  EXPECT_EQ(rig.poster->run_all(), 0U);
}

TEST(ThumbnailFrame, ThreeSecondsInAtMostATenthOfTheClip) {
  EXPECT_EQ(thumbnail_frame_index({30, 1}, 300), 30);   // 90 vs 30: the tenth wins
  EXPECT_EQ(thumbnail_frame_index({24, 1}, 24), 2);
  EXPECT_EQ(thumbnail_frame_index({30, 1}, 1), 0);
  EXPECT_EQ(thumbnail_frame_index({1000, 1}, 5000), 500);  // a still image
  EXPECT_EQ(thumbnail_frame_index({30, 1}, 100'000), 90);
  EXPECT_EQ(thumbnail_frame_index({0, 1}, 300), 0);
}

TEST(AudioThumbnail, FortyBars) {
  const core::RgbaImage quiet = draw_audio_thumbnail(std::vector<float>(40, 0.0F));
  auto px = [](const core::RgbaImage& img, std::uint32_t x, std::uint32_t y) {
    const std::uint8_t* p = img.pixels.data() + (y * 200 + x) * 4;
    return std::array<std::uint8_t, 4>{p[0], p[1], p[2], p[3]};
  };
  const std::array<std::uint8_t, 4> bar{169, 192, 255, 255};
  const std::array<std::uint8_t, 4> ground{42, 70, 200, 255};
  // Silent peaks still show bars 8 pixels high (rows 96 to 103), 3 wide from column 5i + 1.
  EXPECT_EQ(px(quiet, 1, 96), bar);
  EXPECT_EQ(px(quiet, 3, 103), bar);
  EXPECT_EQ(px(quiet, 1, 95), ground);
  EXPECT_EQ(px(quiet, 0, 100), ground);
  EXPECT_EQ(px(quiet, 4, 100), ground);
  EXPECT_EQ(px(quiet, 196, 100), bar);
  std::vector<float> loud(40, 0.0F);
  loud[0] = 1.0F;
  const core::RgbaImage full = draw_audio_thumbnail(loud);
  EXPECT_EQ(px(full, 1, 20), bar);
  EXPECT_EQ(px(full, 1, 179), bar);
  EXPECT_EQ(px(full, 1, 19), ground);
  EXPECT_EQ(px(full, 1, 180), ground);
}

}  // namespace
}  // namespace velmora::library
