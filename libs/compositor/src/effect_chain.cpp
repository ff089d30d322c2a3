#include <array>
#include <optional>

#include "velmora/compositor/effects.hpp"

namespace velmora::compositor {
namespace {

struct EffectRow {
  std::string_view id;
  float threshold;
  EffectShader first;
  std::optional<EffectShader> second;
};

// The second-pass column of the table: a pass, or None.
namespace second_pass {
constexpr std::optional<EffectShader> None;
#define VELMORA_PASS(shader, name, source, define, layout, blend) \
  constexpr std::optional<EffectShader> shader = EffectShader::shader;
#include "velmora/compositor/pass_table.def"
}  // namespace second_pass

constexpr std::array kEffects{
#define VELMORA_EFFECT(id, threshold, first, second) EffectRow{#id, threshold, EffectShader::first, second_pass::second},
#include "velmora/compositor/pass_table.def"
};

const EffectRow* effect_row(std::string_view id) noexcept {
  for (const auto& row : kEffects) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

// The row of an effect that runs: a value that is NaN is not at or below the threshold, so it
// produces a pass.
const EffectRow* running(const EffectRef& e) noexcept {
  const EffectRow* row = effect_row(e.id);
  if (row == nullptr || e.values.empty() || e.values.front() <= row->threshold) return nullptr;
  return row;
}

}  // namespace

bool effect_has_no_pass(std::string_view id) noexcept { return effect_row(id) == nullptr; }

bool effect_chain_has_work(std::span<const EffectRef> effects) noexcept {
  for (const auto& e : effects) {
    if (running(e) != nullptr) return true;
  }
  return false;
}

EffectPlan plan_effect_chain(std::span<const EffectRef> effects, Offscreen input) {
  EffectPlan plan{{}, input};
  Offscreen current = input;
  unsigned k = 0;
  for (const auto& e : effects) {
    const EffectRow* row = running(e);
    if (row == nullptr) continue;
    const float value = e.values.front();
    if (row->second) {
      const Offscreen mid = current == Offscreen::B ? Offscreen::A : Offscreen::B;
      plan.steps.push_back({row->first, current, mid, value});
      plan.steps.push_back({*row->second, mid, Offscreen::C, value});
      current = Offscreen::C;
      k = 2;
    } else {
      // Single passes alternate between the two textures the last result is not in.
      k ^= 1u;
      const auto output = static_cast<Offscreen>(k % 3);
      plan.steps.push_back({row->first, current, output, value});
      current = output;
    }
  }
  plan.result = current;
  return plan;
}

}  // namespace velmora::compositor
