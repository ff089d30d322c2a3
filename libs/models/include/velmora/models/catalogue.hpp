#pragma once
// The built-in catalogues compiled into the program: transitions, colour filters, clip
// animations, text effects, effects with their parameter definitions, and stickers. A project
// stores only catalogue ids; lookups compare ids byte for byte (case-sensitive, no trimming) and
// return a reference to the static row. Lookups allocate nothing.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "velmora/models/text_style.hpp"

namespace velmora::models {

struct TransitionDef {
  std::string_view id;
  std::string_view name;
};

struct FilterDef {
  std::string_view id;
  std::string_view name;
};

enum class AnimationSlot : std::uint8_t { In = 0, Out = 1, Combo = 2 };

struct AnimationDef {
  std::string_view id;
  std::string_view name;
  AnimationSlot slot;
  bool text_preset;  // may only be set on a text clip
};

struct TextEffectDef {
  std::string_view id;
  std::string_view name;
  std::optional<TextShadow> shadow;
  std::optional<TextStroke> stroke;
  std::optional<TextBackground> background;
};

// A value is valid when finite and min <= value <= max.
struct EffectParamDef {
  std::string_view name;  // the key under which an EffectInstance stores the value
  std::string_view label;
  float default_value;    // "default" (a C++ keyword)
  float min;
  float max;
};

struct EffectDef {
  std::string_view id;
  std::string_view name;
  std::span<const EffectParamDef> params;
};

struct StickerDef {
  std::string_view id;
  std::string_view name;
  std::span<const std::uint8_t> image;  // the encoded image file (PNG, GIF or animated PNG)
  std::uint32_t width;
  std::uint32_t height;
  bool animated;
};

// Whole tables, in catalogue order.
std::span<const TransitionDef> transition_defs() noexcept;
std::span<const FilterDef> filter_defs() noexcept;
std::span<const AnimationDef> animation_defs() noexcept;
std::span<const TextEffectDef> text_effect_defs() noexcept;
std::span<const EffectDef> effect_defs() noexcept;
std::span<const StickerDef> sticker_defs() noexcept;

// Lookups by exact id; nullptr when the id is not in the table.
const TransitionDef* transition_def_by_id(std::string_view id) noexcept;
const FilterDef* filter_def_by_id(std::string_view id) noexcept;
const AnimationDef* animation_def_by_id(std::string_view id) noexcept;
const TextEffectDef* text_effect_def_by_id(std::string_view id) noexcept;
const EffectDef* effect_def_by_id(std::string_view id) noexcept;
const StickerDef* sticker_def_by_id(std::string_view id) noexcept;

}  // namespace velmora::models
