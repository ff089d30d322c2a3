// The media senses: argument checks, rendering and the reports for the model.

#include "velmora/agent/senses.hpp"
#include "texts.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "fmt.hpp"
#include "velmora/agent/records.hpp"
#include "velmora/agent/timeline_map.hpp"
#include "velmora/core/format.hpp"

namespace velmora::agent {

using core::Json;
using core::fill;
using detail::num;

namespace {

using Output = core::Result<ai::ToolOutput, std::string>;
constexpr std::string_view kNames[] = {"media_timeline_map", "media_preview_frame", "media_pool_sheet", "media_asset_frame",
                                       "media_asset_strip"};
constexpr std::uint32_t kStripMax = 8;

std::string two(double v) { return core::fmt_fixed(v, 2); }

std::optional<std::string> check_time(double t, std::string_view name) {
  if (!std::isfinite(t)) return fill(texts::kTimeNotFinite, {name});
  if (t < 0) return fill(texts::kTimeNegative, {name, core::fmt_shortest(t)});
  return std::nullopt;
}

std::optional<std::string> check_bound(std::string_view name, std::uint32_t lo, std::uint32_t hi, std::uint32_t v) {
  if (v < lo || v > hi) return fill(texts::kBoundsPixels, {name, num(lo), num(hi), num(v)});
  return std::nullopt;
}

std::optional<std::string> check_frame_bounds(std::uint32_t w, std::uint32_t h) {
  if (auto e = check_bound("max_width", 64, 768, w)) return e;
  return check_bound("max_height", 64, 768, h);
}

double seconds_of(const core::RationalTime& t) {
  return t.rate.num == 0 ? 0.0 : static_cast<double>(t.value) * t.rate.den / t.rate.num;
}

std::string duration_text(const models::MediaSource& m) {
  const double s = seconds_of(m.duration);
  return std::isfinite(s) && s >= 0 ? two(s) + "s" : std::string(texts::kUnknownDuration);
}

bool is_visual(const models::MediaSource& m) { return m.width != 0 && m.height != 0; }

core::Result<const models::MediaSource*, std::string> lookup_visual_media(const models::Project& project, std::uint64_t id) {
  const models::MediaSource* m = models::project_media_by_id(project, models::MediaId(id));
  if (m == nullptr) return core::err(fill(texts::kMediaUnknown, {num(id)}));
  if (m->width == 0 && m->has_audio) return core::err(fill(texts::kMediaAudioOnly, {num(id)}));
  if (!is_visual(*m)) {
    return core::err(fill(texts::kMediaNonvisual,
                          {num(id), num(m->width), num(m->height)}));
  }
  return m;
}

Output timeline_map(const models::Project& project, const TimelineMapArguments& a) {
  const double start = a.start_seconds.value_or(0.0);
  if (auto e = check_time(start, "timeline-map start")) return core::err(std::move(*e));
  double end = 0;
  if (!a.end_seconds) {
    if (!std::isfinite(start + 1) || !(start + 1 > start)) {
      return core::err(std::string(texts::kMapWindowTooLarge));
    }
    const double duration = seconds_of(models::timeline_duration(project.timeline));
    end = std::isfinite(duration) ? std::max(duration, start + 1) : start + 1;
  } else {
    end = *a.end_seconds;
    if (auto e = check_time(end, "timeline-map end")) return core::err(std::move(*e));
    if (start >= end) return core::err(std::string(texts::kMapEndBeforeStart));
  }
  if (a.playhead_seconds) {
    if (auto e = check_time(*a.playhead_seconds, "timeline-map playhead")) return core::err(std::move(*e));
  }
  const std::uint32_t width = a.width.value_or(768);
  if (auto e = check_bound("timeline-map width", 320, 1024, width)) return core::err(std::move(*e));
  TimelineMapArguments request = a;
  request.start_seconds = start;
  request.end_seconds = end;
  request.width = width;
  auto canvas = render_timeline_map(project, request);
  if (!canvas) return core::err(std::move(canvas).error());
  const std::string label = fill(texts::kMapLabel, {two(start), two(end)});
  auto image = png_image_attachment(*canvas, label);
  if (!image) return core::err(fill(texts::kMapEncode, {image.error()}));
  const std::string playhead = a.playhead_seconds ? fill(texts::kMapPlayhead, {two(*a.playhead_seconds)}) : std::string(texts::kMapNoPlayhead);
  const std::string text =
      fill(texts::kMapReport,
           {label, two(start), two(end), num(width), num(project.timeline.tracks.size()),
            num(project.timeline.clip_index.size()), playhead});
  return ai::ToolOutput{text, {std::move(image->image)}};
}

Output preview_frame(VisionState& vision, const models::Project& project, const PreviewFrameArguments& a, double playhead) {
  const double t = a.seconds.value_or(playhead);
  if (auto e = check_time(t, "preview frame time")) return core::err(std::move(*e));
  const std::uint32_t w = a.max_width.value_or(768);
  const std::uint32_t h = a.max_height.value_or(768);
  if (auto e = check_frame_bounds(w, h)) return core::err(std::move(*e));
  auto image = vision_project_frame(vision, project, w, h, t, "project preview");
  if (!image) return core::err(std::move(image).error());
  const std::string text = fill(texts::kPreviewReport, {image->image.label, num(w), num(h)});
  return ai::ToolOutput{text, {std::move(image->image)}};
}

Output pool_sheet(VisionState& vision, const models::Project& project, const PoolSheetArguments& a) {
  if (a.page && *a.page == 0) return core::err(std::string(texts::kSheetPageZero));
  const std::uint32_t page = a.page.value_or(1);
  const std::uint32_t width = a.max_width.value_or(1024);
  if (auto e = check_bound("media-pool sheet max_width", 320, 1024, width)) return core::err(std::move(*e));
  std::vector<models::MediaSource> visual;
  std::vector<models::MediaSource> other;
  for (const auto& [id, source] : models::project_media_iter(project)) (is_visual(source) ? visual : other).push_back(source);
  const std::uint64_t page_count = (visual.size() + kPoolSheetPageSize - 1) / kPoolSheetPageSize;
  if (page_count > std::numeric_limits<std::uint32_t>::max()) return core::err(std::string(texts::kSheetTooManyPages));
  const auto pages = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(page_count));
  if (page > pages) return core::err(fill(texts::kSheetPageOutOfRange, {num(page), num(pages)}));
  const std::size_t from = (page - 1) * kPoolSheetPageSize;
  const std::size_t to = std::min(visual.size(), std::size_t{page} * kPoolSheetPageSize);
  const std::vector<models::MediaSource> items(visual.begin() + static_cast<std::ptrdiff_t>(std::min(from, visual.size())),
                                               visual.begin() + static_cast<std::ptrdiff_t>(to));
  auto sheet = vision_pool_sheet(vision, items, page, pages, width);
  if (!sheet) return core::err(std::move(sheet).error());
  const std::string label = fill(texts::kSheetLabel, {num(page), num(pages)});
  auto image = png_image_attachment(sheet->canvas, label);
  if (!image) return core::err(fill(texts::kSheetEncode, {image.error()}));
  std::string text = fill(
      "Media-pool contact sheet '{}': page {} of {}, showing {} of {} visual item(s); {} audio-only or nonvisual item(s) are "
      "listed but not pictured.",
      {label, num(page), num(pages), num(items.size()), num(visual.size()), num(other.size())});
  if (items.empty()) {
    text += texts::kSheetPicturedNone;
  } else {
    text += texts::kSheetPictured;
    for (const auto& m : items) {
      text += "\n- " + fill(texts::kSheetPicturedItem, {num(m.id.value), asset_display_name(m.path), duration_text(m), num(m.width),
                                                   num(m.height)});
    }
  }
  if (!other.empty()) {
    text += texts::kSheetNotPictured;
    for (const auto& m : other) {
      const char* kind = m.width != 0 ? "nonvisual" : m.has_audio ? "audio-only" : "nonvisual";
      text += "\n- " + fill(texts::kSheetNotPicturedItem, {num(m.id.value), asset_display_name(m.path), kind, duration_text(m)});
    }
  }
  if (!sheet->unavailable.empty()) {
    text += texts::kSheetUnavailable;
    for (const auto& [why, id] : sheet->unavailable) text += "\n- " + fill("#{}: {}", {num(id.value), why});
  }
  return ai::ToolOutput{text, {std::move(image->image)}};
}

Output asset_frame(VisionState& vision, const models::Project& project, const AssetFrameArguments& a) {
  if (a.media_id == 0) return core::err(std::string(texts::kMediaIdZero));
  const double t = a.seconds.value_or(0.0);
  if (auto e = check_time(t, "asset frame time")) return core::err(std::move(*e));
  const std::uint32_t w = a.max_width.value_or(768);
  const std::uint32_t h = a.max_height.value_or(768);
  if (auto e = check_frame_bounds(w, h)) return core::err(std::move(*e));
  auto media = lookup_visual_media(project, a.media_id);
  if (!media) return core::err(std::move(media).error());
  auto image = vision_asset_frame(vision, (*media)->path, w, h, t);
  if (!image) return core::err(std::move(image).error());
  const std::string text =
      fill(texts::kAssetFrameReport, {num(a.media_id), image->image.label, num(w), num(h)});
  return ai::ToolOutput{text, {std::move(image->image)}};
}

// The sample times of a strip: one (the start) for a still or a count of 1, else the window's
// ends and evenly spaced times between them.
core::Result<std::vector<double>, std::string> strip_times(std::uint32_t count, bool still, double start, double end) {
  if (auto e = check_time(start, "asset-strip start")) return core::err(std::move(*e));
  if (auto e = check_time(end, "asset-strip end")) return core::err(std::move(*e));
  if (start >= end) return core::err(std::string(texts::kStripEndBeforeStart));
  if (count < 1 || count > kStripMax) {
    return core::err(fill(texts::kStripCount, {num(kStripMax), num(count)}));
  }
  if (still || count == 1) return std::vector<double>{start};
  std::vector<double> times;
  for (std::uint32_t i = 0; i < count; ++i) times.push_back(start + (end - start) * i / (count - 1));
  times.back() = end;
  return times;
}

Output asset_strip(VisionState& vision, const models::Project& project, const AssetStripArguments& a) {
  if (a.media_id == 0) return core::err(std::string(texts::kMediaIdZero));
  const std::uint32_t count = a.count.value_or(6);
  if (auto checked = strip_times(count, false, a.start_seconds, a.end_seconds); !checked) {
    return core::err(std::move(checked).error());
  }
  const std::uint32_t w = a.max_width.value_or(768);
  const std::uint32_t h = a.max_height.value_or(768);
  if (auto e = check_frame_bounds(w, h)) return core::err(std::move(*e));
  auto media = lookup_visual_media(project, a.media_id);
  if (!media) return core::err(std::move(media).error());
  auto times = strip_times(count, (*media)->is_image, a.start_seconds, a.end_seconds);
  std::vector<ai::ImageAttachment> images;
  std::string labels;
  for (const double t : *times) {
    auto image = vision_asset_frame(vision, (*media)->path, w, h, t);
    if (!image) return core::err(std::move(image).error());
    if (!labels.empty()) labels += "; ";
    labels += image->image.label;
    images.push_back(std::move(image->image));
  }
  const std::string text = fill(texts::kStripReport,
                                {num(images.size()), num(a.media_id), two(a.start_seconds), two(a.end_seconds),
                                 (*media)->is_image ? texts::kStripStill : "", labels});
  return ai::ToolOutput{text, std::move(images)};
}

}  // namespace

Output run_media_sense(VisionState& vision, const models::Project& project, const std::string& name, const Json& arguments,
                       double playhead_seconds) {
  if (std::find(std::begin(kNames), std::end(kNames), name) == std::end(kNames)) {
    return core::err(fill(texts::kUnknownSense,
                          {name, kNames[0], kNames[1], kNames[2], kNames[3], kNames[4]}));
  }
  if (!arguments.is_object()) return core::err(fill(texts::kSenseArgumentsNotObject, {name}));
  const auto invalid = [&name](const std::string& why) { return fill(texts::kSenseArgumentsInvalid, {name, why}); };
  if (name == kNames[0]) {
    auto a = decode_timeline_map_arguments(arguments);
    if (!a) return core::err(invalid(a.error()));
    return timeline_map(project, *a);
  }
  if (name == kNames[1]) {
    auto a = decode_preview_frame_arguments(arguments);
    if (!a) return core::err(invalid(a.error()));
    return preview_frame(vision, project, *a, playhead_seconds);
  }
  if (name == kNames[2]) {
    auto a = decode_pool_sheet_arguments(arguments);
    if (!a) return core::err(invalid(a.error()));
    return pool_sheet(vision, project, *a);
  }
  if (name == kNames[3]) {
    auto a = decode_asset_frame_arguments(arguments);
    if (!a) return core::err(invalid(a.error()));
    return asset_frame(vision, project, *a);
  }
  auto a = decode_asset_strip_arguments(arguments);
  if (!a) return core::err(invalid(a.error()));
  return asset_strip(vision, project, *a);
}

}  // namespace velmora::agent
