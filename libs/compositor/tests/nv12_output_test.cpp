// The canvas read back as NV12 is, byte for byte, the CPU conversion of the canvas read back as
// RGBA: one full-canvas bitmap of varied colours and a half-transparent one over a background.

#include <gtest/gtest.h>

#include <random>

#include "gpu_fixture.hpp"
#include "velmora/media/yuv.hpp"

namespace velmora::compositor::testing {
namespace {

class PlanesSink final : public core::Nv12FrameSink {
 public:
  core::Nv12Planes allocate(std::uint32_t w, std::uint32_t h) override {
    width = w;
    height = h;
    // Strides wider than a row, so the copy out of the GPU's rows is seen to respect them.
    stride = w + 6;
    luma.assign(stride * h, 0);
    chroma.assign(stride * (h / 2), 0);
    return {luma, stride, chroma, stride};
  }
  // The planes packed as the CPU conversion packs them.
  std::vector<std::uint8_t> packed() const {
    std::vector<std::uint8_t> out;
    for (std::size_t y = 0; y < height; ++y) out.insert(out.end(), &luma[y * stride], &luma[y * stride] + width);
    for (std::size_t y = 0; y < height / 2; ++y) {
      out.insert(out.end(), &chroma[y * stride], &chroma[y * stride] + width);
    }
    return out;
  }
  std::vector<std::uint8_t> luma, chroma;
  std::size_t stride = 0;
  std::uint32_t width = 0, height = 0;
};

CompositorLayer covering(const core::RgbaImage& image, float w, float h, float opacity) {
  CompositorLayer l;
  l.content = BitmapContent{&image};
  l.centre = {w / 2.0f, h / 2.0f};
  l.size = {w, h};
  l.opacity = opacity;
  return l;
}

TEST_F(GpuTest, Nv12ReadbackIsTheCpuConversionOfTheCanvas) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> byte(0, 255);
  // Widths that are and are not a multiple of four (the shader converts four columns at once).
  for (const auto& [w, h] : {std::pair{40u, 20u}, std::pair{38u, 14u}, std::pair{2u, 2u}}) {
    SCOPED_TRACE(w);
    const auto noise = make_bitmap(w, h, [&](std::uint32_t, std::uint32_t) {
      return Rgba8{static_cast<std::uint8_t>(byte(rng)), static_cast<std::uint8_t>(byte(rng)),
                   static_cast<std::uint8_t>(byte(rng)), 255};
    });
    const auto glass = make_bitmap(w, h, [&](std::uint32_t x, std::uint32_t) {
      return Rgba8{255, static_cast<std::uint8_t>(x * 6), 0, 128};
    });
    const FrameCanvas canvas{w, h, {10, 200, 30, 255}};
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const std::vector<CompositorPass> passes = {LayerPass{covering(noise, fw, fh, 1.0f)},
                                                LayerPass{covering(glass, fw / 2.0f, fh, 0.7f)}};
    const auto rgba = render(canvas, passes);
    PlanesSink nv12;
    auto done = compositor_render_frame_nv12(compositor(), context(), canvas, passes, nv12);
    ASSERT_TRUE(done) << done.error().display();
    ASSERT_EQ(nv12.width, w);
    EXPECT_EQ(nv12.packed(), media::rgba_to_nv12(rgba.bytes, w, h, std::size_t{w} * 4, true));
    const auto stats = compositor().last_frame_stats();
    EXPECT_GE(stats.gpu_ms, 0.0);
  }
}

// A frame whose last step is a canvas-wide LUT has it applied as the frame is read back: the
// same bytes as the LUT pass followed by the conversion.
TEST_F(GpuTest, AFinalLutIsAppliedByTheReadbackWithTheSameBytes) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> byte(0, 255);
  const std::uint32_t w = 38, h = 16;
  const auto noise = make_bitmap(w, h, [&](std::uint32_t x, std::uint32_t) {
    return Rgba8{static_cast<std::uint8_t>(byte(rng)), static_cast<std::uint8_t>(byte(rng)),
                 static_cast<std::uint8_t>(byte(rng)), static_cast<std::uint8_t>(x < 4 ? 0 : 255)};
  });
  CubeLut table;
  table.size = 5;
  for (std::uint32_t i = 0; i < 125; ++i) {
    const float r = static_cast<float>(i % 5) / 4.0f, g = static_cast<float>((i / 5) % 5) / 4.0f,
                b = static_cast<float>(i / 25) / 4.0f;
    table.data.insert(table.data.end(), {g * 0.9f, b, r * r});
  }
  const FrameCanvas canvas{w, h, {0, 0, 0, 0}};  // transparent where the bitmap is
  const std::vector<CompositorPass> passes = {
      LayerPass{covering(noise, static_cast<float>(w), static_cast<float>(h), 1.0f)},
      CanvasGradePass{std::nullopt, {}, LutRef{"/tests/final.cube", &table, 0.7f}}};
  const auto rgba = render(canvas, passes);
  PlanesSink nv12;
  auto done = compositor_render_frame_nv12(compositor(), context(), canvas, passes, nv12);
  ASSERT_TRUE(done) << done.error().display();
  EXPECT_EQ(nv12.packed(), media::rgba_to_nv12(rgba.bytes, w, h, std::size_t{w} * 4, true));
}

// The second frame is drawn while the first waits to be read: each keeps its own pictures.
TEST_F(GpuTest, FramesInFlightAreReadBackInOrderEachWithItsOwnPicture) {
  const FrameCanvas canvas{16, 8, {0, 0, 0, 255}};
  std::vector<core::RgbaImage> images;
  for (int shade : {40, 200, 90}) {
    const auto v = static_cast<std::uint8_t>(shade);
    images.push_back(make_bitmap(16, 8, [v](std::uint32_t, std::uint32_t) { return Rgba8{v, v, v, 255}; }));
  }
  std::vector<FrameTicket> tickets;
  std::vector<std::vector<std::uint8_t>> expected;
  for (std::size_t i = 0; i < images.size(); ++i) {
    const std::vector<CompositorPass> passes = {LayerPass{covering(images[i], 16.0f, 8.0f, 1.0f)}};
    expected.push_back(media::rgba_to_nv12(render(canvas, passes).bytes, 16, 8, 64, true));
  }
  for (std::size_t i = 0; i < images.size(); ++i) {
    const std::vector<CompositorPass> passes = {LayerPass{covering(images[i], 16.0f, 8.0f, 1.0f)}};
    auto ticket = compositor_submit_frame_nv12(compositor(), context(), canvas, passes);
    ASSERT_TRUE(ticket) << ticket.error().display();
    tickets.push_back(*ticket);
    if (tickets.size() == kNv12FramesInFlight) {
      PlanesSink out;
      ASSERT_TRUE(compositor_read_frame_nv12(compositor(), tickets.front(), out));
      EXPECT_EQ(out.packed(), expected[i + 1 - kNv12FramesInFlight]);
      tickets.erase(tickets.begin());
    }
  }
  for (std::size_t k = 0; k < tickets.size(); ++k) {
    PlanesSink out;
    ASSERT_TRUE(compositor_read_frame_nv12(compositor(), tickets[k], out));
    EXPECT_EQ(out.packed(), expected[images.size() - tickets.size() + k]);
  }
}

TEST_F(GpuTest, Nv12ReadbackNeedsAnEvenCanvas) {
  PlanesSink nv12;
  auto odd = compositor_render_frame_nv12(compositor(), context(), FrameCanvas{5, 4, {0, 0, 0, 255}}, {}, nv12);
  ASSERT_FALSE(odd);
  EXPECT_EQ(odd.error().kind, CompositorError::Kind::InvalidCanvas);
  EXPECT_EQ(nv12.width, 0u);
}

}  // namespace
}  // namespace velmora::compositor::testing
