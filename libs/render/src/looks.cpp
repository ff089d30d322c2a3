// Colour filter presets folded with a clip's adjustments into one grade, and the clip animation
// presets applied on top of a clip's evaluated transform.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>

#include "velmora/models/effect_instance.hpp"
#include "velmora/render/scene.hpp"

namespace velmora::render {

namespace {

struct FilterPreset {
  std::string_view id;
  ClipGrade deltas;
};

// Deltas at full intensity: brightness, contrast, saturation, exposure, temperature, tint.
constexpr FilterPreset kFilterPresets[] = {
    {"vivid", {0.0f, 0.15f, 0.45f, 0.0f, 0.0f, 0.0f}},
    {"warm", {0.05f, 0.0f, 0.0f, 0.0f, 0.4f, 0.0f}},
    {"cool", {0.0f, 0.0f, 0.0f, 0.0f, -0.4f, 0.0f}},
    {"mono", {0.0f, 0.1f, -1.0f, 0.0f, 0.0f, 0.0f}},
    {"fade", {0.1f, -0.3f, -0.2f, 0.0f, 0.0f, 0.0f}},
    {"chrome", {0.05f, 0.25f, 0.1f, 0.0f, 0.0f, 0.0f}},
    {"noir", {-0.05f, 0.35f, -1.0f, 0.0f, 0.0f, 0.0f}},
    {"sunset", {0.0f, 0.0f, 0.15f, 0.0f, 0.5f, 0.1f}},
    {"forest", {0.03f, 0.0f, 0.2f, 0.0f, 0.0f, -0.25f}},
    {"berry", {0.0f, 0.0f, 0.25f, 0.0f, -0.1f, 0.35f}},
};

float finite_or_zero(float v) noexcept { return std::isfinite(v) ? v : 0.0f; }
float clamp_unit(float v) noexcept { return std::clamp(finite_or_zero(v), -1.0f, 1.0f); }

struct Term {
  float dx = 0.0f;
  float dy = 0.0f;
  float scale = 1.0f;
  float rotation = 0.0f;
  float opacity = 1.0f;
};

double bounce_out(double t) {
  const double n = 7.5625;
  if (t < 1.0 / 2.75) return n * t * t;
  if (t < 2.0 / 2.75) {
    const double u = t - 1.5 / 2.75;
    return n * u * u + 0.75;
  }
  if (t < 2.5 / 2.75) {
    const double u = t - 2.25 / 2.75;
    return n * u * u + 0.9375;
  }
  const double u = t - 2.625 / 2.75;
  return n * u * u + 0.984375;
}

Term entrance_term(std::string_view id, double p) {
  const double u = 1.0 - p;
  const float pf = static_cast<float>(p);
  const float slide = 0.18f * static_cast<float>(u);
  if (id == "fade_in") return {0, 0, 1, 0, pf};
  if (id == "slide_up") return {0, slide, 1, 0, pf};
  if (id == "zoom_in") return {0, 0, static_cast<float>(0.25 + 0.75 * p), 0, pf};
  if (id == "spin_in") return {0, 0, static_cast<float>(0.5 + 0.5 * p), static_cast<float>(-360.0 * u), pf};
  if (id == "bounce") return {0, slide * 0.35f, static_cast<float>(bounce_out(p)), 0, pf};
  return {};
}

Term exit_term(std::string_view id, double q) {
  const float fade = static_cast<float>(1.0 - q);
  const float slide = 0.18f * static_cast<float>(q);
  if (id == "fade_out") return {0, 0, 1, 0, fade};
  if (id == "slide_down") return {0, slide, 1, 0, fade};
  if (id == "zoom_out") return {0, 0, static_cast<float>(1.0 - 0.75 * q), 0, fade};
  if (id == "spin_out") return {0, 0, static_cast<float>(1.0 - 0.5 * q), static_cast<float>(360.0 * q), fade};
  if (id == "drop") return {0, slide * 1.4f, static_cast<float>(1.0 - 0.35 * q), 0, fade};
  return {};
}

Term combo_term(std::string_view id, double phi) {
  const double s = std::sin(2.0 * std::numbers::pi * phi);
  const double h = std::sin(std::numbers::pi * phi);
  auto f = [](double v) { return static_cast<float>(v); };
  if (id == "pop") return {0, 0, f(1.0 + 0.12 * std::max(h, 0.0)), 0, 1};
  if (id == "rock") return {0, 0, 1, f(6.0 * s), 1};
  if (id == "wave") return {f(0.015 * s), 0, 1, f(10.0 * s), 1};
  if (id == "pulse") return {0, 0, f(1.0 + 0.08 * s), 0, 1};
  if (id == "swing") return {0, 0, 1, f(12.0 * h), 1};
  if (id == "flicker") {
    const double x = 8.0 * phi;
    return {0, 0, 1, 0, (x - std::floor(x)) < 0.5 ? 1.0f : 0.35f};
  }
  if (id == "breathe") return {0, 0, f(1.0 + 0.05 * s), 0, f(0.85 + 0.15 * (h + 1.0) / 2.0)};
  if (id == "typewriter") return {0, 0, 1, 0, phi < 0.85 ? 1.0f : 0.2f};
  if (id == "text_fade") return {0, 0, 1, 0, f(0.65 + 0.35 * (h + 1.0) / 2.0)};
  if (id == "text_slide") return {f(0.02 * s), 0, 1, 0, 1};
  if (id == "text_bounce") return {0, f(0.03 * std::abs(s)), f(1.0 + 0.04 * std::abs(s)), 0, 1};
  return {};
}

void apply_term(TransformSample& t, const Term& term) {
  t.opacity = std::clamp(t.opacity * term.opacity, 0.0f, 1.0f);
  t.position[0] += term.dx;
  t.position[1] += term.dy;
  t.scale *= term.scale;
  t.rotation += term.rotation;
}

}  // namespace

std::optional<ClipGrade> filter_preset_grade(std::string_view id) noexcept {
  for (const auto& row : kFilterPresets) {
    if (row.id == id) return row.deltas;
  }
  return std::nullopt;
}

std::optional<ClipGrade> resolve_clip_grade(const models::Filter* filter, const models::ColorAdjustments& adjust) noexcept {
  float intensity = 0.0f;
  ClipGrade deltas{};
  if (filter != nullptr) {
    intensity = std::isfinite(filter->intensity) ? std::clamp(filter->intensity, 0.0f, 1.0f) : 0.0f;
    deltas = filter_preset_grade(filter->id).value_or(ClipGrade{});
  }
  auto channel = [&](float adjustment, float delta) { return clamp_unit(clamp_unit(adjustment) + delta * intensity); };
  ClipGrade g;
  g.brightness = channel(adjust.brightness, deltas.brightness);
  g.contrast = channel(adjust.contrast, deltas.contrast);
  g.saturation = channel(adjust.saturation, deltas.saturation);
  g.exposure = channel(adjust.exposure, deltas.exposure);
  g.temperature = channel(adjust.temperature, deltas.temperature);
  g.tint = clamp_unit(deltas.tint * intensity);
  if (g.is_zero()) return std::nullopt;
  return g;
}

TransformSample apply_clip_animations(const models::Clip& clip, TransformSample sample, std::int64_t local_tick,
                                      std::int32_t rate_num, std::int32_t rate_den, double local_time) {
  if (!clip.animation_in && !clip.animation_out && !clip.animation_combo) return sample;
  if (clip.animation_combo) {
    double period = std::numeric_limits<double>::infinity();
    if (rate_num != 0 && rate_den != 0) {
      const double fps = std::round(static_cast<double>(rate_num) / static_cast<double>(rate_den));
      period = std::max(fps, 1.0);
    }
    double phi = std::fmod(local_time, period) / period;
    phi = phi - std::floor(phi);
    if (!std::isfinite(phi)) phi = 0.0;
    apply_term(sample, combo_term(clip.animation_combo->id, phi));
    return sample;
  }
  const std::int64_t length = clip.timeline.duration.value < 2 ? 1 : clip.timeline.duration.value;
  const std::int64_t d = models::animation_window_ticks(length, rate_num, rate_den);
  const double dd = static_cast<double>(d);
  if (clip.animation_in && local_tick < d) {
    const double t = std::clamp(local_time / dd, 0.0, 1.0);
    const double p = std::clamp(t * (2.0 - t), 0.0, 1.0);
    apply_term(sample, entrance_term(clip.animation_in->id, p));
  }
  if (clip.animation_out && local_tick >= length - d) {
    const double start = static_cast<double>(length - d);
    const double t = std::clamp((local_time - start) / std::max(dd - 1.0, 1.0), 0.0, 1.0);
    const double q = std::clamp(t * t, 0.0, 1.0);
    apply_term(sample, exit_term(clip.animation_out->id, q));
  }
  return sample;
}

}  // namespace velmora::render
