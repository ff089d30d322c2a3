#include "view_labels.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "text_util.hpp"
#include "velmora/core/format.hpp"
#include "velmora/models/retime.hpp"

namespace velmora::worker {

namespace {

std::string two_digits(std::int64_t v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

std::string clock_label(std::int64_t seconds, bool pad_minutes) {
  const std::int64_t h = seconds / 3600;
  const std::int64_t m = seconds % 3600 / 60;
  const std::int64_t s = seconds % 60;
  if (h > 0) return std::to_string(h) + ":" + two_digits(m) + ":" + two_digits(s);
  return (pad_minutes ? two_digits(m) : std::to_string(m)) + ":" + two_digits(s);
}

// round(a × b / c) with halves up, in 128 bits; c > 0.
std::int64_t ratio_half_up(std::int64_t a, std::int64_t b, std::int64_t c) {
  const __int128 num = static_cast<__int128>(a) * b * 2 + c;
  const __int128 q = num / (static_cast<__int128>(c) * 2);
  return q > std::numeric_limits<std::int64_t>::max() ? std::numeric_limits<std::int64_t>::max()
                                                      : static_cast<std::int64_t>(q);
}

}  // namespace

std::int32_t sat32(std::int64_t v) noexcept {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

std::string clip_duration_label(const core::RationalTime& d) {
  double s = d.rate.num > 0 && d.rate.den > 0 ? static_cast<double>(d.value) * d.rate.den / d.rate.num : 0.0;
  if (!(s >= 0.0)) s = 0.0;
  if (s < 60.0) return core::fmt_fixed(s, 1) + "s";
  return clock_label(std::llround(s), false);
}

std::string media_duration_label(const core::RationalTime& d) {
  if (d.rate.num <= 0 || d.rate.den <= 0) return {};
  const __int128 value = std::max<std::int64_t>(d.value, 0);
  const __int128 seconds = (value * d.rate.den + d.rate.num / 2) / d.rate.num;
  return clock_label(static_cast<std::int64_t>(seconds), true);
}

std::string speed_label(const models::Clip& clip) {
  const bool curve = !clip.speed_curve.is_constant_of(1.0f);
  if (clip.speed.num == clip.speed.den && !clip.reversed && !curve) return {};
  const float factor = clip.speed.num > 0 && clip.speed.den > 0
                           ? static_cast<float>(clip.speed.num) / static_cast<float>(clip.speed.den)
                           : 1.0f;
  std::string out;
  if (curve || std::fabs(factor - 1.0f) > 1.1920929e-7f) {
    double v = factor;
    if (curve) v *= models::clip_average_speed(clip);
    std::string number = core::fmt_fixed(v, 2);
    while (!number.empty() && number.back() == '0') number.pop_back();
    if (!number.empty() && number.back() == '.') number.pop_back();
    out = (curve ? "~" : "") + number + "x";
  }
  if (clip.reversed) out += out.empty() ? "R" : " R";
  return out;
}

std::string lut_stem(const std::string& path) {
  const std::string stem = path_text(std::filesystem::path(path).stem());
  return stem.empty() ? path : stem;
}

std::string lut_label(const std::string& path) {
  std::string stem = lut_stem(path);
  if (stem.rfind("velmora-", 0) == 0) stem.erase(0, 8);
  std::string out;
  std::string piece;
  auto flush = [&] {
    if (piece.empty()) return;
    if (piece[0] >= 'a' && piece[0] <= 'z') piece[0] = static_cast<char>(piece[0] - 'a' + 'A');
    if (!out.empty()) out += ' ';
    out += piece;
    piece.clear();
  };
  for (const char c : stem) {
    if (c == '-' || c == '_' || c == ' ') {
      flush();
    } else {
      piece += c;
    }
  }
  flush();
  return out;
}

std::pair<std::int32_t, std::int32_t> trim_room(const models::Project& project, const models::Clip& clip) {
  const auto* content = clip.content.media();
  if (content == nullptr) return {kUnboundedTrimRoom, kUnboundedTrimRoom};
  const models::MediaSource* media = models::project_media_by_id(project, content->media);
  if (media == nullptr) return {0, 0};
  if (media->is_image) return {kUnboundedTrimRoom, kUnboundedTrimRoom};
  const core::Rational mr = content->source.start.rate;
  const core::Rational tr = project.timeline.frame_rate;
  if (!mr.is_valid() || !tr.is_valid()) return {0, 0};
  const bool same = mr == tr;
  const std::int64_t e = same ? 0 : 1;
  const std::int64_t total = core::rational_time_rescale(media->duration, mr);
  const std::int64_t start = std::max<std::int64_t>(content->source.start.value, 0);
  const std::int64_t head = std::max<std::int64_t>(start - e, 0);
  const std::int64_t tail =
      std::max<std::int64_t>(total - content->source.duration.value - content->source.start.value - e, 0);
  auto to_ticks = [&](std::int64_t w) -> std::int64_t {
    if (same) return w;
    // Media frames u/v → timeline ticks m/o, then lowered until it converts back within w.
    std::int64_t n = ratio_half_up(w, std::int64_t{mr.den} * tr.num, std::int64_t{mr.num} * tr.den);
    while (n > 0 && ratio_half_up(n, std::int64_t{mr.num} * tr.den, std::int64_t{mr.den} * tr.num) > w) --n;
    return n;
  };
  return {sat32(to_ticks(head)), sat32(to_ticks(tail))};
}

std::string volume_path(const models::Clip& clip) {
  if (!clip.volume.is_keyframed()) return {};
  const std::int64_t last = std::max<std::int64_t>(clip.timeline.duration.value - 1, 0);
  std::string out;
  for (int i = 0; i <= 48; ++i) {
    const double x = 1000.0 * i / 48.0;
    const auto t = std::llround(static_cast<double>(last) * i / 48.0);
    const float v = models::param_value_at(clip.volume, static_cast<double>(t));
    const double y = 1000.0 * (1.0 - std::clamp(0.5 * static_cast<double>(v), 0.0, 1.0));
    out += (i == 0 ? "M " : " L ") + core::fmt_fixed(x, 1) + " " + core::fmt_fixed(y, 1);
  }
  return out;
}

}  // namespace velmora::worker
