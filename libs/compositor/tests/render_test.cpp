// Rendered frames against the CPU reference, the frame render's error paths and its caches.

#include <cmath>
#include <numbers>

#include "gpu_fixture.hpp"
#include "uniforms.hpp"

namespace velmora::compositor {
namespace {

using testing::GpuTest;
using testing::images_near;
using testing::make_bitmap;
using ref::Texture;
using ref::V2;
using ref::V4;

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

V4 unit(Rgba8 c) {
  return {static_cast<float>(c[0]) / 255.0f, static_cast<float>(c[1]) / 255.0f, static_cast<float>(c[2]) / 255.0f,
          static_cast<float>(c[3]) / 255.0f};
}

Texture background(std::uint32_t w, std::uint32_t h, Rgba8 c) {
  V4 v = unit(c);
  for (std::size_t i = 0; i < 3; ++i) v[i] *= v[3];  // the clear colour is stored as given
  v = unit(c);
  Texture t(w, h, v);
  t.quantize();
  return t;
}

CompositorLayer placed(LayerContent content, V2 centre, V2 size) {
  CompositorLayer l;
  l.content = std::move(content);
  l.centre = centre;
  l.size = size;
  return l;
}

// The reference of the rgba pipelines (plain and with effects) for one layer.
ref::Fragment rgba_fragment(const Texture& tex, const CompositorLayer& l) {
  const auto g = detail::pack_grade(l.grade);
  return [&tex, l, g](V2 uv, V2 c) {
    V4 s = tex.sample(uv[0], uv[1]);
    const float op = l.opacity;
    if (!detail::layer_needs_fx(l)) {
      const float a = s[3] * op;
      if (a <= 0.0f) return V4{0, 0, 0, 0};
      const auto gr = ref::grade({s[0] / s[3], s[1] / s[3], s[2] / s[3]}, g.adj0, g.adj1);
      return V4{gr[0] * a, gr[1] * a, gr[2] * a, a};
    }
    if (l.chroma_key) {
      const ref::V3 straight = s[3] > 0.0001f ? ref::V3{s[0] / s[3], s[1] / s[3], s[2] / s[3]} : ref::V3{0, 0, 0};
      const float k = ref::chroma_alpha(straight, l.chroma_key->key, l.chroma_key->strength, l.chroma_key->shadow);
      for (auto& v : s) v *= k;
    }
    if (s[3] > 0.0f) {
      const auto gr = ref::grade({s[0] / s[3], s[1] / s[3], s[2] / s[3]}, g.adj0, g.adj1);
      s = {gr[0] * s[3], gr[1] * s[3], gr[2] * s[3], s[3]};
    }
    if (l.mask) {
      const V2 half{l.size[0] / 2.0f, l.size[1] / 2.0f};
      const float m = ref::mask_alpha({c[0] * 2.0f * half[0], c[1] * 2.0f * half[1]}, half,
                                      static_cast<int>(l.mask->kind), l.mask->feather,
                                      static_cast<float>(l.mask->invert));
      for (auto& v : s) v *= m;
    }
    for (auto& v : s) v *= op;
    return s;
  };
}

TEST(CompositorErrorText, DisplaysAsTabulated) {
  const std::pair<CompositorError, const char*> cases[] = {
      {CompositorError::no_adapter("none"), "no GPU adapter available: none"},
      {CompositorError::request_device("refused"), "failed to request GPU device: refused"},
      {CompositorError::invalid_canvas(0, 1080), "invalid canvas dimensions: 0x1080"},
      {CompositorError::unsupported_frame("x"), "unsupported frame format: x"},
      {CompositorError::malformed_frame("y"), "malformed frame: y"},
      {CompositorError::buffer_map(), "GPU buffer map failed"},
  };
  for (const auto& [e, text] : cases) EXPECT_EQ(e.display(), text);
}

TEST(Readback, RowsArePaddedToTwoHundredFiftySixBytes) {
  EXPECT_EQ(readback_padded_row(1), 256u);
  EXPECT_EQ(readback_padded_row(64), 256u);
  EXPECT_EQ(readback_padded_row(1920), 7680u);
  EXPECT_EQ(readback_padded_row(1921), 7936u);
}

TEST_F(GpuTest, EmptyPassListIsTheBackground) {
  const FrameCanvas canvas{5, 3, {10, 200, 30, 255}};
  const auto sink = render(canvas, {});
  EXPECT_TRUE(images_near(sink, background(5, 3, canvas.background), 0));
  EXPECT_TRUE(compositor().has_canvas_target());
  EXPECT_EQ(compositor().readback_row_pitch(), 256u);
  EXPECT_FALSE(compositor().has_zero_copy_importer());
}

TEST_F(GpuTest, InvalidCanvasLeavesTheSinkAlone) {
  core::RgbaFrameSink sink;
  auto r = try_render({0, 1080, {0, 0, 0, 255}}, {}, sink);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().display(), "invalid canvas dimensions: 0x1080");
  EXPECT_EQ(sink.width, 0u);
}

TEST_F(GpuTest, ReadbackRepacksPaddedRowsOfAnOddWidth) {
  // 1921 wide: padded rows of 7936 bytes; every pixel distinct so any row shift shows.
  const auto bmp = make_bitmap(1921, 3, [](std::uint32_t x, std::uint32_t y) {
    return Rgba8{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x >> 8), static_cast<std::uint8_t>(y * 80), 255};
  });
  const auto sink = render({1921, 3, {0, 0, 0, 255}},
                           {LayerPass{placed(BitmapContent{&bmp}, {960.5f, 1.5f}, {1921.0f, 3.0f})}});
  EXPECT_EQ(compositor().readback_row_pitch(), 7936u);
  EXPECT_EQ(sink.bytes, bmp.pixels);
}

TEST_F(GpuTest, SolidLayersBlendStraightAlphaWithOpacityAndGrade) {
  const FrameCanvas canvas{16, 12, {20, 40, 60, 255}};
  auto a = placed(SolidContent{{200, 100, 50, 255}}, {6.0f, 5.0f}, {8.0f, 6.0f});
  auto b = placed(SolidContent{{0, 128, 255, 128}}, {10.0f, 7.0f}, {8.0f, 6.0f});
  b.opacity = 0.75f;
  b.grade = ClipGrade{0.2f, 0.1f, -0.3f, 0.1f, 0.2f, -0.1f};
  // A quarter turn swaps the quad's width and height on screen.
  auto c = placed(SolidContent{{255, 255, 255, 255}}, {13.0f, 6.0f}, {8.0f, 2.0f});
  c.rotation = kHalfPi;
  const auto sink = render(canvas, {LayerPass{a}, LayerPass{b}, LayerPass{c}});
  Texture want = background(16, 12, canvas.background);
  for (const auto* l : {&a, &b, &c}) {
    const auto& s = std::get<SolidContent>(l->content);
    const auto g = detail::pack_grade(l->grade);
    ref::draw_quad(want, *l, l->rotation, [&](V2, V2) {
      const V4 col = unit(s.rgba);
      const auto gr = ref::grade({col[0], col[1], col[2]}, g.adj0, g.adj1);
      return V4{gr[0], gr[1], gr[2], col[3] * l->opacity};
    }, ref::Blend::Straight);
  }
  EXPECT_TRUE(images_near(sink, want));
}

TEST_F(GpuTest, BitmapsArePremultipliedOnUploadAndDrawnPremultiplied) {
  const FrameCanvas canvas{24, 16, {0, 0, 0, 255}};
  const auto bmp = make_bitmap(8, 4, [](std::uint32_t x, std::uint32_t y) {
    return Rgba8{static_cast<std::uint8_t>(30 * x), static_cast<std::uint8_t>(60 * y), 200,
                 static_cast<std::uint8_t>(x == 0 ? 0 : 255 - 20 * x)};
  });
  auto plain = placed(BitmapContent{&bmp}, {6.0f, 4.0f}, {8.0f, 4.0f});
  plain.opacity = 0.5f;
  auto graded = placed(BitmapContent{&bmp}, {6.0f, 11.0f}, {8.0f, 4.0f});
  graded.grade = ClipGrade{0.0f, -0.5f, 0.5f, 0.0f, 0.0f, 0.0f};
  // Turned a quarter and cropped to its right half, drawn at 1:1.
  auto turned = placed(BitmapContent{&bmp}, {18.0f, 8.0f}, {4.0f, 4.0f});
  turned.rotation = kHalfPi;
  turned.uv_rect = {0.5f, 0.0f, 1.0f, 1.0f};
  const auto sink = render(canvas, {LayerPass{plain}, LayerPass{graded}, LayerPass{turned}});
  Texture want = background(24, 16, canvas.background);
  const Texture tex = ref::premultiplied(bmp);
  for (const auto* l : {&plain, &graded, &turned}) {
    ref::draw_quad(want, *l, l->rotation, rgba_fragment(tex, *l), ref::Blend::Premultiplied);
  }
  EXPECT_TRUE(images_near(sink, want));
}

TEST_F(GpuTest, BitmapChromaKeyAndMasksUseTheEffectVariant) {
  const FrameCanvas canvas{40, 20, {50, 50, 50, 255}};
  const auto bmp = make_bitmap(16, 16, [](std::uint32_t x, std::uint32_t y) {
    return (x + y) % 3 == 0 ? Rgba8{0, 255, 0, 255} : Rgba8{static_cast<std::uint8_t>(16 * x), 40, 220, 255};
  });
  auto keyed = placed(BitmapContent{&bmp}, {10.0f, 10.0f}, {16.0f, 16.0f});
  keyed.chroma_key = CompositorChromaKey{{0.0f, 1.0f, 0.0f}, 0.3f, 0.2f};
  keyed.mask = LayerMask{2, 0.1f, 0};
  auto linear = placed(BitmapContent{&bmp}, {30.0f, 10.0f}, {16.0f, 16.0f});
  linear.mask = LayerMask{0, 0.0f, 1};
  linear.opacity = 0.8f;
  const auto sink = render(canvas, {LayerPass{keyed}, LayerPass{linear}});
  Texture want = background(40, 20, canvas.background);
  const Texture tex = ref::premultiplied(bmp);
  for (const auto* l : {&keyed, &linear}) {
    ref::draw_quad(want, *l, 0.0f, rgba_fragment(tex, *l), ref::Blend::Premultiplied);
  }
  EXPECT_TRUE(images_near(sink, want));
}

TEST_F(GpuTest, SolidsAndShapesIgnoreMasksAndKeys) {
  const FrameCanvas canvas{20, 20, {0, 0, 0, 255}};
  const SdfShape star{std::nullopt, {2, 5, 0.5f, 0.0f}, {8.0f, 8.0f}, {255, 200, 0, 255}};
  for (const LayerContent& content : {LayerContent{SolidContent{{90, 20, 200, 255}}}, LayerContent{star}}) {
    auto plain = placed(content, {10.0f, 10.0f}, {18.0f, 18.0f});
    auto masked = plain;
    masked.mask = LayerMask{2, 0.5f, 1};
    masked.chroma_key = CompositorChromaKey{{1.0f, 0.8f, 0.0f}, 1.0f, 0.0f};
    EXPECT_EQ(render(canvas, {LayerPass{plain}}).bytes, render(canvas, {LayerPass{masked}}).bytes);
  }
}

struct ShapeCase {
  const char* name;
  SdfShape shape;
};

TEST_F(GpuTest, ShapesMatchTheirSignedDistances) {
  const Rgba8 fill{230, 80, 40, 255};
  const ShapeStrokeStyle stroke{{20, 20, 240, 200}, 3.0f};
  const ShapeCase cases[] = {
      {"rounded rectangle", {stroke, {0, 0, 0.0f, 6.0f}, {20.0f, 14.0f}, fill}},
      {"ellipse", {std::nullopt, {1, 0, 0.0f, 0.0f}, {20.0f, 14.0f}, fill}},
      {"star", {stroke, {2, 5, 0.45f, 1.0f}, {20.0f, 16.0f}, fill}},
      {"hexagon", {std::nullopt, SdfParams::polygon(6, 0.0f), {18.0f, 18.0f}, fill}},
      {"line", {std::nullopt, {3, 0, 0.0f, 0.0f}, {22.0f, 4.0f}, fill}},
      {"arrow", {stroke, {4, 0, 0.0f, 0.0f}, {20.0f, 12.0f}, fill}},
      {"heart", {std::nullopt, {5, 0, 0.0f, 0.0f}, {18.0f, 16.0f}, fill}},
      {"stroke only", {ShapeStrokeStyle{{255, 255, 255, 255}, 4.0f}, {1, 0, 0.0f, 0.0f}, {16.0f, 12.0f}, {0, 0, 0, 0}}},
      {"nothing", {ShapeStrokeStyle{{255, 255, 255, 255}, 0.0f}, {0, 0, 0.0f, 0.0f}, {16.0f, 12.0f}, {0, 0, 0, 0}}},
  };
  const FrameCanvas canvas{56, 44, {0, 0, 0, 255}};
  for (const auto& c : cases) {
    auto l = placed(c.shape, {28.0f, 22.0f}, {48.0f, 40.0f});
    l.opacity = 0.9f;
    const auto sink = render(canvas, {LayerPass{l}});
    Texture want = background(56, 44, canvas.background);
    ref::draw_quad(want, l, 0.0f, [&](V2, V2 corner) {
      return ref::shape_fragment(c.shape, {corner[0] * 48.0f, corner[1] * 40.0f}, l.opacity, l.grade);
    }, ref::Blend::Straight);
    EXPECT_TRUE(images_near(sink, want)) << c.name;
  }
}

}  // namespace
}  // namespace velmora::compositor
