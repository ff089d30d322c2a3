#include <gtest/gtest.h>

#include <numbers>

#include "project_fixture.hpp"
#include "velmora/render/realize.hpp"
#include "velmora/render/scene.hpp"

namespace velmora::render {
namespace {

using namespace testing;

ResolvedScene resolve(const models::Project& p, std::int64_t tick, core::Rational rate = {30, 1}) {
  auto s = resolve_timeline_at(p, core::RationalTime(tick, rate), LiveOverrides{});
  EXPECT_TRUE(s) << (s ? "" : s.error().display());
  return s ? std::move(*s) : ResolvedScene{};
}

models::Generator solid(std::uint8_t r) { return models::Generator::SolidColor{{r, 0, 0, 255}}; }

TEST(CanvasAspect, FixedAndAutoSizes) {
  auto p = empty_project({30, 1}, models::CanvasAspect::Auto);
  EXPECT_EQ(resolve_canvas_aspect(p), std::make_pair(1920u, 1080u));
  const auto v = add_track(p, models::TrackKind::Video);
  const auto img = add_media(p, "/x.png", 3000, 3000, false, true);
  add_clip(p, v, media_range(img, 0, 1), 0, 10);
  EXPECT_EQ(resolve_canvas_aspect(p), std::make_pair(1920u, 1080u));  // stills do not count
  const auto odd = add_media(p, "/x.mp4", 1919, 1079, true, false);
  add_clip(p, v, media_range(odd, 0, 10), 10, 10);
  EXPECT_EQ(resolve_canvas_aspect(p), std::make_pair(1918u, 1078u));

  const std::pair<models::CanvasAspect, std::pair<std::uint32_t, std::uint32_t>> fixed[] = {
      {models::CanvasAspect::R9x16, {1080, 1920}}, {models::CanvasAspect::R4x5, {1080, 1350}},
      {models::CanvasAspect::R21x9, {2520, 1080}}, {models::CanvasAspect::R1x1, {1080, 1080}}};
  for (const auto& [aspect, size] : fixed) {
    p.timeline.canvas.aspect = aspect;
    EXPECT_EQ(resolve_canvas_aspect(p), size);
  }
}

TEST(Resolve, TracksContributeInDisplayOrder) {
  auto p = empty_project();
  const auto a = add_track(p, models::TrackKind::Video);
  const auto b = add_track(p, models::TrackKind::Sticker);
  const auto audio = add_track(p, models::TrackKind::Audio);
  const auto off = add_track(p, models::TrackKind::Video);
  p.timeline.tracks.at(off).enabled = false;
  p.timeline.tracks.at(a).muted = true;  // muted still draws
  add_clip(p, a, solid(1), 0, 30);
  add_clip(p, b, solid(2), 0, 30);
  add_clip(p, audio, solid(3), 0, 30);
  add_clip(p, off, solid(4), 0, 30);
  const auto s = resolve(p, 5);
  ASSERT_EQ(s.layers.size(), 2u);
  EXPECT_EQ(std::get<SolidColorContent>(s.layers[0].content).rgba[0], 1);
  EXPECT_EQ(std::get<SolidColorContent>(s.layers[1].content).rgba[0], 2);
  EXPECT_TRUE(resolve(p, 30).layers.empty());  // end is exclusive
}

TEST(Resolve, TransitionWindowAroundTheJunction) {
  auto p = empty_project();
  const auto v = add_track(p, models::TrackKind::Video);
  const auto m = add_media(p, "/v.mp4", 1920, 1080, false, false);
  auto& left = add_clip(p, v, media_range(m, 0, 100), 0, 100);
  auto& right = add_clip(p, v, media_range(m, 200, 100), 100, 100);
  p.timeline.tracks.at(v).transitions.push_back({left.id, right.id, "crossfade", 10});
  struct Case {
    std::int64_t t;
    bool blend;
    float progress;
    std::int64_t to_source;
  };
  for (const Case c : {Case{94, false, 0, 0}, Case{95, true, 0.0f, 200}, Case{104, true, 0.9f, 204},
                       Case{105, false, 0, 0}}) {
    SCOPED_TRACE(c.t);
    const auto s = resolve(p, c.t);
    ASSERT_EQ(s.layers.size(), 1u);
    const auto* blend = std::get_if<TransitionBlendContent>(&s.layers[0].content);
    ASSERT_EQ(blend != nullptr, c.blend);
    if (!blend) continue;
    EXPECT_FLOAT_EQ(blend->progress, c.progress);
    EXPECT_EQ(std::get<MediaVideoContent>(blend->to->content).time.value, c.to_source);
    EXPECT_EQ(std::get<MediaVideoContent>(blend->from->content).time.value, std::min<std::int64_t>(c.t, 99));
    EXPECT_FALSE(s.layers[0].clip.has_value());
  }
  right.timeline.start.value = 101;  // no longer touching: no transition
  EXPECT_FALSE(std::holds_alternative<TransitionBlendContent>(resolve(p, 99).layers.at(0).content));
  p.timeline.tracks.at(v).transitions[0].right = models::ClipId(999999);
  auto failed = resolve_timeline_at(p, core::RationalTime(99, {30, 1}), {});
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().display(), "model error: " + models::ModelError(models::ModelError::ClipNotFound{models::ClipId(999999)}).display());
}

TEST(Resolve, PlacementCropAndSizes) {
  auto p = empty_project();
  const auto v = add_track(p, models::TrackKind::Video);
  const auto m = add_media(p, "/v.mp4", 960, 960, false, false);
  auto& clip = add_clip(p, v, media_range(m, 0, 30), 0, 30);
  clip.crop = {0.1f, 0.0f, 0.8f, 1.0f};
  clip.flip_h = true;
  clip.transform.opacity = models::Param<float>::keyframed({{0, 1.4f, {}}, {10, 0.4f, {}}});
  auto s = resolve(p, 5);
  ASSERT_EQ(s.layers.size(), 1u);
  const auto& l = s.layers[0];
  EXPECT_FLOAT_EQ(l.uv_rect[0], 0.9f);
  EXPECT_FLOAT_EQ(l.uv_rect[2], 0.1f);
  EXPECT_FLOAT_EQ(l.opacity, 0.9f);
  EXPECT_FLOAT_EQ(std::get<PixelsSize>(l.size).width, 1080.0f);  // contain fit on 1920 × 1080
  EXPECT_FLOAT_EQ(l.position[0], 960.0f);
  EXPECT_FLOAT_EQ(resolve(p, 0).layers[0].opacity, 1.0f);  // 1.4 clamped

  // 61 frames at 60/1 is tick 31 at 30/1 (30.5 away from zero).
  EXPECT_TRUE(resolve(p, 61, {60, 1}).layers.empty());  // tick 31 is past the 30-tick clip
  clip.timeline.duration.value = 40;
  clip.content.media()->source.duration.value = 40;
  EXPECT_EQ(std::get<MediaVideoContent>(resolve(p, 61, {60, 1}).layers.at(0).content).time.value, 31);
}

TEST(Resolve, GeneratedContent) {
  auto p = empty_project();
  const auto t = add_track(p, models::TrackKind::Text);
  models::Generator::Text blank{"   ", {}};
  add_clip(p, t, models::Generator(blank), 0, 10);
  models::Generator::Text text{"hi", {}};
  text.style.case_ = models::TextCase::Upper;
  add_clip(p, t, models::Generator(text), 10, 10);
  EXPECT_TRUE(resolve(p, 0).layers.empty());
  const auto s = resolve(p, 10);
  ASSERT_EQ(s.layers.size(), 1u);
  const auto& tc = std::get<TextContent>(s.layers[0].content);
  EXPECT_EQ(tc.text, "HI");
  EXPECT_EQ(tc.style.family.kind, compositor::FontFamily::Kind::SansSerif);

  auto q = empty_project();
  const auto st = add_track(q, models::TrackKind::Sticker);
  models::Generator::Shape rect;
  rect.width = models::Param<float>::constant(200.0f);
  rect.height = models::Param<float>::constant(100.0f);
  add_clip(q, st, models::Generator(rect), 0, 10);
  rect.stroke = models::ShapeStroke{models::Param<models::Rgba>::constant({0, 0, 0, 255}), models::Param<float>::constant(4.0f)};
  add_clip(q, st, models::Generator(rect), 10, 10);
  const auto plain = resolve(q, 0).layers.at(0);
  EXPECT_TRUE(std::holds_alternative<SolidColorContent>(plain.content));
  EXPECT_FLOAT_EQ(std::get<PixelsSize>(plain.size).width, 200.0f);
  const auto stroked = resolve(q, 10).layers.at(0);
  EXPECT_FLOAT_EQ(std::get<SdfShapeContent>(stroked.content).edge_margin, 4.0f);
  EXPECT_FLOAT_EQ(std::get<PixelsSize>(stroked.size).width, 208.0f);

  // An effect clip with nothing to apply draws nothing; with an effect it is a canvas pass.
  const auto fx = add_track(q, models::TrackKind::Effect);
  auto& e = add_clip(q, fx, models::Generator(models::Generator::Effect{}), 0, 30);
  EXPECT_EQ(resolve(q, 0).layers.size(), 1u);
  e.effects.push_back({"gaussian_blur", {}});
  e.effects.push_back({"no_such_effect", {}});
  const auto s2 = resolve(q, 0);
  ASSERT_EQ(s2.layers.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<AdjustmentContent>(s2.layers[1].content));
  ASSERT_EQ(s2.layers[1].effects.size(), 1u);
  EXPECT_EQ(s2.layers[1].effects[0].params, std::vector<float>{4.0f});
}

TEST(SceneFitting, DownscaleAndLetterbox) {
  ResolvedScene s;
  s.width = 1920;
  s.height = 1080;
  ResolvedLayer l;
  l.position = {960.0f, 540.0f};
  l.size = PixelsSize{400.0f, 200.0f};
  s.layers.push_back(l);
  auto d = s;
  scene_downscale_to_fit(d, 960, 960);
  EXPECT_EQ(d.width, 960u);
  EXPECT_EQ(d.height, 540u);
  EXPECT_FLOAT_EQ(std::get<PixelsSize>(d.layers[0].size).width, 200.0f);
  auto same = s;
  scene_downscale_to_fit(same, 0, 0);
  EXPECT_EQ(same.width, 1920u);

  ResolvedScene portrait;
  portrait.width = 1080;
  portrait.height = 1920;
  ResolvedLayer origin;
  origin.position = {0.0f, 0.0f};
  portrait.layers.push_back(origin);
  scene_letterbox_to(portrait, 1920, 1080);
  EXPECT_EQ(portrait.width, 1920u);
  EXPECT_FLOAT_EQ(portrait.layers[0].position[0], 656.25f);
}

TEST(EffectLayouts, OnlyKnownEffectsReachTheCompositor) {
  const std::vector<ResolvedEffect> effects = {{"sharpen", {0.5f}}, {"gaussian_blur", {6.0f}}, {"made_up", {1.0f}},
                                               {"vignette", {0.3f}}, {"vignette", {0.2f}}};
  const auto out = collect_compositor_effects(effects);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[1].first, "gaussian_blur");
  EXPECT_EQ(out[3].second, std::vector<float>{0.2f});
}

TEST(LayerCentre, AnchorOffsetTurnsWithTheLayer) {
  ResolvedLayer l;
  l.position = {100.0f, 100.0f};
  EXPECT_EQ(layer_centre(l, 50.0f, 20.0f), (std::array<float, 2>{100.0f, 100.0f}));
  l.anchor = {0.0f, 0.5f};
  l.rotation = std::numbers::pi_v<float> / 2.0f;
  const auto c = layer_centre(l, 50.0f, 20.0f);
  EXPECT_NEAR(c[0], 100.0f, 1e-4);
  EXPECT_NEAR(c[1], 125.0f, 1e-4);
}

}  // namespace
}  // namespace velmora::render
