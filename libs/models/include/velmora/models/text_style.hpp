#pragma once
// The style of a text clip: font, size, emphasis, letter case, fill, spacing, alignment,
// wrapping, three optional decorations and the id of a text-effect preset. Plain values; any
// float is stored unchanged (drawing belongs to the text rasteriser).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "velmora/models/param.hpp"

namespace velmora::models {

enum class TextCase : std::uint8_t { Normal, Upper, Lower, Title };
enum class TextAlignH : std::uint8_t { Left, Center, Right };
enum class TextAlignV : std::uint8_t { Top, Middle, Bottom };
// The JSON names: the variant names, capital first letter included.
std::string_view text_case_name(TextCase c) noexcept;
std::string_view text_align_h_name(TextAlignH a) noexcept;
std::string_view text_align_v_name(TextAlignV a) noexcept;

struct TextStroke {
  Rgba rgba{};
  float width = 0.0f;
  friend bool operator==(const TextStroke&, const TextStroke&) = default;
};

struct TextBackground {
  Rgba rgba{};
  float radius = 0.0f;
  friend bool operator==(const TextBackground&, const TextBackground&) = default;
};

struct TextShadow {
  Rgba rgba{};
  float blur = 0.0f;
  float distance = 0.0f;
  friend bool operator==(const TextShadow&, const TextShadow&) = default;
};

// Defaults are those a missing key takes on reading.
struct TextStyle {
  std::string font;
  float size = 90.0f;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  TextCase case_ = TextCase::Normal;  // JSON key "case" (a C++ keyword)
  Rgba fill{255, 255, 255, 255};
  float letter_spacing = 0.0f;
  float line_spacing = 1.2f;
  TextAlignH align_h = TextAlignH::Center;
  TextAlignV align_v = TextAlignV::Middle;
  bool wrap = true;
  std::optional<TextStroke> stroke;
  std::optional<TextBackground> background;
  std::optional<TextShadow> shadow;
  std::optional<std::string> effect_preset;

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// The text with the letter case applied (full Unicode mappings: "straße" upper-cases to
// "STRASSE"). Title: after the start or a White_Space character the next character is
// upper-cased, every other character lower-cased. Invalid UTF-8 is replaced by U+FFFD.
std::string text_case_apply(TextCase text_case, std::string_view text);

}  // namespace velmora::models
