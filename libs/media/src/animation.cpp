#include <gif_lib.h>

#include <algorithm>
#include <cstring>

#include "apng.hpp"
#include "png_codec.hpp"
#include "texts.hpp"
#include "util.hpp"
#include "velmora/core/format.hpp"
#include "velmora/media/image.hpp"

namespace velmora::media {

using core::DecodeError;
using core::err;
using core::Result;
using core::RgbaImage;

Result<RgbaImage, DecodeError> new_animation_canvas(std::uint32_t width, std::uint32_t height) {
  if (width == 0 || height == 0) return err(DecodeError::decode(std::string(texts::kAnimationZeroDimensions)));
  if (width > kAnimationMaxSide || height > kAnimationMaxSide) {
    return err(DecodeError::decode(core::fill(texts::kAnimationTooLarge, {std::to_string(width), std::to_string(height),
                                                                  std::to_string(kAnimationMaxSide)})));
  }
  return core::rgba_image_zeroed(width, height);
}

RgbaImage composite_animation_frame(RgbaImage& canvas, const FrameRect& rect, std::span<const std::uint8_t> pixels,
                                    FrameBlend blend, FrameDisposal disposal) {
  const std::uint32_t cw = canvas.width;
  const std::uint32_t ch = canvas.height;
  const bool inside = rect.x < cw && rect.y < ch && rect.width > 0 && rect.height > 0;
  const std::uint32_t cols = inside ? std::min(rect.width, cw - rect.x) : 0;
  const std::uint32_t rows = inside ? std::min(rect.height, ch - rect.y) : 0;
  const std::size_t frame_stride = std::size_t{rect.width} * 4;
  auto canvas_at = [&](std::uint32_t row) { return canvas.pixels.data() + ((std::size_t{rect.y} + row) * cw + rect.x) * 4; };
  // Rows of frame pixels missing from a short buffer are treated as not drawn.
  const std::uint32_t drawable = frame_stride == 0 ? 0 : static_cast<std::uint32_t>(std::min<std::size_t>(rows, pixels.size() / frame_stride));

  std::vector<std::uint8_t> saved;
  if (disposal == FrameDisposal::Previous) {
    for (std::uint32_t r = 0; r < rows; ++r) saved.insert(saved.end(), canvas_at(r), canvas_at(r) + cols * 4);
  }
  for (std::uint32_t r = 0; r < drawable; ++r) {
    std::uint8_t* dst = canvas_at(r);
    const std::uint8_t* src = pixels.data() + r * frame_stride;
    if (blend == FrameBlend::Source) {
      std::memcpy(dst, src, std::size_t{cols} * 4);
      continue;
    }
    for (std::uint32_t c = 0; c < cols; ++c, dst += 4, src += 4) {
      const std::uint32_t a = src[3];
      if (a == 0) continue;
      if (a == 255) {
        std::memcpy(dst, src, 4);
        continue;
      }
      const std::uint32_t w = (255 - a) * dst[3];
      const std::uint32_t x = a * 255;
      const std::uint32_t y = w + x;
      for (int k = 0; k < 3; ++k) {
        dst[k] = static_cast<std::uint8_t>(y == 0 ? 0u : (y / 2 + x * src[k] + w * dst[k]) / y);
      }
      dst[3] = static_cast<std::uint8_t>((y + 127) / 255);
    }
  }
  RgbaImage frame = canvas;
  if (disposal == FrameDisposal::Background) {
    for (std::uint32_t r = 0; r < rows; ++r) std::memset(canvas_at(r), 0, std::size_t{cols} * 4);
  } else if (disposal == FrameDisposal::Previous) {
    for (std::uint32_t r = 0; r < rows; ++r) std::memcpy(canvas_at(r), saved.data() + std::size_t{r} * cols * 4, std::size_t{cols} * 4);
  }
  return frame;
}

namespace {

// The GIF decoder's memory limit. It bounds one frame's pixels and also all frames kept, since
// each kept frame is a copy of the whole canvas: a few bytes per frame on a large canvas would
// otherwise grow to a gigabyte.
constexpr std::size_t kGifMemoryLimit = 50'000'000;

struct GifReader {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;
};

int gif_read(GifFileType* gif, GifByteType* out, int length) {
  auto* r = static_cast<GifReader*>(gif->UserData);
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(length, 0)), r->bytes.size() - r->pos);
  std::memcpy(out, r->bytes.data() + r->pos, n);
  r->pos += n;
  return static_cast<int>(n);
}

struct GifCloser {
  void operator()(GifFileType* g) const noexcept {
    int error = 0;
    DGifCloseFile(g, &error);
  }
};

std::string gif_error_text(int code) {
  const char* s = GifErrorString(code);
  return s != nullptr ? s : "unknown GIF error";
}

Result<std::vector<AnimationFrame>, DecodeError> decode_gif(std::span<const std::uint8_t> bytes) {
  GifReader reader{bytes, 0};
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, gif_read, &error));
  if (!gif) return err(DecodeError::open(core::fill(texts::kEmbeddedGif, {gif_error_text(error)})));
  auto canvas_result = new_animation_canvas(static_cast<std::uint32_t>(std::max(gif->SWidth, 0)),
                                            static_cast<std::uint32_t>(std::max(gif->SHeight, 0)));
  if (!canvas_result) return err(std::move(canvas_result).error());
  RgbaImage canvas = std::move(canvas_result).value();
  std::vector<AnimationFrame> frames;
  GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  auto frame_error = [&](const std::string& why) {
    return DecodeError::decode(core::fill(texts::kEmbeddedGifFrame, {std::to_string(frames.size()), why}));
  };
  while (frames.size() < kAnimationMaxFrames) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) return err(frame_error(gif_error_text(gif->Error)));
    if (record == TERMINATE_RECORD_TYPE) break;
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* ext = nullptr;
      if (DGifGetExtension(gif.get(), &code, &ext) == GIF_ERROR) return err(frame_error(gif_error_text(gif->Error)));
      if (code == GRAPHICS_EXT_FUNC_CODE && ext != nullptr && ext[0] >= 4) DGifExtensionToGCB(ext[0], ext + 1, &gcb);
      while (ext != nullptr) {
        if (DGifGetExtensionNext(gif.get(), &ext) == GIF_ERROR) return err(frame_error(gif_error_text(gif->Error)));
      }
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return err(frame_error(gif_error_text(gif->Error)));
    const GifImageDesc& desc = gif->Image;
    const auto fw = static_cast<std::uint32_t>(std::max(desc.Width, 0));
    const auto fh = static_cast<std::uint32_t>(std::max(desc.Height, 0));
    if (std::uint64_t{fw} * fh * 4 > kGifMemoryLimit ||
        (frames.size() + 1) * canvas.pixels.size() > kGifMemoryLimit) {
      return err(frame_error("memory limit exceeded"));
    }
    const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
    if (map == nullptr) return err(frame_error("no colour map"));
    std::vector<GifPixelType> indices(std::size_t{fw} * fh);
    // Interlaced images store their rows in four passes.
    std::vector<std::uint32_t> order;
    if (desc.Interlace) {
      for (auto [start, step] : {std::pair{0u, 8u}, {4u, 8u}, {2u, 4u}, {1u, 2u}}) {
        for (std::uint32_t r = start; r < fh; r += step) order.push_back(r);
      }
    } else {
      for (std::uint32_t r = 0; r < fh; ++r) order.push_back(r);
    }
    for (std::uint32_t r : order) {
      if (fw > 0 && DGifGetLine(gif.get(), indices.data() + std::size_t{r} * fw, static_cast<int>(fw)) == GIF_ERROR) {
        return err(frame_error(gif_error_text(gif->Error)));
      }
    }
    std::vector<std::uint8_t> rgba(indices.size() * 4, 0);
    for (std::size_t i = 0; i < indices.size(); ++i) {
      const int index = indices[i];
      if (index == gcb.TransparentColor || index >= map->ColorCount) continue;
      const GifColorType& c = map->Colors[index];
      rgba[4 * i] = c.Red;
      rgba[4 * i + 1] = c.Green;
      rgba[4 * i + 2] = c.Blue;
      rgba[4 * i + 3] = 255;
    }
    FrameDisposal disposal = FrameDisposal::None;
    if (gcb.DisposalMode == DISPOSE_BACKGROUND) disposal = FrameDisposal::Background;
    if (gcb.DisposalMode == DISPOSE_PREVIOUS) disposal = FrameDisposal::Previous;
    const FrameRect rect{static_cast<std::uint32_t>(std::max(desc.Left, 0)), static_cast<std::uint32_t>(std::max(desc.Top, 0)), fw, fh};
    AnimationFrame frame;
    frame.image = composite_animation_frame(canvas, rect, rgba, FrameBlend::Over, disposal);
    frame.delay_ms = gcb.DelayTime == 0 ? kStillFrameDelayMs : static_cast<std::uint32_t>(gcb.DelayTime) * 10;
    frames.push_back(std::move(frame));
    gcb = GraphicsControlBlock{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  }
  return frames;
}

std::uint32_t apng_delay_ms(std::uint16_t num, std::uint16_t den) {
  const std::uint32_t d = den == 0 ? 100 : den;
  const std::uint32_t ms = (std::uint32_t{num} * 1000 + d / 2) / d;
  return ms == 0 ? kStillFrameDelayMs : ms;
}

Result<std::vector<AnimationFrame>, DecodeError> decode_png_animation(std::span<const std::uint8_t> bytes) {
  auto header = png_bytes_size(bytes);
  if (!header) return err(DecodeError::open(core::fill(texts::kEmbeddedPng, {header.error().message})));
  auto split = split_apng(bytes);
  if (!split) return err(DecodeError::open(core::fill(texts::kEmbeddedPng, {split.error()})));
  ApngFile& file = split.value();
  if (!file.animated) {
    auto still = decode_image_bytes(bytes, ImageContainer::Png);
    if (!still) return err(std::move(still).error());
    return std::vector<AnimationFrame>{AnimationFrame{std::move(still).value(), kStillFrameDelayMs}};
  }
  auto canvas_result = new_animation_canvas(header.value().width, header.value().height);
  if (!canvas_result) return err(std::move(canvas_result).error());
  RgbaImage canvas = std::move(canvas_result).value();
  std::size_t next = 0;
  if (!file.images.front().control) {
    // The default image is not part of the animation: decoded once to check it, then dropped.
    if (auto def = png_bytes_decode(file.images.front().png); !def) {
      return err(DecodeError::decode(core::fill(texts::kEmbeddedPng, {def.error().message})));
    }
    next = 1;
  }
  std::vector<AnimationFrame> frames;
  const std::size_t count = std::min<std::size_t>(file.frame_count, kAnimationMaxFrames);
  for (std::size_t i = 0; i < count; ++i, ++next) {
    const std::string index = std::to_string(i);
    if (next >= file.images.size()) {
      return err(DecodeError::decode(core::fill(texts::kEmbeddedPngFrame, {index, texts::kNoMoreImageData})));
    }
    const ApngImage& image = file.images[next];
    auto pixels = png_bytes_decode(image.png);
    if (!pixels) {
      if (pixels.error().message == "palette not expanded") {
        return err(DecodeError::decode(core::fill(texts::kPaletteNotExpanded, {index})));
      }
      return err(DecodeError::decode(core::fill(texts::kEmbeddedPngFrame, {index, pixels.error().message})));
    }
    if (!image.control) return err(DecodeError::decode(core::fill(texts::kMissingFrameControl, {index})));
    const ApngFrameControl& c = *image.control;
    FrameDisposal disposal = FrameDisposal::None;
    if (c.dispose == 1 || (c.dispose == 2 && i == 0)) disposal = FrameDisposal::Background;
    else if (c.dispose == 2) disposal = FrameDisposal::Previous;
    const FrameBlend blend = c.blend == 1 ? FrameBlend::Over : FrameBlend::Source;
    const RgbaImage& px = pixels.value();
    AnimationFrame frame;
    frame.image = composite_animation_frame(canvas, FrameRect{c.x, c.y, px.width, px.height}, px.pixels, blend, disposal);
    frame.delay_ms = apng_delay_ms(c.delay_num, c.delay_den);
    frames.push_back(std::move(frame));
  }
  return frames;
}

}  // namespace

Result<std::vector<AnimationFrame>, DecodeError> decode_embedded_animation(std::span<const std::uint8_t> bytes) {
  const auto kind = sniff_image_container(bytes);
  if (!kind) return err(DecodeError::open(std::string(texts::kEmbeddedNotContainer)));
  Result<std::vector<AnimationFrame>, DecodeError> frames = std::vector<AnimationFrame>{};
  if (*kind == ImageContainer::Gif) {
    frames = decode_gif(bytes);
  } else if (*kind == ImageContainer::Png) {
    frames = decode_png_animation(bytes);
  } else {
    auto still = decode_image_bytes(bytes, *kind);
    if (!still) return err(std::move(still).error());
    frames = std::vector<AnimationFrame>{AnimationFrame{std::move(still).value(), kStillFrameDelayMs}};
  }
  if (frames && frames.value().empty()) return err(DecodeError::decode(std::string(texts::kAnimationZeroFrames)));
  return frames;
}

}  // namespace velmora::media
