#include <gtest/gtest.h>

#include "gpu_fixture.hpp"
#include "velmora/render/engine_adapter.hpp"

namespace velmora::render {
namespace {

using namespace testing;

TEST(EngineAdapters, ProbeRenderAndExportThroughTheEngineInterfaces) {
  TempDir dir;
  const auto still = dir.path / "still.png";
  ASSERT_TRUE(run("ffmpeg -v error -y -f lavfi -i color=green:s=20x10 -frames:v 1 '" + still.string() + "'"));
  auto services = engine_services();
  auto info = services.probe->probe(still);
  ASSERT_TRUE(info) << info.error().display();
  EXPECT_EQ(info->width, 20u);
  EXPECT_TRUE(info->is_image);

  auto made = services.make_renderer();
  if (!made) GTEST_SKIP() << "no Vulkan device: " << made.error().display();
  auto p = empty_project();
  const auto v = add_track(p, models::TrackKind::Video);
  add_clip(p, v, models::Generator(models::Generator::SolidColor{{0, 255, 0, 255}}), 0, 3);
  auto frame = (*made)->render_frame(p, core::RationalTime(0, {30, 1}), 64, 64, {});
  ASSERT_TRUE(frame) << frame.error().display();
  EXPECT_EQ(frame->width, 64u);
  EXPECT_EQ(frame->height, 36u);
  EXPECT_EQ(frame->pixels[1], 255);

  auto frames = services.exporter->export_project(**made, p, dir.path / "out.mp4");
  ASSERT_TRUE(frames) << frames.error().display();
  EXPECT_EQ(*frames, 3u);
}

}  // namespace
}  // namespace velmora::render
