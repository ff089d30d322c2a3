#pragma once
// The record tables and enumeration names of the project document. Each table is defined once
// (records_*.cpp) and drives reading, writing and the finite-number check of its record.

#include <array>
#include <span>
#include <string_view>

#include "persist/codec.hpp"
#include "persist/codec_values.hpp"
#include "velmora/models/clip.hpp"
#include "velmora/models/generator.hpp"
#include "velmora/models/looks.hpp"
#include "velmora/models/project.hpp"
#include "velmora/models/project_schema.hpp"
#include "velmora/models/text_style.hpp"
#include "velmora/models/timeline.hpp"
#include "velmora/models/track.hpp"

namespace velmora::models::persist {

// --- enumerations read by name (names in declaration order) ---

template <>
struct EnumNames<StabilizeLevel> {
  static constexpr std::array<std::string_view, 3> names{"recommended", "smooth", "max_smooth"};
};
template <>
struct EnumNames<MaskKind> {
  static constexpr std::array<std::string_view, 6> names{"linear", "mirror", "circle", "rectangle", "heart", "star"};
};
template <>
struct EnumNames<AudioRole> {
  static constexpr std::array<std::string_view, 4> names{"music", "sfx", "voiceover", "extracted"};
};
template <>
struct EnumNames<TrackKind> {
  static constexpr std::array<std::string_view, 7> names{"Video",  "Audio",  "Text",      "Sticker",
                                                         "Effect", "Filter", "Adjustment"};
};
template <>
struct EnumNames<CanvasAspect> {
  static constexpr std::array<std::string_view, 6> names{"auto", "16:9", "9:16", "1:1", "4:5", "21:9"};
};
template <>
struct EnumNames<MarkerColor> {
  static constexpr std::array<std::string_view, 8> names{"teal", "blue", "purple", "pink",
                                                         "red",  "orange", "yellow", "green"};
};
template <>
struct EnumNames<SlotMedia> {
  static constexpr std::array<std::string_view, 4> names{"any", "video_only", "image_only", "audio_only"};
};
template <>
struct EnumNames<TextCase> {
  static constexpr std::array<std::string_view, 4> names{"Normal", "Upper", "Lower", "Title"};
};
template <>
struct EnumNames<TextAlignH> {
  static constexpr std::array<std::string_view, 3> names{"Left", "Center", "Right"};
};
template <>
struct EnumNames<TextAlignV> {
  static constexpr std::array<std::string_view, 3> names{"Top", "Middle", "Bottom"};
};

// --- records ---

#define VELMORA_RECORD_TABLE(Type, Name)                 \
  template <>                                            \
  struct RecordTable<Type> {                             \
    static constexpr std::string_view name = Name;       \
    static std::span<const Field<Type>> fields();        \
  }

VELMORA_RECORD_TABLE(ProjectSchema, "ProjectSchema");
VELMORA_RECORD_TABLE(ProjectMetadata, "ProjectMetadata");
VELMORA_RECORD_TABLE(MediaSource, "MediaSource");
VELMORA_RECORD_TABLE(Project, "Project");
VELMORA_RECORD_TABLE(Timeline, "Timeline");
VELMORA_RECORD_TABLE(CanvasSettings, "CanvasSettings");
VELMORA_RECORD_TABLE(Track, "Track");
VELMORA_RECORD_TABLE(Transition, "Transition");
VELMORA_RECORD_TABLE(Marker, "Marker");
VELMORA_RECORD_TABLE(Clip, "Clip");
VELMORA_RECORD_TABLE(AnimatedTransform, "AnimatedTransform");
VELMORA_RECORD_TABLE(CropRect, "CropRect");
VELMORA_RECORD_TABLE(Mask, "Mask");
VELMORA_RECORD_TABLE(ChromaKey, "ChromaKey");
VELMORA_RECORD_TABLE(Filter, "Filter");
VELMORA_RECORD_TABLE(Lut, "Lut");
VELMORA_RECORD_TABLE(ColorAdjustments, "ColorAdjustments");
VELMORA_RECORD_TABLE(EffectInstance, "EffectInstance");
VELMORA_RECORD_TABLE(AnimationRef, "AnimationRef");
VELMORA_RECORD_TABLE(Replaceable, "Replaceable");
VELMORA_RECORD_TABLE(TextStyle, "TextStyle");
VELMORA_RECORD_TABLE(TextStroke, "TextStroke");
VELMORA_RECORD_TABLE(TextBackground, "TextBackground");
VELMORA_RECORD_TABLE(TextShadow, "TextShadow");
VELMORA_RECORD_TABLE(ShapePath, "ShapePath");
VELMORA_RECORD_TABLE(ShapePathPoint, "ShapePathPoint");
VELMORA_RECORD_TABLE(ShapeStroke, "ShapeStroke");
// The content records of generator and shape variants (read from objects only).
VELMORA_RECORD_TABLE(Generator::Text, "Text");
VELMORA_RECORD_TABLE(Generator::SolidColor, "SolidColor");
VELMORA_RECORD_TABLE(Generator::Shape, "Shape");
VELMORA_RECORD_TABLE(Generator::Sticker, "Sticker");
VELMORA_RECORD_TABLE(Generator::Lottie, "Lottie");
VELMORA_RECORD_TABLE(Shape::Polygon, "Polygon");
VELMORA_RECORD_TABLE(Shape::Star, "Star");

#undef VELMORA_RECORD_TABLE

// --- the forms with rules of their own ---

// {"Media": {"media", "source"}} or {"Generated": <Generator>}.
template <>
struct ValueCodec<ClipSource> {
  static Decoded<ClipSource> read(JsonNode j);
  static void write(Out& o, const ClipSource& s);
  static bool finite(const ClipSource& s);
};

// The bare names "Effect", "Filter", "Adjustment" and "Sticker", or the single-key Tagged form.
template <>
struct ValueCodec<Generator> {
  static Decoded<Generator> read(JsonNode j);
  static void write(Out& o, const Generator& g);
  static bool finite(const Generator& g);
};

template <>
struct ValueCodec<Shape> {
  static Decoded<Shape> read(JsonNode j);
  static void write(Out& o, const Shape& s);
  static bool finite(const Shape& s);
};

// A project's stamp: the ProjectSchema record, else a bare version number.
struct SchemaReprCodec {
  static Decoded<ProjectSchema> read(JsonNode j);
  static Decoded<ProjectSchema> read(const Json& tree) { return read_tree<SchemaReprCodec>(tree); }
  static void write(Out& o, const ProjectSchema& s) { Codec<ProjectSchema>::write(o, s); }
  static bool finite(const ProjectSchema&) { return true; }
};

}  // namespace velmora::models::persist
