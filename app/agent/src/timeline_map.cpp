// Drawing the timeline map.

#include "velmora/agent/timeline_map.hpp"
#include "texts.hpp"

#include "text_util.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "velmora/core/format.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::agent {

namespace {

constexpr std::uint32_t kBackground = rgba_colour(18, 20, 25);
constexpr std::uint32_t kBand = rgba_colour(27, 30, 37);
constexpr std::uint32_t kLeftCell = rgba_colour(24, 27, 33);
constexpr std::uint32_t kRule = rgba_colour(66, 71, 84);
constexpr std::uint32_t kLaneEven = rgba_colour(29, 32, 39);
constexpr std::uint32_t kLaneOdd = rgba_colour(32, 35, 43);
constexpr std::uint32_t kOmitted = rgba_colour(55, 43, 65);
constexpr std::uint32_t kBright = rgba_colour(238, 240, 245);
constexpr std::uint32_t kDim = rgba_colour(169, 176, 190);
constexpr std::uint32_t kClipText = rgba_colour(250, 251, 253);
constexpr std::uint32_t kPlayhead = rgba_colour(255, 59, 79);

struct KindStyle {
  const char* name;
  std::uint32_t colour;
};
// In TrackKind order.
constexpr KindStyle kKinds[] = {
    {"VIDEO", rgba_colour(74, 111, 165)},   {"AUDIO", rgba_colour(201, 152, 70)},   {"TEXT", rgba_colour(94, 139, 126)},
    {"STICKER", rgba_colour(191, 111, 74)}, {"EFFECT", rgba_colour(123, 104, 166)}, {"FILTER", rgba_colour(74, 140, 140)},
    {"ADJUSTMENT", rgba_colour(108, 91, 123)},
};
// In MarkerColor order.
constexpr std::uint32_t kMarkerColours[] = {rgba_colour(0, 229, 199),   rgba_colour(74, 158, 245), rgba_colour(167, 123, 245),
                                            rgba_colour(245, 111, 192), rgba_colour(245, 90, 90),  rgba_colour(245, 154, 60),
                                            rgba_colour(240, 208, 74),  rgba_colour(111, 216, 94)};

constexpr double kSteps[] = {0.1, 0.25, 0.5, 1, 2, 5, 10, 15, 30, 60, 120, 300};

double seconds_of(const core::RationalTime& t) {
  if (t.rate.num == 0) return 0.0;
  return static_cast<double>(t.value) * t.rate.den / t.rate.num;
}

struct Row {
  enum class Kind { Track, Omitted, Empty } kind;
  const models::Track* track = nullptr;
  std::size_t omitted = 0;
};

std::vector<Row> map_rows(const models::Timeline& timeline) {
  std::vector<const models::Track*> tracks;
  for (const models::TrackId id : timeline.order) {
    if (const models::Track* t = models::timeline_track_by_id(timeline, id)) tracks.push_back(t);
  }
  std::reverse(tracks.begin(), tracks.end());
  const std::size_t n = tracks.size();
  std::vector<Row> rows;
  if (n == 0) return {Row{Row::Kind::Empty}};
  if (n <= 14) {
    for (const auto* t : tracks) rows.push_back(Row{Row::Kind::Track, t});
    return rows;
  }
  std::vector<std::size_t> picked;
  for (std::size_t i = 0; i <= 12; ++i) picked.push_back(i);
  for (std::size_t i = 0; i < n; ++i) {
    if (tracks[i]->main) {
      if (i >= 13) picked[12] = i;
      break;
    }
  }
  bool inserted = false;
  for (std::size_t k = 0; k < picked.size(); ++k) {
    rows.push_back(Row{Row::Kind::Track, tracks[picked[k]]});
    if (!inserted && k + 1 < picked.size() && picked[k + 1] != picked[k] + 1) {
      rows.push_back(Row{Row::Kind::Omitted, nullptr, n - 13});
      inserted = true;
    }
  }
  if (!inserted) rows.push_back(Row{Row::Kind::Omitted, nullptr, n - 13});
  return rows;
}

std::string tick_label(double t, double step) {
  if (t >= 60) return format_time_label(t);
  const double whole = std::round(t);
  if (std::fabs(t - whole) <= 0.005) return core::fmt_fixed(whole, 0) + "s";
  return core::fmt_fixed(t, step == 0.25 ? 2 : 1) + "s";
}

std::int32_t label_width(const std::string& text) { return static_cast<std::int32_t>(6 * detail::char_count(text)); }

std::string clip_description(const models::Project& project, const models::Clip& clip) {
  if (const auto* media = clip.content.media()) {
    const models::MediaSource* source = models::project_media_by_id(project, media->media);
    if (source != nullptr && source->path.has_filename()) {
      const std::string name = source->path.filename().string();
      if (core::utf8_valid(name)) {
        std::string out;
        push_escaped_label_text(out, name, 48);
        return out;
      }
    }
    return std::string(texts::kMapMissingMedia);
  }
  const models::Generator& g = *clip.content.generator();
  if (const auto* text = g.as<models::Generator::Text>()) {
    std::string out = "TEXT \"";
    push_escaped_label_text(out, text->content, 32);
    return out + "\"";
  }
  static constexpr const char* kWords[] = {"TEXT", "SOLID", "SHAPE", "STICKER", "LOTTIE", "EFFECT", "FILTER", "ADJUSTMENT"};
  return kWords[static_cast<std::size_t>(g.kind())];
}

}  // namespace

std::string format_time_label(double seconds) {
  const double whole = std::round(seconds);
  const bool near_whole = std::fabs(seconds - whole) <= 0.005;
  if (seconds < 60) return (near_whole ? core::fmt_fixed(whole, 0) : core::fmt_fixed(seconds, 1)) + "s";
  if (near_whole) {
    const auto total = static_cast<std::int64_t>(whole);
    const std::int64_t s = total % 60;
    return std::to_string(total / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
  }
  const double m = std::floor(seconds / 60);
  const std::string s = core::fmt_fixed(seconds - 60 * m, 1);
  return core::fmt_fixed(m, 0) + ":" + (s.size() < 4 ? std::string(4 - s.size(), '0') : "") + s;
}

void push_escaped_label_text(std::string& out, std::string_view text, std::size_t budget) {
  std::size_t used = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const char32_t c = core::utf8_next(text, i);
    std::string piece;
    if (c == U'\t') piece = "\\t";
    else if (c == U'\n') piece = "\\n";
    else if (c == U'\r') piece = "\\r";
    else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) piece = "?";
    else piece = std::string(text.substr(start, i - start));
    const std::size_t cost = piece.size() == 2 && piece[0] == '\\' ? 2 : 1;
    if (used + cost > budget) return;
    used += cost;
    out += piece;
  }
}

core::Result<SchematicCanvas, std::string> render_timeline_map(const models::Project& project,
                                                               const TimelineMapArguments& request) {
  const double start = request.start_seconds.value_or(0.0);
  if (!std::isfinite(start) || start < 0) return core::err(std::string(texts::kMapStartInvalid));
  if (request.playhead_seconds && !std::isfinite(*request.playhead_seconds)) {
    return core::err(std::string(texts::kMapPlayheadInvalid));
  }
  double end = 0;
  if (request.end_seconds) {
    end = *request.end_seconds;
    if (!std::isfinite(end)) return core::err(std::string(texts::kMapEndInvalid));
    if (!(end > start)) return core::err(std::string(texts::kMapEndBeforeStart));
  } else {
    const double one = start + 1;
    if (!std::isfinite(one) || !(one > start)) {
      return core::err(std::string(texts::kMapWindowTooLarge));
    }
    const double duration = seconds_of(models::timeline_duration(project.timeline));
    end = std::isfinite(duration) ? std::max(one, duration) : one;
  }
  const double span = end - start;
  const std::int32_t W = static_cast<std::int32_t>(std::clamp<std::uint32_t>(request.width.value_or(768), 320, 1024));
  const std::int32_t L = W - 150;
  const models::Timeline& timeline = project.timeline;

  const std::vector<Row> rows = map_rows(timeline);
  const std::uint64_t R = rows.size();
  if (R > std::numeric_limits<std::uint32_t>::max()) return core::err(std::string(texts::kMapRows));
  const std::uint64_t height = 48 * R + 62;
  if (height > std::numeric_limits<std::uint32_t>::max()) return core::err(std::string(texts::kMapHeightOverflow));
  if (height > 768) return core::err(std::string(texts::kMapHeightBound));
  auto made = schematic_canvas_new(static_cast<std::uint32_t>(W), static_cast<std::uint32_t>(height), kBackground);
  if (!made) return made;
  SchematicCanvas& c = *made;
  const std::int32_t B = static_cast<std::int32_t>(38 + 48 * R);

  const auto pos = [&](double t) {
    const double f = std::clamp((t - start) / span, 0.0, 1.0);
    return 142.0 + f * L;
  };
  const auto x_of = [&](double t) {
    return static_cast<std::int32_t>(std::clamp<double>(std::round(pos(t)), 142, W - 9));
  };

  // Header.
  schematic_canvas_fill_rect(c, 0, 0, W, 38, kBand);
  schematic_canvas_fill_rect(c, 0, 0, 142, 38, kLeftCell);
  schematic_canvas_draw_text(c, texts::kMapTitle, 10, 8, 124, 9, kBright);
  schematic_canvas_draw_text(c, texts::kMapColumnTitle, 10, 22, 124, 9, kDim);
  schematic_canvas_fill_rect(c, 142, 37, W - 9 - 142 + 1, 1, kRule);
  schematic_canvas_fill_rect(c, 141, 0, 1, 38, kRule);

  // Ruler.
  double step = kSteps[0];
  double best = std::numeric_limits<double>::infinity();
  for (const double s : kSteps) {
    const double k = span / s;
    double cost = std::fabs(k - 9);
    if (k < 7) cost += 10 * (7 - k);
    if (k > 12) cost += 10 * (k - 12);
    if (cost < best) {
      best = cost;
      step = s;
    }
  }
  const double first = std::ceil(start / step);
  const double last = std::floor(end / step);
  if (std::isfinite(first) && std::isfinite(last) && last >= first) {
    const double Lm = std::max(1.0, static_cast<double>(L));
    const double stride = std::max(1.0, std::ceil(std::max(1.0, last - first + 1) / Lm));
    std::optional<std::int32_t> prev_x;
    std::optional<std::pair<std::int32_t, std::int32_t>> prev_label;
    for (double i = 0; i <= Lm; ++i) {
      const double j = first + stride * i;
      if (j > last + 0.5) break;
      const double t = step * j;
      if (!std::isfinite(t)) continue;
      const std::int32_t x = x_of(t);
      if (prev_x && *prev_x == x) continue;
      prev_x = x;
      schematic_canvas_fill_rect(c, x, 31, 1, 6, kDim);
      const std::string label = tick_label(t, step);
      const std::int32_t w = label_width(label);
      std::int32_t lx = x - w / 2;
      lx = lx < 142 ? 142 : std::min(lx, std::max(W - 8 - w, 142));
      if (!prev_label || lx > prev_label->first + prev_label->second + 2) {
        schematic_canvas_draw_text(c, label, lx, 6, W - 8 - lx, 9, kBright);
        prev_label = {lx, w};
      }
    }
  }

  // Rows.
  std::uint64_t drawn_clips = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::int32_t y0 = static_cast<std::int32_t>(38 + 48 * i);
    schematic_canvas_fill_rect(c, 142, y0, W - 9 - 142 + 1, 48, i % 2 == 0 ? kLaneEven : kLaneOdd);
    schematic_canvas_fill_rect(c, 0, y0, 142, 48, kLeftCell);
    schematic_canvas_fill_rect(c, 0, y0 + 47, W - 9 + 1, 1, kRule);
    const Row& row = rows[i];
    if (row.kind == Row::Kind::Omitted) {
      schematic_canvas_fill_rect(c, 0, y0, W - 9 + 1, 48, kOmitted);
      const std::string text = "... " + std::to_string(row.omitted) + " LANES OMITTED ...";
      const std::int32_t x = std::max((W - 8 - label_width(text)) / 2, 5);
      schematic_canvas_draw_text(c, text, x, y0 + 20, W - 12 - x, 9, kBright);
      continue;
    }
    if (row.kind == Row::Kind::Empty) {
      schematic_canvas_draw_text(c, texts::kMapNoTracks, 11, y0 + 20, 124, 9, kDim);
      schematic_canvas_draw_text(c, texts::kMapEmptyTimeline, 152, y0 + 20, W - 168, 9, kDim);
      continue;
    }
    const models::Track& track = *row.track;
    const KindStyle& style = kKinds[static_cast<std::size_t>(track.kind)];
    schematic_canvas_fill_rect(c, 3, y0 + 5, 4, 38, style.colour);
    schematic_canvas_draw_text(c, track.name, 11, y0 + 8, 124, 9, kBright);
    std::string kind_line = std::string(style.name) + " #" + std::to_string(track.id.value);
    if (track.main) kind_line += " MAIN";
    schematic_canvas_draw_text(c, kind_line, 11, y0 + 25, 124, 9, kDim);
    for (const auto& [id, clip] : models::track_clips_iter(track)) {
      const double cs = seconds_of(clip.timeline.start);
      const double cd = seconds_of(clip.timeline.duration);
      const double ce = cs + cd;
      if (!std::isfinite(cs) || !std::isfinite(cd) || !std::isfinite(ce) || !(cs < end) || !(ce > start) || !(cd > 0)) continue;
      const std::int32_t x0 = std::clamp(static_cast<std::int32_t>(std::floor(pos(std::max(cs, start)))), 142, W - 9);
      std::int32_t x1 = std::clamp(static_cast<std::int32_t>(std::ceil(pos(std::min(ce, end)))), 143, W - 8);
      x1 = std::min(std::max(x1, x0 + 1), W - 8);
      const std::int32_t w = x1 - x0;
      schematic_canvas_fill_rect(c, x0, y0 + 6, w, 36, style.colour);
      ++drawn_clips;
      if (w >= 9) {
        schematic_canvas_draw_text(c, "#" + std::to_string(id.value) + " " + clip_description(project, clip), x0 + 4, y0 + 11,
                                   w - 8, 9, kClipText);
      }
      if (w >= 74) {
        schematic_canvas_draw_text(c, format_time_label(cs) + "-" + format_time_label(ce), x0 + 4, y0 + 26, w - 8, 9,
                                   kClipText);
      }
    }
  }

  // Markers.
  std::size_t drawn_markers = 0;
  for (const models::Marker& marker : timeline.markers) {
    const double t = seconds_of(marker.tick);
    if (!std::isfinite(t) || t < start || t > end) continue;
    const std::int32_t x = x_of(t);
    const std::uint32_t colour = kMarkerColours[static_cast<std::size_t>(marker.color)];
    schematic_canvas_fill_rect(c, x, 36, 1, static_cast<std::int32_t>(48 * R + 2), colour);
    schematic_canvas_fill_rect(c, x - 2, 32, 5, 4, colour);
    std::string label = "M#" + std::to_string(marker.id.value) + " ";
    push_escaped_label_text(label, marker.name, 28);
    const std::int32_t y = drawn_markers % 2 == 0 ? 18 : 27;
    schematic_canvas_draw_text(c, label, x + 3, y, W - 12 - x, 8, colour);
    ++drawn_markers;
  }

  // Playhead.
  if (request.playhead_seconds) {
    const double p = *request.playhead_seconds;
    if (p >= start && p <= end) {
      const std::int32_t x = x_of(p);
      schematic_canvas_fill_rect(c, x, 37, 2, B - 37, kPlayhead);
      const std::int32_t runs[][3] = {{30, 0, 2}, {31, 0, 3}, {32, -1, 3}, {33, -1, 4}, {34, -2, 4}, {35, -2, 5}};
      for (const auto& r : runs) schematic_canvas_fill_rect(c, x + r[1], r[0], r[2] - r[1] + 1, 1, kPlayhead);
    }
  }

  // Footer.
  schematic_canvas_fill_rect(c, 0, B, W, 24, kBand);
  schematic_canvas_fill_rect(c, 0, B, W, 1, kRule);
  const std::string footer = "SCHEMATIC | " + format_time_label(start) + "-" + format_time_label(end) + " | " +
                             std::to_string(timeline.tracks.size()) + " LANES | " + std::to_string(drawn_clips) +
                             " CLIPS | " + std::to_string(timeline.markers.size()) + " MARKERS";
  schematic_canvas_draw_text(c, footer, 10, B + 8, W - 20, 9, kDim);
  return made;
}

}  // namespace velmora::agent
