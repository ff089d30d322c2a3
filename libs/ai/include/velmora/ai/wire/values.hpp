#pragma once
// The value types that edit commands from the language model carry: ten closed enumerations
// that travel as fixed names, the generated-clip content `WireGenerator`, and the three nested
// records `WireFilter`, `WireMask` and `WireChromaKey`.
//
// A field the model did not give is an empty std::optional: the wire layer fills in no
// defaults; what a missing value means is the validator's rule.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace velmora::ai {

// [x, y] of a keyframed position.
using WirePoint = std::array<double, 2>;
// [red, green, blue], each 0..=255.
using WireRgb = std::array<std::uint8_t, 3>;
// [red, green, blue, alpha], each 0..=255.
using WireRgba = std::array<std::uint8_t, 4>;

// Values in their declared order; the wire names are given by wire_name().
enum class WireTrackKind : std::uint8_t { Video, Audio, Text, Sticker };
enum class WireEasing : std::uint8_t { Linear, EaseIn, EaseOut, EaseInOut };
enum class WireClipParam : std::uint8_t { Position, Scale, Rotation, Opacity, Volume };
enum class WireMaskKind : std::uint8_t { Linear, Mirror, Circle, Rectangle, Heart, Star };
enum class WireStabilizeLevel : std::uint8_t { Recommended, Smooth, MaxSmooth };
enum class WireAnimationSlot : std::uint8_t { In, Out, Combo };
enum class WireAudioRole : std::uint8_t { Music, Sfx, Voiceover, Extracted };
enum class WireMarkerColor : std::uint8_t { Teal, Blue, Purple, Pink, Red, Orange, Yellow, Green };
// "auto", "16:9", "9:16", "1:1", "4:5", "21:9".
enum class WireCanvasAspect : std::uint8_t { Auto, Wide16x9, Tall9x16, Square1x1, Portrait4x5, Cinema21x9 };
enum class WireShape : std::uint8_t { Rectangle, Ellipse };

// The exact name a value travels as ("ease_in_out", "16:9", "max_smooth", ...).
std::string_view wire_name(WireTrackKind v) noexcept;
std::string_view wire_name(WireEasing v) noexcept;
std::string_view wire_name(WireClipParam v) noexcept;
std::string_view wire_name(WireMaskKind v) noexcept;
std::string_view wire_name(WireStabilizeLevel v) noexcept;
std::string_view wire_name(WireAnimationSlot v) noexcept;
std::string_view wire_name(WireAudioRole v) noexcept;
std::string_view wire_name(WireMarkerColor v) noexcept;
std::string_view wire_name(WireCanvasAspect v) noexcept;
std::string_view wire_name(WireShape v) noexcept;

// Content of a generated clip, tagged on the wire by "type": "text", "solid" or "shape".
struct WireGenerator {
  struct Text {
    std::string content;
    friend bool operator==(const Text&, const Text&) = default;
  };
  struct Solid {
    WireRgba rgba{};
    friend bool operator==(const Solid&, const Solid&) = default;
  };
  struct Shape {
    WireShape shape = WireShape::Rectangle;
    WireRgba rgba{};
    // Size in reference pixels of a 1080-pixel-tall canvas; unset keeps or picks a size.
    std::optional<float> width;
    std::optional<float> height;
    friend bool operator==(const Shape&, const Shape&) = default;
  };
  std::variant<Text, Solid, Shape> value;
  friend bool operator==(const WireGenerator&, const WireGenerator&) = default;
};

struct WireFilter {
  std::string id;
  std::optional<double> intensity;
  friend bool operator==(const WireFilter&, const WireFilter&) = default;
};

struct WireMask {
  WireMaskKind kind = WireMaskKind::Linear;
  std::optional<double> feather;
  std::optional<bool> invert;
  friend bool operator==(const WireMask&, const WireMask&) = default;
};

struct WireChromaKey {
  WireRgb rgb{};
  std::optional<double> strength;
  std::optional<double> shadow;
  friend bool operator==(const WireChromaKey&, const WireChromaKey&) = default;
};

}  // namespace velmora::ai
