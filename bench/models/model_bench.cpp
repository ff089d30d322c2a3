// Per-call costs of the evaluations that run for every visible clip on every rendered frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "velmora/models/effect_instance.hpp"
#include "velmora/models/retime.hpp"

namespace velmora::models {
namespace {

Param<float> keyframed(int count, Easing easing) {
  std::vector<Keyframe<float>> kfs;
  for (int i = 0; i < count; ++i) kfs.push_back({i * 10, static_cast<float>(i % 7), easing});
  return Param<float>::keyframed(std::move(kfs));
}

void BM_ParamValueAtLinear(benchmark::State& state) {
  const auto p = keyframed(static_cast<int>(state.range(0)), Easing::linear());
  double t = 0.0;
  const double end = static_cast<double>(state.range(0) * 10);
  for (auto _ : state) {
    benchmark::DoNotOptimize(param_value_at(p, t));
    t += 3.7;
    if (t > end) t = 0.0;
  }
}
BENCHMARK(BM_ParamValueAtLinear)->Arg(2)->Arg(16)->Arg(256);

void BM_ParamValueAtBezier(benchmark::State& state) {
  const auto p = keyframed(static_cast<int>(state.range(0)), Easing::bezier(0.42f, 0.0f, 0.58f, 1.0f));
  double t = 0.0;
  const double end = static_cast<double>(state.range(0) * 10);
  for (auto _ : state) {
    benchmark::DoNotOptimize(param_value_at(p, t));
    t += 3.7;
    if (t > end) t = 0.0;
  }
}
BENCHMARK(BM_ParamValueAtBezier)->Arg(2)->Arg(16)->Arg(256);

void BM_ParamValueAtColor(benchmark::State& state) {
  const auto p = Param<Rgba>::keyframed({{0, {0, 0, 0, 0}, Easing::ease_in_out()}, {100, {255, 128, 64, 255}, {}}});
  double t = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(param_value_at(p, t));
    t = t > 100.0 ? 0.0 : t + 1.3;
  }
}
BENCHMARK(BM_ParamValueAtColor);

Clip media_clip() {
  Clip c;
  c.id = ClipId(1);
  c.timeline = core::TimeRange({0, {30, 1}}, {3000, {30, 1}});
  c.content = ClipSource::Media{MediaId(1), core::TimeRange({100, {24000, 1001}}, {2500, {24000, 1001}})};
  return c;
}

void BM_ClipSourceTimeAtConstant(benchmark::State& state) {
  auto c = media_clip();
  c.speed = core::Rational(3, 2);
  std::int64_t t = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(clip_source_time_at(c, core::RationalTime(t, {30, 1})));
    t = (t + 7) % 3000;
  }
}
BENCHMARK(BM_ClipSourceTimeAtConstant);

void BM_ClipSourceTimeAtRamp(benchmark::State& state) {
  auto c = media_clip();
  const auto kfs = *speed_curve_preset_by_id(state.range(0) == 0 ? "bullet" : "jump_cut");
  c.speed_curve = Param<float>::keyframed(std::vector<Keyframe<float>>(kfs.begin(), kfs.end()));
  std::int64_t t = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(clip_source_time_at(c, core::RationalTime(t, {30, 1})));
    t = (t + 7) % 3000;
  }
}
BENCHMARK(BM_ClipSourceTimeAtRamp)->Arg(0)->Arg(1);

void BM_ClipSourceTimeAtBezierRamp(benchmark::State& state) {
  auto c = media_clip();
  c.speed_curve = Param<float>::keyframed(
      {{0, 0.5f, Easing::bezier(0.2f, 0.9f, 0.3f, 0.1f)}, {500, 3.0f, Easing::bezier(0.7f, 0.1f, 0.2f, 1.0f)}, {1000, 1.0f, {}}});
  std::int64_t t = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(clip_source_time_at(c, core::RationalTime(t, {30, 1})));
    t = (t + 7) % 3000;
  }
}
BENCHMARK(BM_ClipSourceTimeAtBezierRamp);

void BM_EffectInstanceParamAt(benchmark::State& state) {
  EffectInstance glow{"glow", {}};
  if (state.range(0) == 1) glow.params.emplace("intensity", keyframed(8, Easing::ease_out()));
  double t = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(effect_instance_param_at(glow, "intensity", t));
    t = t > 80.0 ? 0.0 : t + 0.9;
  }
}
BENCHMARK(BM_EffectInstanceParamAt)->Arg(0)->Arg(1);

}  // namespace
}  // namespace velmora::models
