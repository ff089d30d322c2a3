// Retiming: speed values, presets, speed-curve integrals and cuts, and the source time of a clip.
#include "velmora/models/retime.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "model/wide_int.hpp"
#include "velmora/core/format.hpp"
#include "velmora/models/time_convert.hpp"

namespace velmora::models {
namespace {

using KF = Keyframe<float>;
constexpr Easing kLin = Easing::linear();
constexpr Easing kIn = Easing::ease_in();
constexpr Easing kOut = Easing::ease_out();
constexpr Easing kInOut = Easing::ease_in_out();

const std::array<KF, 2> kRampUp{{{0, 0.4f, kIn}, {1000, 2.5f, kLin}}};
const std::array<KF, 2> kRampDown{{{0, 2.5f, kOut}, {1000, 0.4f, kLin}}};
const std::array<KF, 3> kMontage{{{0, 2.0f, kInOut}, {500, 0.5f, kInOut}, {1000, 2.0f, kLin}}};
const std::array<KF, 3> kHero{{{0, 1.5f, kInOut}, {500, 0.3f, kInOut}, {1000, 1.5f, kLin}}};
const std::array<KF, 4> kBullet{{{0, 3.0f, kInOut}, {400, 0.25f, kInOut}, {600, 0.25f, kInOut}, {1000, 3.0f, kLin}}};
const std::array<KF, 5> kJumpCut{
    {{0, 1.0f, kLin}, {250, 3.0f, kLin}, {500, 1.0f, kLin}, {750, 3.0f, kLin}, {1000, 1.0f, kLin}}};
const std::array<KF, 3> kFlashIn{{{0, 3.0f, kOut}, {300, 1.0f, kLin}, {1000, 1.0f, kLin}}};
const std::array<KF, 3> kFlashOut{{{0, 1.0f, kLin}, {700, 1.0f, kIn}, {1000, 3.0f, kLin}}};

struct Preset {
  std::string_view id;
  std::span<const KF> keyframes;
};

const std::array<Preset, 8> kPresets{{{"ramp_up", kRampUp},
                                      {"ramp_down", kRampDown},
                                      {"montage", kMontage},
                                      {"hero", kHero},
                                      {"bullet", kBullet},
                                      {"jump_cut", kJumpCut},
                                      {"flash_in", kFlashIn},
                                      {"flash_out", kFlashOut}}};

constexpr double kEpsilon52 = 2.220446049250313e-16;  // 2^-52

double clamp_unit(double v) noexcept {
  if (!(v > 0.0)) return 0.0;
  return v > 1.0 ? 1.0 : v;
}

ModelError speed_error(float v) {
  return ModelError::invalid_parameter("speed ramp value " + core::fmt_shortest(v) + " must be within " +
                                       core::fmt_shortest(kSpeedMin) + "..=" + core::fmt_shortest(kSpeedMax));
}

bool speed_ok(float v) noexcept { return std::isfinite(v) && v >= kSpeedMin && v <= kSpeedMax; }

// Index of the right keyframe of the segment holding `z` (1..=n-1); n >= 2.
std::size_t segment_right(std::span<const KF> kfs, double z) noexcept {
  const auto it = std::partition_point(kfs.begin(), kfs.end(), [z](const KF& k) { return static_cast<double>(k.tick) <= z; });
  return std::clamp<std::size_t>(static_cast<std::size_t>(it - kfs.begin()), 1, kfs.size() - 1);
}

}  // namespace

std::optional<std::span<const Keyframe<float>>> speed_curve_preset_by_id(std::string_view id) noexcept {
  for (const auto& p : kPresets) {
    if (p.id == id) return p.keyframes;
  }
  return std::nullopt;
}

ModelResult<void> validate_speed_param(const Param<float>& curve) {
  if (const float* c = curve.constant_value()) {
    if (!speed_ok(*c)) return core::err(speed_error(*c));
    return {};
  }
  for (const auto& k : curve.keyframe_list()) {
    if (!speed_ok(k.value)) return core::err(speed_error(k.value));
  }
  return {};
}

ModelResult<void> speed_curve_validate(const Param<float>& curve) {
  if (auto r = param_validate_keyframes(curve); !r) return r;
  if (const auto* kfs = curve.keyframes()) {
    for (const auto& k : *kfs) {
      if (k.tick < 0 || k.tick > kSpeedCurveTickMax) {
        return core::err(ModelError::invalid_parameter("speed ramp keyframe tick " + std::to_string(k.tick) +
                                                       " is outside 0..=" + std::to_string(kSpeedCurveTickMax)));
      }
    }
  }
  return validate_speed_param(curve);
}

double speed_curve_integral_at(const Param<float>& curve, double p) noexcept {
  p = clamp_unit(p);
  if (const float* c = curve.constant_value()) return p * static_cast<double>(*c);
  const auto kfs = curve.keyframe_list();
  // An empty list (only possible from a file) plays at normal speed.
  if (kfs.empty()) return p;
  const double xf = static_cast<double>(kfs.front().tick) / 1000.0;
  double area = std::min(p, xf) * static_cast<double>(kfs.front().value);
  if (p <= xf) return area;
  for (std::size_t i = 0; i + 1 < kfs.size(); ++i) {
    const KF& a = kfs[i];
    const KF& b = kfs[i + 1];
    const double xa = static_cast<double>(a.tick) / 1000.0;
    const double xb = static_cast<double>(b.tick) / 1000.0;
    const double len = xb - xa;
    if (len > 0.0) {
      const float u = static_cast<float>((std::min(p, xb) - xa) / len);
      const double va = static_cast<double>(a.value);
      const double vb = static_cast<double>(b.value);
      area += len * (static_cast<double>(u) * va + (vb - va) * static_cast<double>(easing_integral(a.easing, u)));
    }
    if (p <= xb) return area;
  }
  const double xl = static_cast<double>(kfs.back().tick) / 1000.0;
  area += (p - xl) * static_cast<double>(kfs.back().value);
  return area;
}

ModelResult<std::pair<Param<float>, Param<float>>> speed_ramp_split(const Param<float>& curve, double f) {
  if (!std::isfinite(f) || !(f > 0.0 && f < 1.0)) {
    return core::err(ModelError::invalid_parameter("speed-ramp split must lie strictly inside the clip"));
  }
  if (curve.is_constant()) return std::pair{curve, curve};
  auto left = speed_curve_sub_range(curve, 0.0, f);
  if (!left) return core::err(std::move(left).error());
  auto right = speed_curve_sub_range(curve, f, 1.0);
  if (!right) return core::err(std::move(right).error());
  return std::pair{std::move(*left), std::move(*right)};
}

ModelResult<Param<float>> speed_curve_sub_range(const Param<float>& curve, double from, double to) {
  if (curve.is_constant()) return curve;
  const auto kfs = curve.keyframe_list();
  if (kfs.empty()) return core::err(ModelError::invalid_parameter("keyframed param with no keyframes"));

  if (!(from >= 0.0 && from < to && to <= 1.0)) {
    return core::err(ModelError::invalid_parameter("speed-ramp split must lie strictly inside the clip"));
  }
  const double f_pm = from * 1000.0;
  const double t_pm = to * 1000.0;
  std::vector<double> breaks;
  breaks.reserve(kfs.size() + 2);
  breaks.push_back(f_pm);
  for (const auto& k : kfs) {
    const double kt = static_cast<double>(k.tick);
    if (f_pm < kt && kt < t_pm) breaks.push_back(kt);
  }
  breaks.push_back(t_pm);

  const double first_tick = static_cast<double>(kfs.front().tick);
  const double last_tick = static_cast<double>(kfs.back().tick);
  std::vector<KF> built;
  built.reserve(breaks.size());
  for (std::size_t j = 0; j < breaks.size(); ++j) {
    const double z = breaks[j];
    const bool is_last = j + 1 == breaks.size();
    std::int64_t tick = 0;
    if (is_last) {
      tick = kSpeedCurveTickMax;
    } else if (j > 0) {
      tick = std::llround((z - f_pm) / (t_pm - f_pm) * 1000.0);
    }
    if (!built.empty() && built.back().tick >= tick) {
      return core::err(ModelError::invalid_parameter("speed-ramp keyframe is too close to the split boundary"));
    }
    Easing easing = Easing::linear();
    if (!is_last && z >= first_tick && z < last_tick && kfs.size() >= 2) {
      const std::size_t bi = segment_right(kfs, z);
      const KF& a = kfs[bi - 1];
      const KF& b = kfs[bi];
      if (a.value != b.value) {
        const double next = breaks[j + 1];
        const double bt = static_cast<double>(b.tick);
        if (next - bt > kEpsilon52) {
          return core::err(ModelError::invalid_parameter("speed-ramp split crossed an untracked keyframe"));
        }
        const double at = static_cast<double>(a.tick);
        const double span = bt - at;
        const auto sub = easing_subsegment(a.easing, static_cast<float>(clamp_unit((z - at) / span)),
                                           static_cast<float>(clamp_unit((next - at) / span)));
        if (!sub) return core::err(sub.error());
        easing = *sub;
      }
    }
    built.push_back(KF{tick, param_value_at(curve, z), easing});
  }

  auto result = Param<float>::keyframed(std::move(built));
  if (auto r = speed_curve_validate(result); !r) return core::err(std::move(r).error());
  return result;
}

ModelResult<std::optional<core::RationalTime>> clip_source_time_at(const Clip& clip, core::RationalTime time) {
  using detail::Int128;
  const core::RationalTime start = clip.timeline.start;
  if (time.rate != start.rate) return core::err(ModelError::rate_mismatch(time.rate, start.rate));
  const Int128 s = start.value;
  const Int128 d = clip.timeline.duration.value;
  const Int128 t = time.value;
  const auto* media = clip.content.media();
  if (t < s || t >= s + d || media == nullptr) return std::optional<core::RationalTime>{};
  const core::RationalTime s0 = media->source.start;
  if (clip.freeze_frame) return std::optional<core::RationalTime>{s0};

  // Both in range: time >= start and time < start + duration, so local fits in 64 bits unless the
  // range itself does not.
  const auto local = detail::narrow_i64(t - s);
  if (!local) return core::err(ModelError::time_overflow());
  const std::int64_t sd = media->source.duration.value;

  Int128 offset = 0;
  if (clip.speed_curve.is_constant_of(1.0f)) {
    // A speed with a non-positive part (only from a file) plays at normal speed.
    const bool usable = clip.speed.num >= 1 && clip.speed.den >= 1;
    const Int128 num = usable ? clip.speed.num : 1;
    const Int128 den = usable ? clip.speed.den : 1;
    const auto scaled = detail::narrow_i64(static_cast<Int128>(*local) * num / den);
    if (!scaled) return core::err(ModelError::time_overflow());
    auto rescaled = rational_time_rescale_checked(core::RationalTime(*scaled, start.rate), s0.rate);
    if (!rescaled) return core::err(std::move(rescaled).error());
    offset = rescaled->value;
  } else {
    const double dd = static_cast<double>(std::max<std::int64_t>(clip.timeline.duration.value, 1));
    double p = static_cast<double>(*local) / dd;
    const double total = speed_curve_integral_at(clip.speed_curve, 1.0);
    if (total > 0.0) p = speed_curve_integral_at(clip.speed_curve, p) / total;
    const double x = p * static_cast<double>(sd);
    if (!(std::fabs(x) < 9.0e18)) return core::err(ModelError::time_overflow());
    offset = std::llround(x);
  }

  const Int128 first = s0.value;
  const auto last = detail::narrow_i64(first + std::max<Int128>(static_cast<Int128>(sd) - 1, 0));
  if (!last) return core::err(ModelError::time_overflow());
  Int128 candidate = clip.reversed ? static_cast<Int128>(*last) - offset : first + offset;
  candidate = std::clamp<Int128>(candidate, first, *last);
  return std::optional<core::RationalTime>{core::RationalTime(static_cast<std::int64_t>(candidate), s0.rate)};
}

double clip_local_time_clamped(const Clip& clip, double time) noexcept {
  const double local = time - static_cast<double>(clip.timeline.start.value);
  const double hi = static_cast<double>(std::max<std::int64_t>(clip.timeline.duration.value, 1) - 1);
  if (!(local > 0.0)) return 0.0;
  return local > hi ? hi : local;
}

double clip_average_speed(const Clip& clip) noexcept { return speed_curve_integral_at(clip.speed_curve, 1.0); }

}  // namespace velmora::models
