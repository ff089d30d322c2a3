// The assistant's pictures from the real renderer (skipped without a Vulkan device): sizes,
// still-image timing, audio-only refusals, the contact sheet and names in errors.

#include "velmora/agent/vision.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "velmora/test_support/files.hpp"
#include "velmora/engine/engine.hpp"
#include "velmora/render/png.hpp"

namespace velmora::agent {
namespace {

bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

struct VisionRig {
  test_support::TempDir dir;
  VisionState state;
  bool gpu = false;
  std::filesystem::path still;
  std::filesystem::path sound;

  VisionRig() {
    auto r = render::renderer_new();
    gpu = r.has_value();
    if (gpu) state.renderer.emplace(std::move(*r));
    core::RgbaImage image = core::rgba_image_zeroed(32, 18);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
      image.pixels[i] = 200;
      image.pixels[i + 3] = 255;
    }
    still = dir.path() / "red.png";
    const auto png = render::encode_rgba_png(image);
    test_support::write_file(still, std::string(png->begin(), png->end()));
    sound = dir.path() / "tone.wav";
    (void)run("ffmpeg -v error -y -f lavfi -i sine=duration=1 '" + sound.string() + "'");
  }
};

TEST(Vision, FrameIndexRules) {
  EXPECT_EQ(*frame_index_at_seconds(1000, 1, 5000, 2.5), 2500);
  EXPECT_EQ(*frame_index_at_seconds(30, 1, 90, 100), 89);
  EXPECT_EQ(*frame_index_at_seconds(30, 1, 0, 5), 0);
  EXPECT_EQ(*frame_index_at_seconds(30, 1, 90, 1e308), 89);  // t × rate overflows
  EXPECT_EQ(frame_index_at_seconds(30, 1, 90, 1e308 * 10).error(), "frame time must be a finite number");
  EXPECT_EQ(frame_index_at_seconds(30, 1, 90, -1).error(), "frame time must not be negative (got -1s)");
  EXPECT_EQ(frame_index_at_seconds(0, 1, 90, 1).error(), "frame rate must be positive (got 0/1)");
  EXPECT_EQ(asset_display_name("/a/b/\x01x.mp4"), "\xEF\xBF\xBDx.mp4");
  EXPECT_EQ(asset_display_name("/"), "asset");
  EXPECT_EQ(redact_media_path_in_error("/home/me/private/clip.mp4", "cannot open /home/me/private/clip.mp4: gone"),
            "cannot open clip.mp4: gone");
}

TEST(Vision, AssetFramesAndRefusals) {
  VisionRig rig;
  if (!rig.gpu) GTEST_SKIP() << "no Vulkan device";
  auto frame = vision_asset_frame(rig.state, rig.still, 10, 2000, 2.5);
  ASSERT_TRUE(frame.has_value()) << frame.error();
  EXPECT_EQ(frame->width, 64u);
  EXPECT_EQ(frame->height, 768u);
  EXPECT_EQ(frame->image.label, "red.png at 2.50s");
  EXPECT_EQ(vision_asset_frame(rig.state, rig.still, 0, 10, 0).error(),
            "vision frame width and height must be greater than zero (got 0x10)");
  auto audio = vision_asset_frame(rig.state, rig.sound, 64, 64, 0);
  ASSERT_FALSE(audio.has_value());
  EXPECT_EQ(audio.error(), "asset tone.wav is audio-only; choose a video or still image");
  auto missing = vision_asset_frame(rig.state, rig.dir.path() / "gone.mp4", 64, 64, 0);
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().rfind("could not inspect asset gone.mp4: ", 0), 0u);
  EXPECT_EQ(missing.error().find(rig.dir.path().string()), std::string::npos) << missing.error();
}

TEST(Vision, ProjectFramesAndSheet) {
  VisionRig rig;
  if (!rig.gpu) GTEST_SKIP() << "no Vulkan device";
  models::Project p = engine::project_new("Vision", 30, 1);
  auto frame = vision_project_frame(rig.state, p, 200, 100, 3, "project preview");
  ASSERT_TRUE(frame.has_value()) << frame.error();
  EXPECT_EQ(frame->image.label, "project preview at 0.00s");
  EXPECT_LE(frame->width, 200u);
  EXPECT_EQ(vision_project_frame(rig.state, p, 200, 100, -1, "x").error(), "frame time must not be negative (got -1s)");

  std::vector<models::MediaSource> items(13);
  EXPECT_EQ(vision_pool_sheet(rig.state, items, 1, 2, 1024).error(), "media-pool sheet accepts at most 12 visual items");
  auto empty = vision_pool_sheet(rig.state, {}, 1, 1, 100);
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->canvas.width, 320u);
  models::MediaSource red;
  red.id = models::MediaId(5);
  red.path = rig.still;
  red.width = 32;
  red.height = 18;
  red.is_image = true;
  models::MediaSource gone = red;
  gone.id = models::MediaId(6);
  gone.path = rig.dir.path() / "gone.png";
  auto sheet = vision_pool_sheet(rig.state, {red, gone}, 1, 1, 1024);
  ASSERT_TRUE(sheet.has_value()) << sheet.error();
  EXPECT_EQ(sheet->canvas.width, 1024u);
  EXPECT_EQ(sheet->canvas.height, 36u + 1 * (9u * 244 / 16 + 36));
  ASSERT_EQ(sheet->unavailable.size(), 1u);
  EXPECT_EQ(sheet->unavailable[0].second, models::MediaId(6));
  // The red tile is pictured: its middle is red.
  const std::size_t at = (std::size_t{32 + 60} * 1024 + 12 + 120) * 4;
  EXPECT_GT(sheet->canvas.pixels[at], 150);
}

}  // namespace
}  // namespace velmora::agent
