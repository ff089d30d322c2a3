#pragma once
// A clip's look records (crop, mask, chroma key, stabilization, catalogue filter, LUT, colour
// adjustments) and the value checks the look edits and the assistant's validation run before
// anything changes. Readers do not run these checks: values read from a file stay as read.

#include <cstdint>
#include <string>
#include <string_view>

#include "velmora/models/error.hpp"
#include "velmora/models/param.hpp"

namespace velmora::models {

// The kept region as fractions of the frame (x, y: top-left corner).
struct CropRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 1.0f;
  float h = 1.0f;
  friend bool operator==(const CropRect&, const CropRect&) = default;
};

enum class MaskKind : std::uint8_t { Linear, Mirror, Circle, Rectangle, Heart, Star };
// "linear", "mirror", "circle", "rectangle", "heart", "star".
std::string_view mask_kind_name(MaskKind k) noexcept;

struct Mask {
  MaskKind kind = MaskKind::Linear;
  float feather = 0.0f;  // 0..=1
  bool invert = false;
  friend bool operator==(const Mask&, const Mask&) = default;
};

struct ChromaKey {
  Rgb rgb{};
  float strength = 0.0f;  // 0..=1
  float shadow = 0.0f;    // 0..=1
  friend bool operator==(const ChromaKey&, const ChromaKey&) = default;
};

enum class StabilizeLevel : std::uint8_t { Recommended, Smooth, MaxSmooth };
// "recommended", "smooth", "max_smooth".
std::string_view stabilize_level_name(StabilizeLevel s) noexcept;

// The nearest float to 0.8: the default intensity of filters and LUTs.
inline constexpr float kDefaultLookIntensity = 0.8f;

struct Filter {
  std::string id;  // colour-filter catalogue id
  float intensity = kDefaultLookIntensity;
  friend bool operator==(const Filter&, const Filter&) = default;
};

struct Lut {
  std::string path;  // a .cube file
  float intensity = kDefaultLookIntensity;
  friend bool operator==(const Lut&, const Lut&) = default;
};

// Each within -1..=1.
struct ColorAdjustments {
  float brightness = 0.0f;
  float contrast = 0.0f;
  float saturation = 0.0f;
  float exposure = 0.0f;
  float temperature = 0.0f;
  friend bool operator==(const ColorAdjustments&, const ColorAdjustments&) = default;
  // All five == 0 (so -0 counts as zero).
  bool is_default() const noexcept {
    return brightness == 0.0f && contrast == 0.0f && saturation == 0.0f && exposure == 0.0f &&
           temperature == 0.0f;
  }
};

// Checks; each stops at the first failing rule and returns InvalidParameter with its text.
ModelResult<void> crop_rect_validate(const CropRect& crop);
ModelResult<void> chroma_key_validate(const ChromaKey& key);
ModelResult<void> filter_validate(const Filter& filter);
ModelResult<void> lut_validate(const Lut& lut);
ModelResult<void> color_adjustments_validate(const ColorAdjustments& adjust);
ModelResult<void> mask_feather_validate(float feather);

// True when the text is empty after removing leading and trailing Unicode White_Space.
bool is_blank_text(std::string_view text);

}  // namespace velmora::models
