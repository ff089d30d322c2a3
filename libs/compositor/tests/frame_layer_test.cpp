// Decoded video frames as layers: Y'CbCr planes to RGB against the CPU reference, and the
// refusal texts for formats and surfaces the compositor cannot draw.

#include <numbers>

#include "gpu_fixture.hpp"
#include "uniforms.hpp"
#include "velmora/media/frame.hpp"

namespace velmora::compositor {
namespace {

using media::DecodedFrame;
using media::FramePayload;
using media::PixelFormat;
using media::Plane;
using ref::Texture;
using ref::V2;
using ref::V4;
using testing::GpuTest;
using testing::images_near;

Plane plane(std::uint32_t w, std::uint32_t h, std::uint32_t stride, std::size_t texel,
            const std::function<std::array<std::uint8_t, 2>(std::uint32_t, std::uint32_t)>& f) {
  Plane p;
  p.stride = stride;
  p.rows = h;
  p.data.assign(static_cast<std::size_t>(stride) * h, 0xEE);
  for (std::uint32_t y = 0; y < h; ++y) {
    for (std::uint32_t x = 0; x < w; ++x) {
      const auto v = f(x, y);
      for (std::size_t c = 0; c < texel; ++c) p.data[y * stride + x * texel + c] = v[c];
    }
  }
  return p;
}

std::uint8_t luma_at(std::uint32_t x, std::uint32_t y) { return static_cast<std::uint8_t>(8 + 12 * x + 9 * y); }
std::uint8_t cb_at(std::uint32_t x, std::uint32_t y) { return static_cast<std::uint8_t>(60 + 25 * x + 5 * y); }
std::uint8_t cr_at(std::uint32_t x, std::uint32_t y) { return static_cast<std::uint8_t>(200 - 20 * x - 10 * y); }

// A 16 × 10 coded picture whose visible part is 14 × 8 at (1, 1).
DecodedFrame make_frame(PixelFormat format, bool full_range, std::uint8_t matrix) {
  DecodedFrame f;
  f.width = 16;
  f.height = 10;
  f.visible = {1, 1, 14, 8};
  f.format = format;
  f.colour.full_range = full_range;
  f.colour.matrix = matrix;
  std::vector<Plane> planes;
  planes.push_back(plane(16, 10, 20, 1, [](auto x, auto y) { return std::array<std::uint8_t, 2>{luma_at(x, y), 0}; }));
  if (format == PixelFormat::Nv12) {
    planes.push_back(plane(8, 5, 18, 2, [](auto x, auto y) { return std::array<std::uint8_t, 2>{cb_at(x, y), cr_at(x, y)}; }));
  } else {
    planes.push_back(plane(8, 5, 9, 1, [](auto x, auto y) { return std::array<std::uint8_t, 2>{cb_at(x, y), 0}; }));
    planes.push_back(plane(8, 5, 8, 1, [](auto x, auto y) { return std::array<std::uint8_t, 2>{cr_at(x, y), 0}; }));
  }
  f.payload = FramePayload::cpu(std::move(planes));
  return f;
}

std::vector<Plane>& planes_of(DecodedFrame& f) {
  auto* p = f.payload.planes();
  if (p == nullptr) std::abort();
  return *p;
}

Texture channel_texture(std::uint32_t w, std::uint32_t h, std::uint8_t (*f)(std::uint32_t, std::uint32_t)) {
  Texture t(w, h);
  for (std::uint32_t y = 0; y < h; ++y) {
    for (std::uint32_t x = 0; x < w; ++x) t.at(x, y) = {static_cast<float>(f(x, y)) / 255.0f, 0, 0, 1};
  }
  return t;
}

TEST_F(GpuTest, YuvFramesConvertLikeTheReference) {
  struct Case {
    const char* name;
    PixelFormat format;
    bool full_range;
    std::uint8_t matrix;
    std::uint8_t rotation;
    bool masked;
  };
  const Case cases[] = {
      {"nv12 limited bt709", PixelFormat::Nv12, false, 0, 0, false},
      {"i420 full bt601", PixelFormat::Yuv420p, true, 1, 0, false},
      {"nv12 limited bt2020 turned", PixelFormat::Nv12, false, 2, 1, false},
      {"i420 with a mask and key", PixelFormat::Yuv420p, false, 4, 0, true},
  };
  const FrameCanvas canvas{24, 20, {0, 0, 0, 255}};
  const Texture y = channel_texture(16, 10, luma_at);
  const Texture cb = channel_texture(8, 5, cb_at);
  const Texture cr = channel_texture(8, 5, cr_at);
  for (const auto& c : cases) {
    const DecodedFrame frame = make_frame(c.format, c.full_range, c.matrix);
    CompositorLayer l;
    l.content = FrameContent{&frame};
    l.centre = {12.0f, 10.0f};
    l.size = {14.0f, 8.0f};
    l.opacity = 0.9f;
    l.grade = ClipGrade{0.1f, 0.0f, 0.2f, 0.0f, 0.0f, 0.0f};
    if (c.masked) {
      l.mask = LayerMask{3, 0.2f, 0};
      l.chroma_key = CompositorChromaKey{{0.2f, 0.6f, 0.3f}, 0.5f, 0.0f};
    }
    auto frame_copy = make_frame(c.format, c.full_range, c.matrix);
    frame_copy.rotation = c.rotation;
    l.content = FrameContent{&frame_copy};
    const auto sink = render(canvas, {LayerPass{l}});

    Texture want(24, 20, {0, 0, 0, 1});
    const auto k = detail::yuv_coefficients(c.matrix);
    const auto g = detail::pack_grade(l.grade);
    const auto uv_rect = detail::frame_uv_rect(l.uv_rect, 16, 10, 1, 1, 14, 8);
    CompositorLayer geometry = l;
    geometry.uv_rect = uv_rect;
    const float theta = static_cast<float>(c.rotation) * (std::numbers::pi_v<float> / 2.0f);
    ref::draw_quad(want, geometry, theta, [&](V2 uv, V2 corner) {
      const auto rgb0 = ref::yuv_to_rgb(y.sample(uv[0], uv[1])[0], cb.sample(uv[0], uv[1])[0],
                                        cr.sample(uv[0], uv[1])[0], k[0], k[1], c.full_range);
      float alpha = l.opacity;
      if (l.chroma_key) alpha *= ref::chroma_alpha(rgb0, l.chroma_key->key, l.chroma_key->strength, l.chroma_key->shadow);
      const auto rgb = ref::grade(rgb0, g.adj0, g.adj1);
      if (l.mask) {
        alpha *= ref::mask_alpha({corner[0] * 14.0f, corner[1] * 8.0f}, {7.0f, 4.0f}, 3, l.mask->feather, 0.0f);
      }
      return V4{rgb[0], rgb[1], rgb[2], alpha};
    }, ref::Blend::Straight);
    EXPECT_TRUE(images_near(sink, want)) << c.name;
  }
}

TEST_F(GpuTest, FramesTheCompositorCannotDrawAreRefusedWithTheirTexts) {
  const auto gpu_frame = [](media::SurfaceKind kind, PixelFormat format) {
    DecodedFrame f;
    f.width = 16;
    f.height = 16;
    f.visible = {0, 0, 16, 16};
    f.format = format;
    f.payload = FramePayload::gpu(media::make_gpu_surface(kind, media::SharedTextureSurface{}));
    return f;
  };
  auto p010 = make_frame(PixelFormat::Nv12, false, 0);
  p010.format = PixelFormat::P010;
  auto zero = make_frame(PixelFormat::Nv12, false, 0);
  zero.width = 0;
  auto missing_plane = make_frame(PixelFormat::Yuv420p, false, 0);
  planes_of(missing_plane).pop_back();
  auto short_plane = make_frame(PixelFormat::Nv12, false, 0);
  planes_of(short_plane)[1].data.resize(89);
  auto narrow_stride = make_frame(PixelFormat::Nv12, false, 0);
  planes_of(narrow_stride)[0].stride = 15;
  const std::pair<DecodedFrame, const char*> cases[] = {
      {std::move(p010), "unsupported frame format: P010 is not handled by the compositor yet (8-bit NV12 / I420 only)"},
      {gpu_frame(media::SurfaceKind::D3D11Texture2D, PixelFormat::P010),
       "unsupported frame format: zero-copy import supports NV12 D3D11 surfaces; got P010"},
      {gpu_frame(media::SurfaceKind::D3D11Texture2D, PixelFormat::Nv12),
       "unsupported frame format: D3D12 surface import is unavailable on this device"},
      {gpu_frame(media::SurfaceKind::AHardwareBuffer, PixelFormat::Nv12),
       "unsupported frame format: GPU surface kind AHardwareBuffer import is not implemented yet"},
      {std::move(zero), "malformed frame: coded size is 0x10"},
      {std::move(missing_plane), "malformed frame: Yuv420p needs 3 planes, got 2"},
      {std::move(short_plane), "malformed frame: uv plane: 89 bytes < stride 18 \u00d7 5 rows"},
      {std::move(narrow_stride), "malformed frame: y plane: stride 15 < row of 16 bytes"},
  };
  for (const auto& [frame, text] : cases) {
    CompositorLayer l;
    l.content = FrameContent{&frame};
    l.centre = {8.0f, 8.0f};
    l.size = {16.0f, 16.0f};
    core::RgbaFrameSink sink;
    auto r = try_render({16, 16, {0, 0, 0, 255}}, {LayerPass{l}}, sink);
    ASSERT_FALSE(r) << text;
    EXPECT_EQ(r.error().display(), text);
  }
}

TEST_F(GpuTest, OddSizedNv12FramesUploadRoundedUpChroma) {
  DecodedFrame f;
  f.width = 1921;
  f.height = 3;
  f.visible = {0, 0, 1921, 3};
  std::vector<Plane> planes;
  planes.push_back(plane(1921, 3, 1921, 1, [](auto, auto) { return std::array<std::uint8_t, 2>{235, 0}; }));
  planes.push_back(plane(961, 2, 1922, 2, [](auto, auto) { return std::array<std::uint8_t, 2>{128, 128}; }));
  f.payload = FramePayload::cpu(std::move(planes));
  CompositorLayer l;
  l.content = FrameContent{&f};
  l.centre = {960.5f, 1.5f};
  l.size = {1921.0f, 3.0f};
  const auto sink = render({1921, 3, {0, 0, 0, 255}}, {LayerPass{l}});
  for (std::size_t i = 0; i < sink.bytes.size(); ++i) ASSERT_EQ(sink.bytes[i], 255) << i;
}

}  // namespace
}  // namespace velmora::compositor
