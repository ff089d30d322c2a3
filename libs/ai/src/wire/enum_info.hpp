#pragma once
// Names and schema texts of the wire enumerations, in declared order. The names are matched
// byte for byte when decoding and listed in this order in "unknown variant" messages; a value
// with a description is written as a documented "const" alternative in its schema.

#include <array>
#include <string_view>

#include "velmora/ai/wire/values.hpp"

namespace velmora::ai::wire_detail {

template <class E>
struct EnumInfo;

template <>
struct EnumInfo<WireTrackKind> {
  static constexpr std::array<std::string_view, 4> names = {"video", "audio", "text", "sticker"};
  static constexpr std::array<std::string_view, 4> value_descriptions = {
      "Footage and other imported picture media.", "Imported sound media.", "Titles and captions.",
      "Graphic overlays: solid colors and shapes."};
  static constexpr std::string_view description =
      "Track lane categories the agent may create or target.\n\nThe engine has more kinds (effect / "
      "filter / adjustment lanes); the agent\ncannot create those yet \u2014 it applies effects, "
      "filters, and adjustments to\nclips directly instead.";
};

template <>
struct EnumInfo<WireEasing> {
  static constexpr std::array<std::string_view, 4> names = {"linear", "ease_in", "ease_out", "ease_in_out"};
  static constexpr std::array<std::string_view, 4> value_descriptions = {};
  static constexpr std::string_view description =
      "Interpolation toward the next keyframe. (Custom bezier curves exist in\nthe engine but are "
      "inspector-only; the agent surface stays simple.)";
};

template <>
struct EnumInfo<WireClipParam> {
  static constexpr std::array<std::string_view, 5> names = {"position", "scale", "rotation", "opacity",
                                                            "volume"};
  static constexpr std::array<std::string_view, 5> value_descriptions = {
      "Canvas placement of the content center (vec2: use the `position`\nargument, not `value`).",
      "Uniform scale (1.0 = fit inside the canvas).",
      "Clockwise rotation in degrees.",
      "Layer opacity 0.0\u20131.0.",
      "Audio gain envelope (0.0 = mute, 1.0 = unchanged, up to 10.0 boost).\nKeyframing it draws volume "
      "automation; this is how you fade audio in\nor out over time or duck music under a voice. "
      "Media-backed clips only."};
  static constexpr std::string_view description = "An animatable clip property the keyframe commands can address.";
};

template <>
struct EnumInfo<WireMaskKind> {
  static constexpr std::array<std::string_view, 6> names = {"linear", "mirror", "circle",
                                                            "rectangle", "heart", "star"};
  static constexpr std::array<std::string_view, 6> value_descriptions = {};
  static constexpr std::string_view description = "Mask shape kinds.";
};

template <>
struct EnumInfo<WireStabilizeLevel> {
  static constexpr std::array<std::string_view, 3> names = {"recommended", "smooth", "max_smooth"};
  static constexpr std::array<std::string_view, 3> value_descriptions = {};
  static constexpr std::string_view description = "Stabilization strength presets.";
};

template <>
struct EnumInfo<WireAnimationSlot> {
  static constexpr std::array<std::string_view, 3> names = {"in", "out", "combo"};
  static constexpr std::array<std::string_view, 3> value_descriptions = {};
  static constexpr std::string_view description = "Animation slot.";
};

template <>
struct EnumInfo<WireAudioRole> {
  static constexpr std::array<std::string_view, 4> names = {"music", "sfx", "voiceover", "extracted"};
  static constexpr std::array<std::string_view, 4> value_descriptions = {};
  static constexpr std::string_view description = "Audio role tags for clips on audio tracks.";
};

template <>
struct EnumInfo<WireMarkerColor> {
  static constexpr std::array<std::string_view, 8> names = {"teal", "blue",   "purple", "pink",
                                                            "red",  "orange", "yellow", "green"};
  static constexpr std::array<std::string_view, 8> value_descriptions = {};
  static constexpr std::string_view description = "Marker flag colors (the editor's fixed palette).";
};

template <>
struct EnumInfo<WireCanvasAspect> {
  static constexpr std::array<std::string_view, 6> names = {"auto", "16:9", "9:16", "1:1", "4:5", "21:9"};
  static constexpr std::array<std::string_view, 6> value_descriptions = {
      "Follow the footage: canvas shape and size derive from the largest\nvideo media on the timeline "
      "(the default).",
      "", "", "", "", ""};
  static constexpr std::string_view description = "Canvas aspect-ratio presets the agent may pick.";
};

template <>
struct EnumInfo<WireShape> {
  static constexpr std::array<std::string_view, 2> names = {"rectangle", "ellipse"};
  static constexpr std::array<std::string_view, 2> value_descriptions = {};
  static constexpr std::string_view description = "Geometry of a generated shape clip.";
};

// The tag names of WireGenerator, in variant order.
inline constexpr std::array<std::string_view, 3> kGeneratorTags = {"text", "solid", "shape"};
inline constexpr std::string_view kGeneratorDescription = "Synthetic clip content the agent may create.";

}  // namespace velmora::ai::wire_detail
