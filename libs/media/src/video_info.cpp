#include "video_info.hpp"

#include <algorithm>
#include <cmath>

#include "velmora/core/image.hpp"

namespace velmora::media {

ColourTags colour_tags_from(AVColorRange range, AVColorTransferCharacteristic transfer, AVColorSpace matrix,
                            AVColorPrimaries primaries) noexcept {
  ColourTags tags;
  tags.full_range = range == AVCOL_RANGE_JPEG;
  switch (transfer) {
    // The BT.601 and BT.2020 SDR curves are BT.709's; the platform names them all "709".
    case AVCOL_TRC_BT709:
    case AVCOL_TRC_SMPTE170M:
    case AVCOL_TRC_BT2020_10:
    case AVCOL_TRC_BT2020_12:
    case AVCOL_TRC_UNSPECIFIED: tags.transfer = 0; break;
    case AVCOL_TRC_IEC61966_2_1: tags.transfer = 1; break;
    case AVCOL_TRC_SMPTE2084: tags.transfer = 2; break;
    case AVCOL_TRC_ARIB_STD_B67: tags.transfer = 3; break;
    default: tags.transfer = 4; break;
  }
  switch (matrix) {
    case AVCOL_SPC_BT709:
    case AVCOL_SPC_UNSPECIFIED: tags.matrix = 0; break;
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M: tags.matrix = 1; break;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL: tags.matrix = 2; break;
    default: tags.matrix = 4; break;
  }
  switch (primaries) {
    case AVCOL_PRI_BT709:
    case AVCOL_PRI_UNSPECIFIED: tags.primaries = 0; break;
    case AVCOL_PRI_SMPTE170M: tags.primaries = 1; break;
    case AVCOL_PRI_BT470BG: tags.primaries = 2; break;
    case AVCOL_PRI_BT2020: tags.primaries = 3; break;
    case AVCOL_PRI_SMPTE431:
    case AVCOL_PRI_SMPTE432: tags.primaries = 4; break;
    default: tags.primaries = 5; break;
  }
  return tags;
}

VisibleRect visible_rect(std::uint32_t width, std::uint32_t height, std::uint64_t left, std::uint64_t top,
                         std::uint64_t right, std::uint64_t bottom) noexcept {
  const std::uint64_t x = std::min<std::uint64_t>(width, left);
  const std::uint64_t y = std::min<std::uint64_t>(height, top);
  const std::uint64_t w = width - x - std::min<std::uint64_t>(width - x, right);
  const std::uint64_t h = height - y - std::min<std::uint64_t>(height - y, bottom);
  if (w == 0 || h == 0) return VisibleRect{0, 0, width, height};
  return VisibleRect{static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), static_cast<std::uint32_t>(w),
                     static_cast<std::uint32_t>(h)};
}

std::uint8_t stream_rotation(const AVStream* stream) noexcept {
  std::size_t size = 0;
  const std::uint8_t* data =
      av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
  if (data == nullptr || size < 9 * sizeof(std::int32_t)) return 0;
  // The matrix gives the counter-clockwise angle; the code counts clockwise turns to display.
  const double ccw = av_display_rotation_get(reinterpret_cast<const std::int32_t*>(data));
  if (!std::isfinite(ccw)) return 0;
  const std::uint8_t code = core::quarter_turns_from_degrees(static_cast<std::int32_t>(std::lround(-ccw)));
  return code == core::kRotationUnknown ? 0 : code;
}

core::Rational stream_frame_rate(const AVStream* stream) noexcept {
  const AVRational avg = stream->avg_frame_rate;
  const AVRational base = stream->r_frame_rate;
  const bool avg_ok = avg.num > 0 && avg.den > 0;
  const bool base_ok = base.num > 0 && base.den > 0;
  // The base rate is the nominal one, unless it is a timestamp granularity far above the
  // average (as variable-rate streams report); the average is skewed by gaps and fragments.
  if (base_ok && (!avg_ok || std::int64_t{base.num} * avg.den <= 2 * std::int64_t{avg.num} * base.den)) {
    return core::Rational(base.num, base.den);
  }
  if (avg_ok) return core::Rational(avg.num, avg.den);
  return core::Rational(30, 1);
}

PixelFormat output_format_for(int av_pixel_format) noexcept {
  const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(av_pixel_format));
  if (d != nullptr && d->nb_components > 0 && d->comp[0].depth > 8) return PixelFormat::P010;
  return PixelFormat::Nv12;
}

}  // namespace velmora::media
