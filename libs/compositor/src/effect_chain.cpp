#include "velmora/compositor/effects.hpp"

namespace velmora::compositor {
namespace {

// A value that is NaN is not at or below the threshold, so it produces a pass.
bool above(const EffectRef& e, float threshold) {
  return !e.values.empty() && !(e.values.front() <= threshold);
}

}  // namespace

bool effect_has_no_pass(std::string_view id) noexcept {
  return id != "gaussian_blur" && id != "vignette" && id != "pixelate";
}

bool effect_chain_has_work(std::span<const EffectRef> effects) noexcept {
  for (const auto& e : effects) {
    if ((e.id == "gaussian_blur" || e.id == "vignette") && above(e, 0.0f)) return true;
    if (e.id == "pixelate" && above(e, 1.0f)) return true;
  }
  return false;
}

EffectPlan plan_effect_chain(std::span<const EffectRef> effects, Offscreen input) {
  EffectPlan plan{{}, input};
  Offscreen current = input;
  unsigned k = 0;
  for (const auto& e : effects) {
    if (e.id == "gaussian_blur") {
      if (!above(e, 0.0f)) continue;
      const float r = e.values.front();
      const Offscreen mid = current == Offscreen::B ? Offscreen::A : Offscreen::B;
      plan.steps.push_back({EffectShader::BlurH, current, mid, r});
      plan.steps.push_back({EffectShader::BlurV, mid, Offscreen::C, r});
      current = Offscreen::C;
      k = 2;
    } else if (e.id == "vignette" || e.id == "pixelate") {
      const bool vignette = e.id == "vignette";
      if (!above(e, vignette ? 0.0f : 1.0f)) continue;
      k ^= 1u;
      const auto output = static_cast<Offscreen>(k % 3);
      plan.steps.push_back(
          {vignette ? EffectShader::Vignette : EffectShader::Pixelate, current, output, e.values.front()});
      current = output;
    }
  }
  plan.result = current;
  return plan;
}

}  // namespace velmora::compositor
