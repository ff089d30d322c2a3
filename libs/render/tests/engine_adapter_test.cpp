#include <gtest/gtest.h>

#include "gpu_fixture.hpp"
#include "velmora/render/engine_adapter.hpp"
#include "velmora/test_support/files.hpp"

namespace velmora::render {
namespace {

using namespace testing;

TEST(EngineAdapters, ProbeRenderAndExportThroughTheEngineInterfaces) {
  test_support::TempDir dir;
  const auto still = dir.path() / "still.png";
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

  // Into a sink at the canvas size, and scaled to fit a smaller box.
  core::RgbaFrameSink sink;
  auto drawn = (*made)->render_into_sink(p, core::RationalTime(0, {30, 1}), {}, false, sink);
  ASSERT_TRUE(drawn) << drawn.error().display();
  EXPECT_EQ(sink.bytes.size(), std::size_t{1920} * 1080 * 4);
  EXPECT_EQ(sink.bytes[1], 255);
  drawn = (*made)->render_scaled_into_sink(p, core::RationalTime(0, {30, 1}), 32, 32, {}, false, sink);
  ASSERT_TRUE(drawn) << drawn.error().display();
  EXPECT_EQ(sink.bytes.size(), std::size_t{32} * 18 * 4);

  // The dragged clip is the only layer: it comes back alone with nothing above it.
  const auto clip_id = p.timeline.tracks.at(v).clips.begin()->first;
  auto layers = (*made)->render_gesture_layers(p, core::RationalTime(0, {30, 1}), clip_id, 32, 32);
  ASSERT_TRUE(layers) << layers.error().display();
  ASSERT_TRUE(layers->has_value());
  EXPECT_FALSE((*layers)->above.has_value());

  auto frames = services.exporter->export_project(**made, p, dir.path() / "out.mp4");
  ASSERT_TRUE(frames) << frames.error().display();
  EXPECT_EQ(*frames, 3u);
}

}  // namespace
}  // namespace velmora::render

namespace velmora::render {
namespace {

using namespace testing;

TEST(GestureSprite, SplitsTheSceneAroundTheDraggedClip) {
  VELMORA_RENDERER_OR_SKIP(r);
  auto p = empty_project();
  const auto bottom = add_track(p, models::TrackKind::Video);
  const auto middle = add_track(p, models::TrackKind::Sticker);
  const auto top = add_track(p, models::TrackKind::Sticker);
  add_clip(p, bottom, models::Generator(models::Generator::SolidColor{{255, 0, 0, 255}}), 0, 10);
  auto& dragged = add_clip(p, middle, models::Generator(models::Generator::SolidColor{{0, 0, 255, 128}}), 0, 10);
  dragged.transform.scale = models::Param<float>::constant(0.5f);
  auto& above = add_clip(p, top, models::Generator(models::Generator::SolidColor{{0, 255, 0, 255}}), 0, 10);
  above.transform.scale = models::Param<float>::constant(0.1f);
  const core::RationalTime at(0, {30, 1});

  auto split = render_gesture_sprite(r, p, at, {}, dragged.id, 64, 64);
  ASSERT_TRUE(split) << split.error().display();
  ASSERT_TRUE(split->has_value());
  const auto& g = **split;
  EXPECT_EQ(g.below.width, 64u);
  EXPECT_EQ(g.below.pixels[0], 255);  // the red layer underneath
  // The sprite is drawn at its untransformed placement (scale 1 fills the canvas), straight alpha.
  EXPECT_NEAR(g.sprite.pixels[2], 255, 2);
  EXPECT_NEAR(g.sprite.pixels[3], 128, 2);
  ASSERT_TRUE(g.above.has_value());

  auto top_only = render_gesture_sprite(r, p, at, {}, above.id, 64, 64);
  ASSERT_TRUE(top_only);
  ASSERT_TRUE(top_only->has_value());
  EXPECT_FALSE((*top_only)->above.has_value());

  const auto fx = add_track(p, models::TrackKind::Filter);
  auto& grade = add_clip(p, fx, models::Generator(models::Generator::Filter{}), 0, 10);
  grade.filter = models::Filter{"mono", 1.0f};
  auto under_adjustment = render_gesture_sprite(r, p, at, {}, dragged.id, 64, 64);
  ASSERT_TRUE(under_adjustment);
  EXPECT_FALSE(under_adjustment->has_value());
}

}  // namespace
}  // namespace velmora::render
