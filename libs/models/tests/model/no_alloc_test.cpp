// The per-frame evaluations allocate nothing. This binary replaces the global allocation
// functions with counting ones, so it is kept apart from the main test executable.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "velmora/models/effect_instance.hpp"
#include "velmora/models/project.hpp"
#include "velmora/models/retime.hpp"

// The replacements below pair malloc with free on purpose; GCC cannot see that pairing.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n == 0 ? 1 : n);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace velmora::models {
namespace {

// Allocations made while running `f`.
template <class F>
long allocations_during(F&& f) {
  const long before = g_allocations.load(std::memory_order_relaxed);
  f();
  return g_allocations.load(std::memory_order_relaxed) - before;
}

Clip media_clip() {
  Clip c;
  c.id = ClipId(1);
  c.timeline = core::TimeRange({0, {30, 1}}, {300, {30, 1}});
  c.content = ClipSource::Media{MediaId(1), core::TimeRange({100, {60, 1}}, {600, {60, 1}})};
  return c;
}

TEST(NoAllocation, CountingWorks) {
  EXPECT_GT(allocations_during([] { std::vector<int> v(10); (void)v; }), 0);
}

TEST(NoAllocation, ParamValueAt) {
  const auto scalar = Param<float>::keyframed(
      {{0, 0.0f, Easing::bezier(0.1f, 0.9f, 0.3f, 0.2f)}, {10, 1.0f, Easing::ease_in()}, {20, 3.0f, {}}});
  const auto vec = Param<Vec2>::keyframed({{0, {0, 0}, Easing::ease_out()}, {10, {5, 5}, {}}});
  const auto color = Param<Rgba>::keyframed({{0, {0, 0, 0, 0}, Easing::ease_in_out()}, {10, {9, 9, 9, 9}, {}}});
  const AnimatedTransform transform;
  float sink = 0.0f;
  EXPECT_EQ(allocations_during([&] {
              for (int i = -5; i < 30; ++i) {
                const double t = i * 0.7;
                sink += param_value_at(scalar, t) + param_value_at(vec, t).x + static_cast<float>(param_value_at(color, t).r);
                sink += animated_transform_at(transform, i).scale;
              }
            }),
            0);
  EXPECT_TRUE(sink == sink);
}

TEST(NoAllocation, ClipSourceTimeAt) {
  Clip constant = media_clip();
  constant.speed = core::Rational(3, 2);
  Clip ramp = media_clip();
  const auto kfs = *speed_curve_preset_by_id("bullet");
  ramp.speed_curve = Param<float>::keyframed(std::vector<Keyframe<float>>(kfs.begin(), kfs.end()));
  Clip generated = media_clip();
  generated.content = Generator(Generator::Effect{});
  std::int64_t sink = 0;
  EXPECT_EQ(allocations_during([&] {
              for (std::int64_t t = -3; t < 305; ++t) {
                for (const Clip* c : {&constant, &ramp, &generated}) {
                  const auto r = clip_source_time_at(*c, core::RationalTime(t, {30, 1}));
                  if (r.has_value() && r->has_value()) sink += (*r)->value;
                }
              }
            }),
            0);
  EXPECT_GT(sink, 0);
}

TEST(NoAllocation, EffectInstanceParamAt) {
  EffectInstance glitch{"glitch", {}};
  glitch.params.emplace("amount", Param<float>::keyframed({{0, 0.1f, Easing::ease_in()}, {50, 0.9f, {}}}));
  float sink = 0.0f;
  EXPECT_EQ(allocations_during([&] {
              for (int i = 0; i < 60; ++i) {
                sink += effect_instance_param_at(glitch, "amount", i).value_or(0.0f);
                sink += effect_instance_param_at(glitch, "seed", i).value_or(0.0f);
                sink += effect_instance_param_at(glitch, "missing", i).value_or(0.0f);
              }
            }),
            0);
  EXPECT_GT(sink, 0.0f);
}

TEST(NoAllocation, PerFrameLookups) {
  Project p;
  p.timeline = timeline_new(30, 1);
  Track t;
  t.id = TrackId(1);
  timeline_add_track(p.timeline, t);
  ASSERT_TRUE(timeline_insert_clip(p.timeline, TrackId(1), media_clip()).has_value());
  MediaSource m;
  m.id = MediaId(1);
  project_insert_media(p, m);
  const auto one = Param<float>::constant(0.8f);
  float sink = 0.0f;
  EXPECT_EQ(allocations_during([&] {
              for (int i = 0; i < 100; ++i) {
                sink += project_clip_by_id(p, ClipId(1)) != nullptr ? 1.0f : 0.0f;
                sink += timeline_track_by_id(p.timeline, TrackId(1)) != nullptr ? 1.0f : 0.0f;
                sink += project_media_by_id(p, MediaId(1)) != nullptr ? 1.0f : 0.0f;
                sink += clip_gain_at(i, 100, one, 10, 10);
                sink += static_cast<float>(animation_window_ticks(i, 30, 1));
                sink += transition_def_by_id("slide") != nullptr ? 1.0f : 0.0f;
                sink += sticker_def_by_id("heart") != nullptr ? 1.0f : 0.0f;
              }
            }),
            0);
  EXPECT_GT(sink, 0.0f);
}

}  // namespace
}  // namespace velmora::models
