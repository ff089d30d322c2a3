// Evaluation and editing of animatable parameters, one implementation for every value kind.
#include <algorithm>
#include <cstddef>

#include "model/wide_int.hpp"

#include "velmora/models/param.hpp"

namespace velmora::models {
namespace {

float interpolate(float a, float b, float e) noexcept { return a + (b - a) * e; }
Vec2 interpolate(Vec2 a, Vec2 b, float e) noexcept { return Vec2{a.x + (b.x - a.x) * e, a.y + (b.y - a.y) * e}; }
Rgba interpolate(Rgba a, Rgba b, float e) noexcept { return lerp_rgba(a, b, e); }

}  // namespace

template <class T>
T param_value_at(const Param<T>& param, double time) noexcept {
  if (const T* c = param.constant_value()) return *c;
  const auto kfs = param.keyframe_list();
  // An empty list can only come from a file; give the kind's zero instead of reading past it.
  if (kfs.empty()) return T{};
  const std::size_t n = kfs.size();
  if (time <= static_cast<double>(kfs.front().tick)) return kfs.front().value;
  if (time >= static_cast<double>(kfs.back().tick)) return kfs.back().value;

  // i = number of keyframes at or before `time`; kept within 1..=n-1 even for a NaN time or an
  // unsorted list read from a file.
  const auto it = std::partition_point(kfs.begin(), kfs.end(),
                                       [time](const Keyframe<T>& k) { return static_cast<double>(k.tick) <= time; });
  std::size_t i = static_cast<std::size_t>(it - kfs.begin());
  i = std::clamp<std::size_t>(i, 1, n - 1);
  const Keyframe<T>& left = kfs[i - 1];
  const Keyframe<T>& right = kfs[i];

  // The tick difference as an exact integer (128 bits: file ticks may span the whole i64 range).
  const detail::Int128 span = static_cast<detail::Int128>(right.tick) - static_cast<detail::Int128>(left.tick);
  if (span <= 0) return right.value;
  const double u64 = (time - static_cast<double>(left.tick)) / static_cast<double>(span);
  const float u = static_cast<float>(u64);
  const float e = easing_apply(left.easing, u);
  return interpolate(left.value, right.value, e);
}

template <class T>
void param_set_constant(Param<T>& param, T value) {
  param = Param<T>::constant(value);
}

template <class T>
void param_upsert_keyframe(Param<T>& param, std::int64_t tick, T value, Easing easing) {
  auto* kfs = param.keyframes();
  if (kfs == nullptr) {
    param = Param<T>::keyframed({Keyframe<T>{tick, value, easing}});
    return;
  }
  const auto it = std::lower_bound(kfs->begin(), kfs->end(), tick,
                                   [](const Keyframe<T>& k, std::int64_t t) { return k.tick < t; });
  if (it != kfs->end() && it->tick == tick) {
    it->value = value;
    it->easing = easing;
    return;
  }
  kfs->insert(it, Keyframe<T>{tick, value, easing});
}

void keyframes_upsert_f32(Param<float>& param, std::int64_t tick, Easing easing, float value) {
  param_upsert_keyframe(param, tick, value, easing);
}

template <class T>
bool param_remove_keyframe(Param<T>& param, std::int64_t tick) {
  auto* kfs = param.keyframes();
  if (kfs == nullptr) return false;
  const auto it = std::find_if(kfs->begin(), kfs->end(), [tick](const Keyframe<T>& k) { return k.tick == tick; });
  if (it == kfs->end()) return false;
  if (kfs->size() == 1) {
    const T last = it->value;
    param = Param<T>::constant(last);
    return true;
  }
  kfs->erase(it);
  return true;
}

template <class T>
ModelResult<void> param_shift_keyframes(Param<T>& param, std::int64_t delta) {
  auto* kfs = param.keyframes();
  if (kfs == nullptr) return {};
  std::vector<Keyframe<T>> shifted = *kfs;
  for (auto& k : shifted) {
    if (__builtin_add_overflow(k.tick, delta, &k.tick)) return core::err(ModelError::time_overflow());
  }
  *kfs = std::move(shifted);
  return {};
}

template <class T>
ModelResult<void> param_validate_keyframes(const Param<T>& param) {
  const auto* kfs = param.keyframes();
  if (kfs == nullptr) return {};
  if (kfs->empty()) return core::err(ModelError::invalid_parameter("keyframed param with no keyframes"));
  for (std::size_t i = 0; i + 1 < kfs->size(); ++i) {
    if (!((*kfs)[i].tick < (*kfs)[i + 1].tick)) {
      return core::err(ModelError::invalid_parameter("keyframes must be strictly sorted by tick"));
    }
  }
  for (const auto& k : *kfs) {
    auto r = easing_validate(k.easing);
    if (!r) return r;
  }
  return {};
}

#define VELMORA_PARAM_INSTANTIATE(T)                                                        \
  template T param_value_at<T>(const Param<T>&, double) noexcept;                          \
  template void param_set_constant<T>(Param<T>&, T);                                       \
  template void param_upsert_keyframe<T>(Param<T>&, std::int64_t, T, Easing);              \
  template bool param_remove_keyframe<T>(Param<T>&, std::int64_t);                         \
  template ModelResult<void> param_shift_keyframes<T>(Param<T>&, std::int64_t);            \
  template ModelResult<void> param_validate_keyframes<T>(const Param<T>&);

VELMORA_PARAM_INSTANTIATE(float)
VELMORA_PARAM_INSTANTIATE(Vec2)
VELMORA_PARAM_INSTANTIATE(Rgba)

#undef VELMORA_PARAM_INSTANTIATE

}  // namespace velmora::models
