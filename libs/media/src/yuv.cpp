#include "velmora/media/yuv.hpp"

#include <algorithm>

#include "velmora/core/log.hpp"

namespace velmora::media {
namespace {

struct Coefficients {
  int y[3];
  int u[3];
  int v[3];
};

constexpr Coefficients kBt709{{47, 157, 16}, {-26, -87, 113}, {112, -102, -10}};
constexpr Coefficients kBt601{{66, 129, 25}, {-38, -74, 112}, {112, -94, -18}};

}  // namespace

std::vector<std::uint8_t> rgba_to_nv12(std::span<const std::uint8_t> rgba, std::uint32_t width,
                                       std::uint32_t height, std::size_t stride, bool bt709) {
  const std::size_t w = width & ~1u;
  const std::size_t h = height & ~1u;
  std::vector<std::uint8_t> out(w * h + w * h / 2);
  rgba_to_nv12_into(rgba, width, height, stride, bt709, out.data(), w, out.data() + w * h, w);
  return out;
}

void rgba_to_nv12_into(std::span<const std::uint8_t> rgba, std::uint32_t width, std::uint32_t height,
                       std::size_t stride, bool bt709, std::uint8_t* luma, std::size_t luma_stride,
                       std::uint8_t* chroma, std::size_t chroma_stride) {
  const std::size_t w = width & ~1u;
  const std::size_t h = height & ~1u;
  if (w > 0 && h > 0 && (stride < w * 4 || rgba.size() < stride * (h - 1) + w * 4)) {
    core::fatal("velmora_encoder::yuv", "rgba_to_nv12: input shorter than its stated size");
  }
  const Coefficients& c = bt709 ? kBt709 : kBt601;
  for (std::size_t y = 0; y < h; ++y) {
    const std::uint8_t* row = rgba.data() + y * stride;
    std::uint8_t* dst = luma + y * luma_stride;
    for (std::size_t x = 0; x < w; ++x) {
      const int r = row[4 * x], g = row[4 * x + 1], b = row[4 * x + 2];
      const int sum = (c.y[0] * r + c.y[1] * g + c.y[2] * b + 128) >> 8;
      dst[x] = static_cast<std::uint8_t>(16 + std::min(239, sum));
    }
  }
  for (std::size_t j = 0; j < h / 2; ++j) {
    const std::uint8_t* r0 = rgba.data() + 2 * j * stride;
    const std::uint8_t* r1 = r0 + stride;
    std::uint8_t* dst = chroma + j * chroma_stride;
    for (std::size_t i = 0; i < w / 2; ++i) {
      const std::size_t a = 8 * i;
      const std::size_t b = a + 4;
      const int rr = (r0[a] + r0[b] + r1[a] + r1[b]) >> 2;
      const int gg = (r0[a + 1] + r0[b + 1] + r1[a + 1] + r1[b + 1]) >> 2;
      const int bb = (r0[a + 2] + r0[b + 2] + r1[a + 2] + r1[b + 2]) >> 2;
      // Arithmetic shifts floor negative sums, as the coefficients expect.
      const int u = ((c.u[0] * rr + c.u[1] * gg + c.u[2] * bb + 128) >> 8) + 128;
      const int v = ((c.v[0] * rr + c.v[1] * gg + c.v[2] * bb + 128) >> 8) + 128;
      dst[2 * i] = static_cast<std::uint8_t>(u);
      dst[2 * i + 1] = static_cast<std::uint8_t>(v);
    }
  }
}

}  // namespace velmora::media
