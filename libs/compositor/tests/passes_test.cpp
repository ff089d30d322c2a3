// Effects, transitions, canvas grades and LUTs through the offscreen textures, against the CPU
// reference; LUT texture caching; abandoned and timed-out frames.

#include "gpu_fixture.hpp"
#include "uniforms.hpp"
#include "velmora/compositor/effects.hpp"

namespace velmora::compositor {
namespace {

using testing::GpuTest;
using testing::images_near;
using testing::make_bitmap;
using ref::Texture;
using ref::V2;
using ref::V4;

constexpr std::uint32_t kW = 32;
constexpr std::uint32_t kH = 24;
const FrameCanvas kCanvas{kW, kH, {40, 60, 80, 255}};

Texture background() {
  Texture t(kW, kH, {40.0f / 255.0f, 60.0f / 255.0f, 80.0f / 255.0f, 1.0f});
  t.quantize();
  return t;
}

const core::RgbaImage& picture() {
  static const auto bmp = make_bitmap(20, 14, [](std::uint32_t x, std::uint32_t y) {
    return Rgba8{static_cast<std::uint8_t>(12 * x), static_cast<std::uint8_t>(255 - 18 * y),
                 static_cast<std::uint8_t>((x * y * 7) % 256), static_cast<std::uint8_t>(y < 2 ? 128 : 255)};
  });
  return bmp;
}

CompositorLayer picture_layer(float cx = 14.0f, float cy = 11.0f) {
  CompositorLayer l;
  l.content = BitmapContent{&picture()};
  l.centre = {cx, cy};
  l.size = {20.0f, 14.0f};
  return l;
}

// The layer alone on a transparent offscreen texture, as the base pass draws it.
Texture layer_alone(const CompositorLayer& l) {
  Texture t(kW, kH);
  const Texture tex = ref::premultiplied(picture());
  const auto g = detail::pack_grade(l.grade);
  ref::draw_quad(t, l, l.rotation, [&](V2 uv, V2) {
    const V4 s = tex.sample(uv[0], uv[1]);
    const float a = s[3] * l.opacity;
    if (a <= 0.0f) return V4{0, 0, 0, 0};
    const auto gr = ref::grade({s[0] / s[3], s[1] / s[3], s[2] / s[3]}, g.adj0, g.adj1);
    return V4{gr[0] * a, gr[1] * a, gr[2] * a, a};
  }, ref::Blend::Premultiplied);
  return t;
}

Texture run_chain(Texture t, const std::vector<EffectRef>& effects) {
  for (const auto& e : effects) {
    if (e.values.empty()) continue;
    const float v = e.values.front();
    if (e.id == "gaussian_blur" && !(v <= 0.0f)) {
      t = ref::blur(ref::blur(t, v, true), v, false);
    } else if (e.id == "vignette" && !(v <= 0.0f)) {
      t = ref::vignette(t, v);
    } else if (e.id == "pixelate" && !(v <= 1.0f)) {
      t = ref::pixelate(t, v);
    }
  }
  return t;
}

CubeLut inverting_lut() {
  CubeLut lut;
  lut.size = 3;
  for (std::uint32_t b = 0; b < 3; ++b) {
    for (std::uint32_t g = 0; g < 3; ++g) {
      for (std::uint32_t r = 0; r < 3; ++r) {
        lut.data.push_back(1.0f - static_cast<float>(r) / 2.0f);
        lut.data.push_back(static_cast<float>(g) / 2.0f * 0.8f);
        lut.data.push_back(static_cast<float>(b * b) / 4.0f);
      }
    }
  }
  return lut;
}

TEST_F(GpuTest, LayerEffectChainsMatchTheReference) {
  const std::vector<std::vector<EffectRef>> chains = {
      {{"gaussian_blur", {3.0f}}},
      {{"vignette", {0.8f}}},
      {{"pixelate", {4.0f}}},
      {{"vignette", {0.5f}}, {"gaussian_blur", {2.5f}}, {"pixelate", {3.0f}}},
      {{"gaussian_blur", {40.0f}}},  // clamped to 16 taps each side
      {{"sharpen", {1.0f}}, {"gaussian_blur", {0.5f}}},  // one-sample blur: unchanged, two passes
  };
  for (const auto& chain : chains) {
    auto l = picture_layer();
    l.effects = chain;
    const auto sink = render(kCanvas, {LayerPass{l}});
    Texture want = background();
    ref::blit_over(want, run_chain(layer_alone(l), chain));
    EXPECT_TRUE(images_near(sink, want)) << chain.front().id << " chain of " << chain.size();
  }
}

TEST_F(GpuTest, EffectsWithoutPassesDrawStraightOntoTheCanvas) {
  auto plain = picture_layer();
  auto idle = picture_layer();
  idle.effects = {{"sharpen", {1.0f}}, {"glitch", {}}, {"pixelate", {1.0f}}, {"vignette", {0.0f}}};
  EXPECT_EQ(render(kCanvas, {LayerPass{plain}}).bytes, render(kCanvas, {LayerPass{idle}}).bytes);
}

TEST_F(GpuTest, TransitionsBlendTheTwoSides) {
  auto from = picture_layer(12.0f, 10.0f);
  auto to = picture_layer(18.0f, 13.0f);
  to.grade = ClipGrade{0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f};
  to.effects = {{"gaussian_blur", {4.0f}}};  // a side's effects are not applied
  const std::pair<const char*, float> cases[] = {{"crossfade", 0.25f}, {"slide_up", 0.6f}, {"wipe_left", 0.5f},
                                                 {"wipe_left", 0.0f}};
  for (const auto& [id, t] : cases) {
    const auto sink = render(kCanvas, {TransitionPass{from, to, id, t}});
    const Texture a = layer_alone(from);
    const Texture b = layer_alone(to);
    Texture want = background();
    ref::blit_over(want, std::string_view(id) == "wipe_left" ? ref::wipe(a, b, t) : ref::crossfade(a, b, t));
    EXPECT_TRUE(images_near(sink, want)) << id << " at " << t;
  }
}

TEST_F(GpuTest, CanvasGradeAppliesToEverythingBelowIt) {
  const auto below = picture_layer();
  auto above = picture_layer(22.0f, 16.0f);
  const ClipGrade grade{0.1f, 0.3f, -0.4f, 0.2f, -0.3f, 0.1f};
  const auto sink = render(kCanvas, {LayerPass{below}, CanvasGradePass{grade, {{"vignette", {0.6f}}}, std::nullopt},
                                     LayerPass{above}});
  Texture want = background();
  ref::blit_over(want, layer_alone(below));
  want = ref::canvas_grade(ref::vignette(want, 0.6f), grade);
  ref::blit_over(want, layer_alone(above));
  EXPECT_TRUE(images_near(sink, want));

  // Contrast -1 alone turns every opaque pixel mid grey; an empty grade pass changes nothing.
  const auto grey = render(kCanvas, {LayerPass{below}, CanvasGradePass{ClipGrade{0, -1.0f, 0, 0, 0, 0}, {}, {}}});
  for (std::size_t i = 0; i < grey.bytes.size(); i += 4) {
    ASSERT_NEAR(grey.bytes[i], 128, 1);
    ASSERT_EQ(grey.bytes[i + 3], 255);
  }
  EXPECT_EQ(render(kCanvas, {LayerPass{below}, CanvasGradePass{}}).bytes, render(kCanvas, {LayerPass{below}}).bytes);
}

TEST_F(GpuTest, LutsApplyOnLayersAndTheCanvas) {
  const CubeLut table = inverting_lut();
  auto l = picture_layer();
  l.effects = {{"pixelate", {2.0f}}};
  l.lut = LutRef{"/luts/invert.cube", &table, 0.7f};
  const auto sink = render(kCanvas, {LayerPass{l}});
  Texture want = background();
  ref::blit_over(want, ref::lut(ref::pixelate(layer_alone(l), 2.0f), table, 0.7f));
  EXPECT_TRUE(images_near(sink, want));

  const auto canvas_lut = render(kCanvas, {LayerPass{picture_layer()},
                                           CanvasGradePass{std::nullopt, {}, LutRef{"/luts/invert.cube", &table, 1.0f}}});
  Texture want2 = background();
  ref::blit_over(want2, layer_alone(picture_layer()));
  EXPECT_TRUE(images_near(canvas_lut, ref::lut(want2, table, 1.0f)));

  // A table that cannot be a texture (its data does not match its size) is drawn as no LUT.
  CubeLut broken;
  broken.size = 3;
  auto with_broken = picture_layer();
  with_broken.lut = LutRef{"/luts/broken.cube", &broken, 1.0f};
  EXPECT_EQ(render(kCanvas, {LayerPass{with_broken}}).bytes, render(kCanvas, {LayerPass{picture_layer()}}).bytes);

  // Intensity 0 gives the input back.
  l.effects.clear();
  l.lut->intensity = 0.0f;
  auto none = picture_layer();
  EXPECT_TRUE(images_near(render(kCanvas, {LayerPass{l}}), Texture::from_bytes(kW, kH, render(kCanvas, {LayerPass{none}}).bytes), 1));
}

TEST_F(GpuTest, AFrameUsingMoreLutsThanTheCacheHoldsKeepsThemAll) {
  // 40 distinct paths in one frame: every pass still finds its texture; the bound is applied
  // when the next frame brings new tables.
  Compositor fresh = compositor_build_pipelines(context());
  std::vector<CubeLut> tables(40, inverting_lut());
  std::vector<std::string> paths;
  std::vector<CompositorPass> passes;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    tables[i].data[0] = static_cast<float>(i) / 40.0f;  // each table differs
    paths.push_back("/luts/" + std::to_string(i) + ".cube");
  }
  for (std::size_t i = 0; i < tables.size(); ++i) {
    auto l = picture_layer(static_cast<float>(10 + i % 12), 12.0f);
    l.opacity = 0.1f;
    l.lut = LutRef{paths[i], &tables[i], 1.0f};
    passes.push_back(LayerPass{l});
  }
  core::RgbaFrameSink sink;
  ASSERT_TRUE(compositor_render_frame(fresh, context(), kCanvas, passes, sink));
  EXPECT_EQ(fresh.lut_cache_size(), 40u);
  std::vector<CompositorPass> one{LayerPass{picture_layer()}};
  std::get<LayerPass>(one[0]).layer.lut = LutRef{"/luts/new.cube", &tables[0], 1.0f};
  ASSERT_TRUE(compositor_render_frame(fresh, context(), kCanvas, one, sink));
  EXPECT_EQ(fresh.lut_cache_size(), 1u);
  // Up to the bound, paths accumulate.
  for (std::size_t i = 0; i < 31; ++i) {
    std::get<LayerPass>(one[0]).layer.lut = LutRef{paths[i], &tables[i], 1.0f};
    ASSERT_TRUE(compositor_render_frame(fresh, context(), kCanvas, one, sink));
  }
  EXPECT_EQ(fresh.lut_cache_size(), 32u);
  std::get<LayerPass>(one[0]).layer.lut = LutRef{paths[35], &tables[35], 1.0f};
  ASSERT_TRUE(compositor_render_frame(fresh, context(), kCanvas, one, sink));
  EXPECT_EQ(fresh.lut_cache_size(), 1u);
}

TEST_F(GpuTest, AFailingLayerLeavesTheSinkAndTheNextFrameIntact) {
  const CubeLut table = inverting_lut();
  core::RgbaImage short_bmp;
  short_bmp.width = 2;
  short_bmp.height = 2;
  short_bmp.pixels.assign(15, 255);
  auto good = picture_layer();
  good.lut = LutRef{"/luts/fresh-in-failing-frame.cube", &table, 1.0f};
  auto bad = picture_layer();
  bad.content = BitmapContent{&short_bmp};
  core::RgbaFrameSink sink;
  sink.allocate(1, 1);
  auto r = try_render(kCanvas, {LayerPass{good}, LayerPass{bad}, LayerPass{good}}, sink);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().display(), "malformed frame: rgba bitmap: 15 bytes < 2\u00d72\u00d74");
  EXPECT_EQ(sink.width, 1u);
  // The same LUT, whose upload never ran, is uploaded again and applied.
  const auto next = render(kCanvas, {LayerPass{good}});
  Texture want = background();
  ref::blit_over(want, ref::lut(layer_alone(good), table, 1.0f));
  EXPECT_TRUE(images_near(next, want));
}

TEST_F(GpuTest, BitmapErrorTexts) {
  core::RgbaImage empty;
  empty.width = 0;
  empty.height = 7;
  core::RgbaImage exact = make_bitmap(3, 2, [](std::uint32_t, std::uint32_t) { return Rgba8{1, 2, 3, 4}; });
  core::RgbaImage one_short = exact;
  one_short.pixels.pop_back();
  const std::pair<const core::RgbaImage*, const char*> cases[] = {
      {&empty, "malformed frame: rgba bitmap is 0x7"},
      {&one_short, "malformed frame: rgba bitmap: 23 bytes < 3\u00d72\u00d74"},
      {&exact, nullptr},
  };
  for (const auto& [img, text] : cases) {
    auto l = picture_layer();
    l.content = BitmapContent{img};
    core::RgbaFrameSink sink;
    auto r = try_render(kCanvas, {LayerPass{l}}, sink);
    if (text == nullptr) {
      EXPECT_TRUE(r);
    } else {
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error().display(), text);
    }
  }
}

TEST_F(GpuTest, CanvasSizeChangesRebuildTheTargets) {
  core::RgbaFrameSink sink;
  ASSERT_TRUE(try_render({64, 8, {1, 2, 3, 255}}, {}, sink));
  EXPECT_EQ(compositor().readback_row_pitch(), 256u);
  ASSERT_TRUE(try_render({65, 8, {1, 2, 3, 255}}, {LayerPass{picture_layer()}}, sink));
  EXPECT_EQ(compositor().readback_row_pitch(), 512u);
  EXPECT_EQ(sink.bytes.size(), 65u * 8 * 4);
}

TEST_F(GpuTest, AReadbackThatTimesOutFailsAndTheNextFrameRecovers) {
  Compositor fresh = compositor_build_pipelines(context());
  // A frame heavy enough that it cannot be finished the instant it is submitted.
  std::vector<CompositorPass> heavy;
  auto big = picture_layer(512.0f, 512.0f);
  big.size = {1024.0f, 1024.0f};
  big.effects = {{"gaussian_blur", {16.0f}}, {"gaussian_blur", {16.0f}}, {"vignette", {0.5f}}};
  heavy.push_back(LayerPass{big});
  heavy.push_back(TransitionPass{big, big, "crossfade", 0.5f});
  const FrameCanvas canvas{1024, 1024, {0, 0, 0, 255}};
  fresh.set_gpu_wait_timeout(std::chrono::nanoseconds(0));
  core::RgbaFrameSink sink;
  auto r = compositor_render_frame(fresh, context(), canvas, heavy, sink);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().display(), "GPU buffer map failed");
  EXPECT_FALSE(fresh.has_canvas_target());
  EXPECT_EQ(sink.width, 0u);
  fresh.set_gpu_wait_timeout(kDefaultGpuWaitTimeout);
  const FrameCanvas small{kW, kH, kCanvas.background};
  ASSERT_TRUE(compositor_render_frame(fresh, context(), small, {}, sink));
  EXPECT_TRUE(images_near(sink, background(), 0));
}

TEST(EffectChain, PlansPassesOverTheThreeOffscreenTextures) {
  using O = Offscreen;
  using S = EffectShader;
  struct Case {
    const char* name;
    std::vector<EffectRef> effects;
    std::vector<std::tuple<S, O, O>> steps;
    O result;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"vignette then blur", {{"vignette", {0.5f}}, {"gaussian_blur", {4.0f}}},
       {{S::Vignette, O::A, O::B}, {S::BlurH, O::B, O::A}, {S::BlurV, O::A, O::C}}, O::C},
      {"blur then pixelate", {{"gaussian_blur", {4.0f}}, {"pixelate", {8.0f}}},
       {{S::BlurH, O::A, O::B}, {S::BlurV, O::B, O::C}, {S::Pixelate, O::C, O::A}}, O::A},
      {"singles alternate b, a", {{"vignette", {1.0f}}, {"pixelate", {2.0f}}, {"vignette", {1.0f}}},
       {{S::Vignette, O::A, O::B}, {S::Pixelate, O::B, O::A}, {S::Vignette, O::A, O::B}}, O::B},
      {"after a blur a, c", {{"gaussian_blur", {1.0f}}, {"vignette", {1.0f}}, {"vignette", {1.0f}}},
       {{S::BlurH, O::A, O::B}, {S::BlurV, O::B, O::C}, {S::Vignette, O::C, O::A}, {S::Vignette, O::A, O::C}}, O::C},
      {"thresholds", {{"pixelate", {1.0f}}, {"vignette", {0.0f}}, {"gaussian_blur", {-1.0f}}, {"vignette", {}}}, {}, O::A},
      {"nan produces a pass", {{"vignette", {nan}}}, {{S::Vignette, O::A, O::B}}, O::B},
      {"no-pass ids", {{"sharpen", {1}}, {"glitch", {1}}, {"chromatic_aberration", {1}}, {"grain", {1}},
                       {"glow", {1}}, {"zoom_blur", {1}}, {"mirror", {1}}}, {}, O::A},
  };
  for (const auto& c : cases) {
    const auto plan = plan_effect_chain(c.effects, O::A);
    std::vector<std::tuple<S, O, O>> got;
    for (const auto& s : plan.steps) got.emplace_back(s.shader, s.input, s.output);
    EXPECT_EQ(got, c.steps) << c.name;
    EXPECT_EQ(plan.result, c.result) << c.name;
    EXPECT_EQ(effect_chain_has_work(c.effects), !c.steps.empty()) << c.name;
  }
  EXPECT_TRUE(effect_has_no_pass("sharpen"));
  EXPECT_FALSE(effect_has_no_pass("gaussian_blur"));
}

}  // namespace
}  // namespace velmora::compositor
