// Which resolved scenes are plain frames: one opaque, untouched video covering the canvas on
// top of whatever it hides. Resolving reads no file, so the media here need not exist.

#include <gtest/gtest.h>

#include <functional>

#include "project_fixture.hpp"
#include "velmora/render/direct.hpp"

namespace velmora::render {
namespace {

using namespace testing;

struct Case {
  const char* name;
  std::uint32_t media_width, media_height;
  std::function<void(models::Clip&)> change;  // applied to the top clip
  bool plain;
};

TEST(PlainVideo, OnlyAnOpaqueUntouchedVideoCoveringTheCanvasIsPlain) {
  const auto none = [](models::Clip&) {};
  const Case cases[] = {
      {"native size", 1920, 1080, none, true},
      {"scaled up to cover", 1280, 720, none, true},
      {"pillarboxed", 640, 480, none, false},
      {"half transparent", 1920, 1080, [](models::Clip& c) { c.transform.opacity = models::Param<float>::constant(0.99f); }, false},
      {"enlarged", 1920, 1080, [](models::Clip& c) { c.transform.scale = models::Param<float>::constant(1.01f); }, false},
      {"moved", 1920, 1080, [](models::Clip& c) { c.transform.position = models::Param<models::Vec2>::constant({0.01f, 0.0f}); }, false},
      {"turned", 1920, 1080, [](models::Clip& c) { c.transform.rotation = models::Param<float>::constant(1.0f); }, false},
      {"cropped", 1920, 1080, [](models::Clip& c) { c.crop = models::CropRect{0.1f, 0.0f, 0.8f, 1.0f}; }, false},
      {"mirrored", 1920, 1080, [](models::Clip& c) { c.flip_h = true; }, false},
      {"graded", 1920, 1080, [](models::Clip& c) { c.adjust.brightness = 0.2f; }, false},
      {"with a LUT", 1920, 1080, [](models::Clip& c) { c.lut = models::Lut{"/look.cube", 1.0f}; }, false},
      {"with an effect", 1920, 1080, [](models::Clip& c) { c.effects.push_back({"vignette", {}}); }, false},
      {"masked", 1920, 1080, [](models::Clip& c) { c.mask = models::Mask{}; }, false},
      {"keyed", 1920, 1080, [](models::Clip& c) { c.chroma_key = models::ChromaKey{{0, 255, 0}, 0.5f, 0.0f}; }, false},
      {"fading in", 1920, 1080, [](models::Clip& c) { c.animation_in = models::AnimationRef{"fade_in"}; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = empty_project();
    const auto track = add_track(p, models::TrackKind::Video);
    auto& clip = add_clip(p, track, media_range(add_media(p, "/v.mp4", c.media_width, c.media_height, true, false), 0, 30),
                          0, 30);
    c.change(clip);
    auto scene = resolve_timeline_at(p, core::RationalTime(0, {30, 1}), LiveOverrides{});
    ASSERT_TRUE(scene);
    EXPECT_EQ(plain_video_layer(*scene).has_value(), c.plain);
  }
}

TEST(PlainVideo, TheTopLayerDecidesAndHidesWhatLiesUnder) {
  auto p = empty_project();
  const auto below = add_track(p, models::TrackKind::Video);
  const auto top = add_track(p, models::TrackKind::Video);
  const auto media = add_media(p, "/v.mp4", 1920, 1080, true, false);
  add_clip(p, below, media_range(media, 0, 30), 0, 30);
  add_clip(p, top, media_range(media, 10, 30), 0, 30);
  const auto at = [&](std::int64_t tick) {
    auto scene = resolve_timeline_at(p, core::RationalTime(tick, {30, 1}), LiveOverrides{});
    EXPECT_TRUE(scene);
    return std::move(*scene);
  };
  // The same media under it: the top clip plays from the media's second decoder.
  auto plain = plain_video_layer(at(5));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->layer, 1u);
  EXPECT_EQ(plain->request, (VideoRequest{media, 1, core::RationalTime(15, {30, 1})}));
  // A scene fitted to a preview size rounds the canvas, not the layer: still plain.
  auto fitted = at(5);
  scene_downscale_to_fit(fitted, 853, 853);
  EXPECT_EQ(fitted.width, 853u);
  EXPECT_TRUE(plain_video_layer(fitted));
  // A text above the video needs the compositor.
  const auto titles = add_track(p, models::TrackKind::Text);
  add_clip(p, titles, models::Generator(models::Generator::Text{"Hi", {}}), 0, 30);
  EXPECT_FALSE(plain_video_layer(at(5)));
}

}  // namespace
}  // namespace velmora::render
