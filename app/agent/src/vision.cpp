// Rendering the assistant's pictures.

#include "velmora/agent/vision.hpp"
#include "texts.hpp"

#include "text_util.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "fmt.hpp"
#include "text_util.hpp"
#include "velmora/core/display_text.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/utf8.hpp"
#include "velmora/engine/engine.hpp"
#include "velmora/media/probe.hpp"
#include "velmora/models/edits/media.hpp"
#include "velmora/render/png.hpp"

namespace velmora::agent {

using core::fill;
using detail::num;

namespace {


std::string two(double v) { return core::fmt_fixed(v, 2); }

std::vector<models::MediaSource> fingerprint_of(const models::Project& project) {
  std::vector<models::MediaSource> out;
  for (const auto& [id, source] : models::project_media_iter(project)) out.push_back(source);
  std::sort(out.begin(), out.end(), [](const models::MediaSource& a, const models::MediaSource& b) {
    if (a.path != b.path) return a.path < b.path;
    return a.id < b.id;
  });
  return out;
}

core::Result<render::Renderer*, std::string> renderer_for(VisionState& state, const models::Project& project) {
  auto fingerprint = fingerprint_of(project);
  const bool same = state.renderer && fingerprint == state.media_fingerprint;
  if (!state.renderer) {
    auto made = state.make_renderer ? state.make_renderer() : render::renderer_new();
    if (!made) return core::err(fill(texts::kRendererUnavailable, {made.error().display()}));
    state.renderer.emplace(std::move(*made));
  }
  if (!same) {
    render::renderer_clear_caches(*state.renderer);
    state.media_fingerprint = std::move(fingerprint);
  }
  return &*state.renderer;
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> frame_size(std::uint32_t w, std::uint32_t h) {
  if (w == 0 || h == 0) return std::nullopt;
  return std::make_pair(std::clamp(w, kVisionMinSide, kVisionMaxSide), std::clamp(h, kVisionMinSide, kVisionMaxSide));
}

double index_seconds(std::int64_t index, core::Rational rate) {
  return rate.num == 0 ? 0.0 : static_cast<double>(index) * rate.den / rate.num;
}

}  // namespace

core::Result<std::int64_t, std::string> frame_index_at_seconds(std::int32_t num_, std::int32_t den, std::int64_t frames,
                                                               double t) {
  if (!std::isfinite(t)) return core::err(std::string(texts::kFrameTimeNotFinite));
  if (t < 0) return core::err(fill(texts::kFrameTimeNegative, {core::fmt_shortest(t)}));
  if (num_ <= 0 || den <= 0) {
    return core::err(fill(texts::kFrameRateInvalid, {std::to_string(num_), std::to_string(den)}));
  }
  if (frames <= 0) return 0;
  const double x = t * num_ / den;
  if (!std::isfinite(x) || x >= static_cast<double>(frames - 1)) return frames - 1;
  return std::clamp<std::int64_t>(std::llround(x), 0, frames - 1);
}

std::string asset_display_name(const std::filesystem::path& path) {
  const std::string shown = core::clean_display_text(detail::first_chars(path.filename().string(), 128), 128);
  return shown.empty() ? std::string("asset") : shown;
}

std::string redact_media_path_in_error(const std::filesystem::path& path, std::string_view error) {
  const std::string full = path.string();
  std::string out(error);
  if (full.empty()) return out;
  const std::string name = asset_display_name(path);
  for (std::size_t at = out.find(full); at != std::string::npos; at = out.find(full, at + name.size())) {
    out.replace(at, full.size(), name);
  }
  return out;
}

core::Result<VisionImage, std::string> png_image_attachment(const core::RgbaImage& image, std::string label) {
  auto png = render::encode_rgba_png(image);
  if (!png) return core::err(png.error().display());
  VisionImage out;
  out.image = ai::ImageAttachment{"image/png", std::move(label),
                                  std::make_shared<const std::vector<std::uint8_t>>(std::move(*png))};
  out.width = image.width;
  out.height = image.height;
  return out;
}

core::Result<VisionImage, std::string> vision_project_frame(VisionState& state, const models::Project& project,
                                                            std::uint32_t width, std::uint32_t height, double seconds,
                                                            std::string_view label) {
  const auto size = frame_size(width, height);
  if (!size) return core::err(fill(texts::kFrameSize, {num(width), num(height)}));
  const core::Rational rate = project.timeline.frame_rate;
  const std::int64_t frames = models::timeline_duration(project.timeline).value;
  auto index = frame_index_at_seconds(rate.num, rate.den, frames, seconds);
  if (!index) return core::err(std::move(index).error());
  auto renderer = renderer_for(state, project);
  if (!renderer) return core::err(std::move(renderer).error());
  const double at = index_seconds(*index, rate);
  auto frame = render::render_timeline_frame(**renderer, project, core::RationalTime(*index, rate), size->first, size->second);
  if (!frame) return core::err(fill(texts::kProjectFrameRender, {two(at), frame.error().display()}));
  auto image = png_image_attachment(*frame, fill(texts::kFrameCaption, {label, two(at)}));
  if (!image) return core::err(fill(texts::kProjectFrameEncode, {image.error()}));
  return image;
}

core::Result<AssetFrame, std::string> vision_select_asset_frame(VisionState& state, const std::filesystem::path& path,
                                                                double seconds, std::uint32_t width, std::uint32_t height) {
  if (!std::isfinite(seconds)) return core::err(std::string(texts::kFrameTimeNotFinite));
  if (seconds < 0) return core::err(fill(texts::kFrameTimeNegative, {core::fmt_shortest(seconds)}));
  if (width == 0 || height == 0) return core::err(std::string(texts::kAssetFrameSize));
  const std::string name = asset_display_name(path);
  auto probe = media::probe_media_file(path.string());
  if (!probe) return core::err(fill(texts::kAssetInspect, {name, redact_media_path_in_error(path, probe.error().display())}));

  models::MediaSource source;
  source.path = path;
  source.width = probe->width;
  source.height = probe->height;
  if (probe->is_image) {
    source.frame_rate = core::Rational{1000, 1};
    source.duration = core::RationalTime(5000, source.frame_rate);
    source.is_image = true;
  } else {
    if (probe->width == 0 || probe->height == 0) {
      return core::err(fill(texts::kAssetNotVisual, {name, probe->has_audio ? "audio-only" : "nonvisual"}));
    }
    source.frame_rate = probe->frame_rate;
    source.duration = core::RationalTime(std::max<std::int64_t>(probe->duration, 0), probe->frame_rate);
    source.has_audio = probe->has_audio;
  }
  const core::Rational rate = source.frame_rate;
  auto index = frame_index_at_seconds(rate.num, rate.den, source.duration.value, seconds);
  if (!index) return core::err(fill(texts::kAssetSelect, {name, index.error()}));
  const auto prepare = [&name](std::string_view why) { return fill(texts::kAssetPrepare, {name, why}); };
  if (source.width == 0 || source.height == 0) {
    return core::err(prepare(source.has_audio ? std::string(texts::kAssetPrepareAudioOnly)
                                              : fill(texts::kAssetPrepareNoPicture, {num(source.width), num(source.height)})));
  }
  if (!rate.is_valid()) {
    return core::err(prepare(fill(texts::kAssetPrepareRate, {std::to_string(rate.num), std::to_string(rate.den)})));
  }
  if (source.duration.value <= 0) return core::err(prepare(texts::kAssetPrepareNoFrames));

  models::Project scratch = engine::project_new("agent vision asset", rate.num, rate.den);
  auto media_id = models::id_allocate<models::MediaId>();
  auto track_id = models::id_allocate<models::TrackId>();
  if (!media_id || !track_id) {
    return core::err(fill(texts::kScratchClip, {(!media_id ? media_id.error() : track_id.error()).display()}));
  }
  source.id = *media_id;
  models::project_insert_media(scratch, source);
  models::Track track;
  track.id = *track_id;
  track.kind = models::TrackKind::Video;
  track.name = "Media";
  models::timeline_add_track(scratch.timeline, std::move(track));
  const core::TimeRange whole(core::RationalTime(0, rate), source.duration);
  auto clip = models::project_insert_media_clip(scratch, *track_id, *media_id, whole, core::RationalTime(0, rate));
  if (!clip) return core::err(fill(texts::kScratchClip, {clip.error().display()}));

  auto renderer = renderer_for(state, scratch);
  if (!renderer) return core::err(std::move(renderer).error());
  auto frame = render::render_output_frame(**renderer, scratch, core::RationalTime(*index, rate), width, height);
  if (!frame) {
    return core::err(fill(texts::kAssetRender,
                          {name, two(index_seconds(*index, rate)), redact_media_path_in_error(path, frame.error().display())}));
  }
  return AssetFrame{std::move(*frame), *index, rate};
}

core::Result<VisionImage, std::string> vision_asset_frame(VisionState& state, const std::filesystem::path& path,
                                                          std::uint32_t width, std::uint32_t height, double seconds) {
  const auto size = frame_size(width, height);
  if (!size) return core::err(fill(texts::kFrameSize, {num(width), num(height)}));
  auto selected = vision_select_asset_frame(state, path, seconds, size->first, size->second);
  if (!selected) return core::err(std::move(selected).error());
  auto image = png_image_attachment(
      selected->frame, fill(texts::kFrameCaption, {asset_display_name(path), two(index_seconds(selected->index, selected->rate))}));
  if (!image) return core::err(fill(texts::kAssetEncode, {image.error()}));
  return image;
}

core::Result<PoolSheet, std::string> vision_pool_sheet(VisionState& state, const std::vector<models::MediaSource>& items,
                                                       std::uint32_t page, std::uint32_t pages, std::uint32_t max_width) {
  if (items.size() > kPoolSheetPageSize) {
    return core::err(fill(texts::kSheetTooManyItems, {num(kPoolSheetPageSize)}));
  }
  const std::int32_t W = static_cast<std::int32_t>(std::clamp<std::uint32_t>(max_width, 320, 1024));
  const std::int32_t tw = (W - 48) / 4;
  const std::int32_t th = std::max(9 * tw / 16, 48);
  const std::int32_t rows = std::max<std::int32_t>(1, static_cast<std::int32_t>((items.size() + 3) / 4));
  const std::int32_t height = 36 + rows * (th + 36);
  auto made = schematic_canvas_new(static_cast<std::uint32_t>(W), static_cast<std::uint32_t>(height), 0xff191412u);
  if (!made) return core::err(std::move(made).error());
  PoolSheet sheet{std::move(*made), {}};
  SchematicCanvas& c = sheet.canvas;
  schematic_canvas_draw_text(c, fill(texts::kSheetTitle, {num(page), num(pages)}), 12, 9, W - 24, 9, 0xfff5f0eeu);
  if (items.empty()) {
    schematic_canvas_draw_text(c, texts::kSheetEmpty, 12, 50, W - 24, 9, 0xffbeb0a9u);
    return sheet;
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    const models::MediaSource& item = items[i];
    const double duration = item.is_image ? 0.0 : index_seconds(item.duration.value, item.frame_rate);
    const double midpoint = std::isfinite(duration) && duration > 0 ? duration / 2 : 0.0;
    auto frame = vision_select_asset_frame(state, item.path, midpoint, static_cast<std::uint32_t>(tw), static_cast<std::uint32_t>(th));
    const std::int32_t col = static_cast<std::int32_t>(i % 4);
    const std::int32_t row = static_cast<std::int32_t>(i / 4);
    const std::int32_t x = 12 + col * (tw + 8);
    const std::int32_t y = 32 + row * (th + 36);
    schematic_canvas_fill_rect(c, x, y, tw, th + 28, 0xff27201du);
    schematic_canvas_fill_rect(c, x, y, tw, th, 0xff110d0bu);
    std::optional<std::string> failure;
    if (!frame) {
      failure = frame.error();
    } else if (frame->frame.width != static_cast<std::uint32_t>(tw) || frame->frame.height != static_cast<std::uint32_t>(th) ||
               frame->frame.pixels.size() != std::size_t(tw) * std::size_t(th) * 4) {
      failure = texts::kMalformedFrame;
    } else {
      for (std::int32_t py = 0; py < th; ++py) {
        for (std::int32_t px = 0; px < tw; ++px) {
          const std::uint8_t* s = frame->frame.pixels.data() + (std::size_t(py) * std::size_t(tw) + std::size_t(px)) * 4;
          schematic_canvas_fill_rect(c, x + px, y + py, 1, 1, rgba_colour(s[0], s[1], s[2]));
        }
      }
    }
    if (failure) {
      schematic_canvas_fill_rect(c, x, y, tw, th, 0xff2b2544u);
      schematic_canvas_draw_text(c, texts::kSheetTileUnavailable, x + 6, y + th / 2 - 4, tw - 12, 9, 0xffbab2ffu);
      sheet.unavailable.emplace_back(*failure, item.id);
    }
    schematic_canvas_draw_text(c, "#" + num(item.id.value) + " " + asset_display_name(item.path), x + 5, y + th + 5, tw - 10, 9,
                               0xfff5f0eeu);
    const std::string dur = std::isfinite(duration) && duration > 0 ? core::fmt_fixed(duration, 1) + "s" : std::string(texts::kUnknownDuration);
    schematic_canvas_draw_text(c, fill("{}  {}x{}", {dur, num(item.width), num(item.height)}), x + 5, y + th + 16, tw - 10, 9,
                               0xffbeb0a9u);
  }
  return sheet;
}

}  // namespace velmora::agent
