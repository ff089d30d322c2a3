#pragma once
// How a layer's effect list becomes full-canvas passes over the offscreen textures a, b, c.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "velmora/compositor/layer.hpp"

namespace velmora::compositor {

enum class Offscreen : std::uint8_t { A = 0, B = 1, C = 2 };
// The shader of a full-canvas pass, one value per VELMORA_PASS row of pass_table.def.
enum class EffectShader : std::uint8_t {
#define VELMORA_PASS(shader, name, source, define, layout, blend) shader,
#include "velmora/compositor/pass_table.def"
};
inline constexpr std::size_t kEffectShaderCount = 0
#define VELMORA_PASS(shader, name, source, define, layout, blend) +1
#include "velmora/compositor/pass_table.def"
    ;

struct EffectStep {
  EffectShader shader;
  Offscreen input;
  Offscreen output;
  float value;
};

// False for the effect ids with a VELMORA_EFFECT row, true for every other id.
bool effect_has_no_pass(std::string_view id) noexcept;
// True when the chain would run at least one pass.
bool effect_chain_has_work(std::span<const EffectRef> effects) noexcept;

// The passes of the chain starting on `input`, and where its result ends up.
struct EffectPlan {
  std::vector<EffectStep> steps;
  Offscreen result;
};
EffectPlan plan_effect_chain(std::span<const EffectRef> effects, Offscreen input);

}  // namespace velmora::compositor
