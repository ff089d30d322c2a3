#include "velmora/media/convert.hpp"

#include <array>

#include "ffmpeg.hpp"
#include "texts.hpp"

namespace velmora::media {

using core::DecodeError;
using core::err;
using core::Result;

namespace {

// The swscale colour table of the compositor's matrix codes: 1 BT.601, 2 BT.2020, else BT.709.
int sws_colourspace(std::uint8_t matrix) {
  switch (matrix) {
    case 1: return SWS_CS_ITU601;
    case 2: return SWS_CS_BT2020;
    default: return SWS_CS_ITU709;
  }
}

struct Source {
  const std::uint8_t* data[4] = {nullptr, nullptr, nullptr, nullptr};
  int stride[4] = {0, 0, 0, 0};
  int width = 0;
  int height = 0;
};

Source visible_source(const DecodedFrame& f) {
  const auto& planes = *f.payload.planes();
  Source s;
  s.data[0] = planes[0].data.data() + std::size_t{f.visible.y} * planes[0].stride + f.visible.x;
  s.data[1] = planes[1].data.data() + std::size_t{f.visible.y / 2} * planes[1].stride + f.visible.x;
  s.stride[0] = static_cast<int>(planes[0].stride);
  s.stride[1] = static_cast<int>(planes[1].stride);
  s.width = static_cast<int>(f.visible.width);
  s.height = static_cast<int>(f.visible.height);
  return s;
}

DecodeError cannot_convert() { return DecodeError::unsupported(std::string(texts::kCannotConvertFrame)); }

}  // namespace

bool is_plain_nv12(const DecodedFrame& f) noexcept {
  const auto* planes = f.payload.planes();
  if (f.format != PixelFormat::Nv12 || f.rotation != 0 || planes == nullptr || planes->size() < 2) return false;
  const VisibleRect& v = f.visible;
  if (v.width == 0 || v.height == 0 || v.x % 2 != 0 || v.y % 2 != 0) return false;
  const std::uint64_t rows = std::uint64_t{v.y} + v.height;
  const Plane& luma = (*planes)[0];
  const Plane& chroma = (*planes)[1];
  return luma.stride >= std::uint64_t{v.x} + v.width && chroma.stride >= std::uint64_t{v.x} + v.width &&
         luma.data.size() >= luma.stride * rows && chroma.data.size() >= chroma.stride * ((rows + 1) / 2) &&
         luma.stride <= INT32_MAX && chroma.stride <= INT32_MAX;
}

bool is_bt709_limited(const DecodedFrame& f) noexcept { return f.colour.matrix == 0 && !f.colour.full_range; }

struct FrameConverter::Contexts {
  ff::SwsPtr rgba;
  std::array<int, 4> rgba_shape{};  // source and destination size it was made for
  ff::SwsPtr nv12;
};

FrameConverter::FrameConverter() : contexts_(std::make_unique<Contexts>()) {}
FrameConverter::FrameConverter(FrameConverter&&) noexcept = default;
FrameConverter& FrameConverter::operator=(FrameConverter&&) noexcept = default;
FrameConverter::~FrameConverter() = default;

Result<void, DecodeError> FrameConverter::to_rgba(const DecodedFrame& frame, std::uint32_t width,
                                                  std::uint32_t height, std::span<std::uint8_t> out) {
  if (!is_plain_nv12(frame) || width == 0 || height == 0 || out.size() < std::size_t{width} * height * 4) {
    return err(cannot_convert());
  }
  const Source s = visible_source(frame);
  // Bilinear, as the compositor samples; the same size converts without scaling.
  auto& ctx = contexts_->rgba;
  if (!ctx || contexts_->rgba_shape != std::array<int, 4>{s.width, s.height, static_cast<int>(width), static_cast<int>(height)}) {
    // Chroma interpolated in both directions from samples centred between the luma samples, as
    // the compositor's sampler reads its chroma texture.
    ctx.reset(sws_alloc_context());
    if (!ctx) return err(cannot_convert());
    av_opt_set_int(ctx.get(), "srcw", s.width, 0);
    av_opt_set_int(ctx.get(), "srch", s.height, 0);
    av_opt_set_int(ctx.get(), "src_format", AV_PIX_FMT_NV12, 0);
    av_opt_set_int(ctx.get(), "dstw", width, 0);
    av_opt_set_int(ctx.get(), "dsth", height, 0);
    av_opt_set_int(ctx.get(), "dst_format", AV_PIX_FMT_RGBA, 0);
    av_opt_set_int(ctx.get(), "sws_flags", SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, 0);
    av_opt_set_int(ctx.get(), "src_h_chr_pos", 128, 0);
    av_opt_set_int(ctx.get(), "src_v_chr_pos", 128, 0);
    if (sws_init_context(ctx.get(), nullptr, nullptr) < 0) {
      ctx.reset();
      return err(cannot_convert());
    }
    contexts_->rgba_shape = {s.width, s.height, static_cast<int>(width), static_cast<int>(height)};
  }
  const int* coefficients = sws_getCoefficients(sws_colourspace(frame.colour.matrix));
  sws_setColorspaceDetails(ctx.get(), coefficients, frame.colour.full_range ? 1 : 0, coefficients, 1, 0, 1 << 16,
                           1 << 16);
  std::uint8_t* dst[4] = {out.data(), nullptr, nullptr, nullptr};
  const int dst_stride[4] = {static_cast<int>(width * 4), 0, 0, 0};
  if (sws_scale(ctx.get(), s.data, s.stride, 0, s.height, dst, dst_stride) < 0) return err(cannot_convert());
  return {};
}

Result<DecodedFrame, DecodeError> FrameConverter::to_nv12(const DecodedFrame& frame, std::uint32_t width,
                                                          std::uint32_t height,
                                                          const std::shared_ptr<core::BytePool>& pool) {
  if (!is_plain_nv12(frame) || width == 0 || height == 0 || width % 2 != 0 || height % 2 != 0) {
    return err(cannot_convert());
  }
  const Source s = visible_source(frame);
  auto& ctx = contexts_->nv12;
  ctx.reset(sws_getCachedContext(ctx.release(), s.width, s.height, AV_PIX_FMT_NV12, static_cast<int>(width),
                                 static_cast<int>(height), AV_PIX_FMT_NV12, SWS_BILINEAR, nullptr, nullptr,
                                 nullptr));
  if (!ctx) return err(cannot_convert());
  std::vector<Plane> planes;
  planes.push_back(Plane{pool->take(std::size_t{width} * height), width, height});
  planes.push_back(Plane{pool->take(std::size_t{width} * height / 2), width, height / 2});
  std::uint8_t* dst[4] = {planes[0].data.data(), planes[1].data.data(), nullptr, nullptr};
  const int dst_stride[4] = {static_cast<int>(width), static_cast<int>(width), 0, 0};
  if (sws_scale(ctx.get(), s.data, s.stride, 0, s.height, dst, dst_stride) < 0) return err(cannot_convert());
  DecodedFrame out;
  out.payload = FramePayload::pooled(std::move(planes), pool);
  out.pts = frame.pts;
  out.width = width;
  out.height = height;
  out.visible = VisibleRect{0, 0, width, height};
  out.colour = frame.colour;
  out.format = PixelFormat::Nv12;
  return out;
}

}  // namespace velmora::media
