// Every decode message the record readers give, one row per example: the reader, the JSON it
// is given, and the exact message ("ok" when the value is accepted).

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "persist/records.hpp"
#include "velmora/models/persist/schema.hpp"

namespace velmora::models {
namespace {

using persist::Codec;

template <class C>
std::string decode(std::string_view text) {
  auto json = core::json_parse(text);
  if (!json) return "unparsable test input: " + json.error().display();
  auto value = C::read(std::move(*json));
  return value ? std::string("ok") : value.error();
}

template <class T>
std::string as(std::string_view text) {
  return decode<Codec<T>>(text);
}

std::string repr(std::string_view text) { return decode<persist::SchemaReprCodec>(text); }

struct Row {
  std::string (*reader)(std::string_view);
  std::string json;
  std::string expected;
};

const std::string kRange = R"({"start": [0, [30, 1]], "duration": [30, [30, 1]]})";
const std::string kMinClip = R"({"id": 1, "content": {"Generated": "Effect"}, "timeline": )" + kRange;
std::string clip_with(const std::string& extra) { return kMinClip + ", " + extra + "}"; }
const std::string kTrackHead = R"("id": 1, "kind": "Video", "name": "V", "enabled": true, "muted": false)";
std::string timeline_with(const std::string& extra) {
  return R"({"frame_rate": [30, 1], "tracks": [], "order": [], "clip_index": [])" + extra + "}";
}

const std::string kParam = "data did not match any variant of untagged enum Param";
const std::string kRepr = "data did not match any variant of untagged enum Repr";
const std::string kGenerators =
    "one of `Text`, `SolidColor`, `Shape`, `Sticker`, `Lottie`, `Effect`, `Filter`, `Adjustment`";

using ParamF = Param<float>;
using ParamV = Param<Vec2>;
using ParamC = Param<Rgba>;
using MediaPool = std::map<MediaId, MediaSource>;
using ClipList = std::map<ClipId, Clip>;
using ClipIndex = std::map<ClipId, TrackId>;
using Tracks = std::map<TrackId, Track>;

const std::vector<Row> kRows = {
    // shared rules
    {as<core::Rational>, R"({"num": "a", "den": "b"})", R"(invalid type: string "b", expected i32)"},
    {as<core::Rational>, "[30, 1, 2]", "invalid length 3, expected fewer elements in array"},
    {as<core::Rational>, "[30]", "invalid length 1, expected struct Rational with 2 elements"},
    {as<Replaceable>, R"({"order": 2.0})", "invalid type: floating point `2.0`, expected u32"},
    {as<Replaceable>, R"({"order": -1})", "invalid value: integer `-1`, expected u32"},
    {as<CropRect>, R"("x")", R"(invalid type: string "x", expected struct CropRect)"},
    {as<CropRect>, "null", "invalid type: null, expected struct CropRect"},
    {as<MaskKind>, "{}", "invalid value: map, expected map with a single key"},
    {as<Tracks>, R"([["5", {}]])", R"(invalid type: string "5", expected u64)"},
    {as<ChromaKey>, R"({"rgb": [0, 255, 0], "nested": {"deep": [1, {"x": null}]}})", "ok"},
    {as<Filter>, R"({"ID": "warm"})", "missing field `id`"},
    // time values and params
    {as<core::Rational>, R"({"num": 30, "den": 0})", "ok"},
    {as<core::Rational>, R"({"num": -1, "den": 1})", "ok"},
    {as<core::Rational>, R"({"num": 29.97, "den": 1})", "invalid type: floating point `29.97`, expected i32"},
    {as<core::Rational>, R"({"num": 23.976, "den": 1})", "invalid type: floating point `23.976`, expected i32"},
    {as<core::RationalTime>, R"({"value": 9223372036854775808, "rate": [30, 1]})",
     "invalid value: integer `9223372036854775808`, expected i64"},
    {as<core::RationalTime>, R"({"value": 1})", "missing field `rate`"},
    {as<core::TimeRange>, "[[0, [30, 1]], [90, [30, 1]]]", "ok"},
    {as<ParamF>, "1", "ok"},
    {as<ParamV>, "[1, 2]", "ok"},
    {as<ParamV>, "[1, 2, 3]", kParam},
    {as<ParamF>, R"({"kf": []})", "ok"},
    {as<ParamF>, R"({"kf": [], "other": 1})", "ok"},
    {as<ParamF>, "[[0, 1.0]]", kParam},
    {as<ParamF>, R"({"kf": [[0, 1.0], {"t": 3, "v": 2}]})", "ok"},
    {as<ParamF>, R"({"kf": [{"t": 2.0, "v": 1}]})", kParam},
    {as<ParamF>, R"({"kf": [{"t": 0, "v": 1, "e": {"linear": null}}]})", "ok"},
    {as<ParamF>, R"({"kf": [{"t": 0, "v": 1, "e": {"linear": 0}}]})", kParam},
    {as<ParamF>, R"({"kf": [{"t": 0, "v": 1, "e": "bezier"}]})", kParam},
    {as<ParamF>, R"({"kf": [{"t": 0, "v": 1, "e": {"bezier": [[0.1, 0, 0.9, 1]]}}]})", "ok"},
    {as<ParamC>, "[0, 0, 0, 256]", kParam},
    {as<ParamF>, "null", kParam},
    // schema stamp, transitions, media, markers, canvas
    {as<ProjectSchema>, R"({"version": 2})", "missing field `kind`"},
    {repr, R"({"version": 2})", kRepr},
    {repr, "2", "ok"},
    {repr, "2.0", kRepr},
    {repr, R"("2")", kRepr},
    {repr, "-1", kRepr},
    {repr, "null", kRepr},
    {repr, "4294967296", kRepr},
    {as<ProjectSchema>, "2", "invalid type: integer `2`, expected struct ProjectSchema"},
    {as<ProjectSchema>, R"([2, "velmora.template"])", "ok"},
    {as<ProjectSchema>, R"([2, "velmora.template", [], 1])", "invalid length 4, expected fewer elements in array"},
    {repr, R"([2, "velmora.project", [], 1])", kRepr},
    {as<Transition>, R"({"left": 1, "right": 2, "transition_id": "x", "duration": {"value": 1, "rate": [30, 1]}})",
     "invalid type: map, expected i64"},
    {as<Transition>, R"({"left": 1, "right": 2, "duration": 5})", "missing field `transition_id`"},
    {as<MediaSource>, R"({"id": 1, "path": "a", "width": 1, "height": 1, "frame_rate": [30, 1], "duration": [1, [30, 1]]})",
     "missing field `has_audio`"},
    {as<MediaSource>, R"([1, "a", 1, 1, [30, 1], [1, [30, 1]], true])", "ok"},
    {as<MediaSource>, R"([1, "a", 1, 1, [30, 1], [1, [30, 1]]])", "invalid length 6, expected struct MediaSource with 8 elements"},
    {as<MediaSource>, R"([1, 5])", "invalid type: integer `5`, expected path string"},
    {as<MediaPool>, R"([{"id": 1}])", "invalid type: map, expected a tuple of size 2"},
    {as<Marker>, R"({"id": 1, "tick": [0, [30, 1]], "name": "m"})", "missing field `color`"},
    {as<CanvasSettings>, "{}", "ok"},
    {as<CanvasSettings>, R"(["9:16"])", "ok"},
    {as<CanvasSettings>, R"({"background": [1, 2, 3, 4]})", "invalid length 4, expected fewer elements in array"},
    // project and metadata
    {as<Project>, R"({"schema": 2, "schema_version": 2, "id": 1, "name": "p", "metadata": {}, "media": [], "timeline": )" +
                      timeline_with("") + "}",
     "duplicate field `schema`"},
    {as<Project>, R"({"schema": 2, "id": 1, "name": "p", "media": [], "timeline": )" + timeline_with("") + "}",
     "missing field `metadata`"},
    {as<Project>, R"({"schema": 2, "name": "p", "metadata": {}, "timeline": )" + timeline_with("") + "}",
     "missing field `id`"},
    {as<Project>, R"({"id": 1})", "missing field `schema`"},
    {as<Project>, R"([2, 1, "p", {}, []])", "invalid length 5, expected struct Project with 6 elements"},
    {as<Project>, R"([2, 1, "p", {}, [], )" + timeline_with("") + ", 7]", "invalid length 7, expected fewer elements in array"},
    {as<ProjectMetadata>, R"({"description": null})", "invalid type: null, expected a string"},
    {as<ProjectMetadata>, R"({"author": null})", "ok"},
    {as<ProjectMetadata>, "[]", "ok"},
    {as<ProjectMetadata>, R"(["d", null, "r", 1])", "invalid length 4, expected fewer elements in array"},
    // clip
    {as<Clip>, kMinClip + "}", "ok"},
    {as<Clip>, clip_with(R"("link": null, "mask": null, "replaceable": null, "lut": null)"), "ok"},
    {as<Clip>, clip_with(R"("crop": null)"), "invalid type: null, expected struct CropRect"},
    {as<Clip>, clip_with(R"("adjust": null)"), "invalid type: null, expected struct ColorAdjustments"},
    {as<Clip>, clip_with(R"("transform": null)"), "invalid type: null, expected struct AnimatedTransform"},
    {as<Clip>, clip_with(R"("effects": null)"), "invalid type: null, expected a sequence"},
    {as<Clip>, clip_with(R"("beats": null)"), "invalid type: null, expected a sequence"},
    {as<Clip>, clip_with(R"("freeze_frame": null)"), "invalid type: null, expected a boolean"},
    {as<Clip>, clip_with(R"("volume": null)"), kParam},
    {as<Clip>, clip_with(R"("crop": {})"), "missing field `x`"},
    {as<Clip>, clip_with(R"("volume": "loud", "crop": {})"), "missing field `x`"},
    {as<Clip>, clip_with(R"("fade_in": -3, "beats": [90, 30, 30])"), "ok"},
    {as<Clip>, R"({"ID": 1, "content": {"Generated": "Effect"}, "timeline": )" + kRange + "}", "missing field `id`"},
    {as<Clip>, R"({"id": 1})", "missing field `content`"},
    {as<Clip>, "{}", "missing field `id`"},
    {as<Clip>, R"([1, {"Generated": "Effect"}, )" + kRange + "]", "ok"},
    {as<Clip>, "[7]", "invalid length 1, expected struct Clip with 31 elements"},
    {as<Clip>, R"([1, {"Generated": "Effect"}, )" + kRange +
                   R"(, false, null, {}, [1, 1], false, 1, true, 1, 0, 0, false, [0, 0, 1, 1], false, false, [], [],
                   null, null, null, null, null, {}, null, null, null, null, null, false])",
     "ok"},
    {as<Clip>, R"([1, {"Generated": "Effect"}, )" + kRange +
                   R"(, false, null, {}, [1, 1], false, 1, true, 1, 0, 0, false, [0, 0, 1, 1], false, false, [], [],
                   null, null, null, null, null, {}, null, null, null, null, null, false, 0])",
     "invalid length 32, expected fewer elements in array"},
    {as<ClipList>, "[[5]]", "invalid length 1, expected a tuple of size 2"},
    {as<ClipList>, R"([{"5": {}}])", "invalid type: map, expected a tuple of size 2"},
    // look, mask, effect
    {as<Mask>, R"({"kind": "circle"})", "ok"},
    {as<Mask>, R"(["star", 0.5, true])", "ok"},
    {as<Mask>, R"({"kind": {"heart": null}})", "ok"},
    {as<Mask>, "[]", "invalid length 0, expected struct Mask with 3 elements"},
    {as<Mask>, R"({"kind": "oval"})", "unknown variant `oval`, expected one of `linear`, `mirror`, `circle`, `rectangle`, `heart`, `star`"},
    {as<Mask>, R"({"kind": "star", "feather": "soft"})", R"(invalid type: string "soft", expected f32)"},
    {as<Mask>, R"({"kind": "star", "invert": 1})", "invalid type: integer `1`, expected a boolean"},
    {as<ChromaKey>, R"({"rgb": [0, 255]})", "invalid length 2, expected an array of length 3"},
    {as<ChromaKey>, R"({"rgb": [0, 256, 0]})", "invalid value: integer `256`, expected u8"},
    {as<ChromaKey>, R"({"strength": 1})", "missing field `rgb`"},
    {as<Filter>, R"({"intensity": 0.5})", "missing field `id`"},
    {as<Lut>, R"({"path": 3})", "invalid type: integer `3`, expected a string"},
    {as<ColorAdjustments>, "[0.1, 0.2, 0.3, 0.4, 0.5, 0.6]", "invalid length 6, expected fewer elements in array"},
    {as<ColorAdjustments>, R"({"contrast": true})", "invalid type: boolean `true`, expected f32"},
    {as<EffectInstance>, R"({"effect_id": "glow", "params": {"a": 1}})", "invalid type: map, expected a sequence"},
    {as<EffectInstance>, R"({"effect_id": "glow", "params": [[1, 0.5]]})", "invalid type: integer `1`, expected a string"},
    {as<EffectInstance>, "[]", "invalid length 0, expected struct EffectInstance with 2 elements"},
    // transform, crop, animation, slot
    {as<AnimatedTransform>, "[[0.1, 0.2]]", "ok"},
    {as<AnimatedTransform>, "[[0, 0], [0.5, 0.5], 1, 0, 1, 9]", "invalid length 6, expected fewer elements in array"},
    {as<AnimatedTransform>, R"({"opacity": "full"})", kParam},
    {as<AnimatedTransform>, R"({"opacity": null})", kParam},
    {as<CropRect>, R"({"x": 0.1})", "missing field `y`"},
    {as<CropRect>, "[0.1, 0, 0.8]", "invalid length 3, expected struct CropRect with 4 elements"},
    {as<AnimationRef>, "[]", "invalid length 0, expected struct AnimationRef with 1 element"},
    {as<AnimationRef>, R"(["pulse"])", "ok"},
    {as<Replaceable>, R"({"order": 1.5})", "invalid type: floating point `1.5`, expected u32"},
    {as<Replaceable>, R"({"order": 4294967296})", "invalid value: integer `4294967296`, expected u32"},
    {as<Replaceable>, "[]", "invalid length 0, expected struct Replaceable with 3 elements"},
    {as<Replaceable>, R"({"order": 0, "accepts": "video"})",
     "unknown variant `video`, expected one of `any`, `video_only`, `image_only`, `audio_only`"},
    // enumerations by name
    {as<TrackKind>, R"("video")",
     "unknown variant `video`, expected one of `Video`, `Audio`, `Text`, `Sticker`, `Effect`, `Filter`, `Adjustment`"},
    {as<CanvasAspect>, R"("16x9")", "unknown variant `16x9`, expected one of `auto`, `16:9`, `9:16`, `1:1`, `4:5`, `21:9`"},
    {as<CanvasAspect>, R"("16:9")", "ok"},
    {as<StabilizeLevel>, R"({"smooth": null})", "ok"},
    {as<StabilizeLevel>, R"({"smooth": 1})", "invalid type: integer `1`, expected unit"},
    {as<StabilizeLevel>, R"({"smooth": null, "max_smooth": null})", "invalid value: map, expected map with a single key"},
    {as<StabilizeLevel>, R"({"smooth": null, "zzz": 1})", "invalid value: map, expected map with a single key"},
    {as<StabilizeLevel>, R"({"nope": 5})", "unknown variant `nope`, expected one of `recommended`, `smooth`, `max_smooth`"},
    {as<StabilizeLevel>, R"(["smooth"])", "invalid type: sequence, expected string or map"},
    {as<MaskKind>, "null", "invalid type: null, expected string or map"},
    {as<AudioRole>, R"("voice_over")", "unknown variant `voice_over`, expected one of `music`, `sfx`, `voiceover`, `extracted`"},
    {as<MarkerColor>, R"("")",
     "unknown variant ``, expected one of `teal`, `blue`, `purple`, `pink`, `red`, `orange`, `yellow`, `green`"},
    // clip sources and generators
    {as<ClipSource>, R"({"Generated": "Effect"})", "ok"},
    {as<ClipSource>, R"({"Generated": {"Adjustment": null}})", "ok"},
    {as<ClipSource>, R"({"Generated": {"Filter": {}}})", "invalid type: map, expected unit"},
    {as<ClipSource>, R"({"Generated": "Sticker"})", "ok"},
    {as<ClipSource>, R"({"Generated": {"Sticker": null}})", "invalid type: null, expected struct variant Tagged::Sticker"},
    {as<ClipSource>, R"({"Generated": "Text"})", "unknown variant `Text`, expected " + kGenerators},
    {as<ClipSource>, R"({"Generated": {"Text": {}}})", "missing field `content`"},
    {as<ClipSource>, R"({"Generated": {"Text": ["Hi"]}})", "invalid type: sequence, expected struct variant Tagged::Text"},
    {as<ClipSource>, R"({"Generated": {"Shape": {"rgba": [1, 1, 1, 1]}}})", "missing field `shape`"},
    {as<ClipSource>, R"({"Generated": {"Text": {"content": "a"}, "Effect": null}})",
     "invalid length 2, expected fewer elements in map"},
    {as<ClipSource>, R"({"Generated": {}})", "invalid type: map, expected enum"},
    {as<ClipSource>, R"({"Generated": ["Effect"]})",
     "invalid type: sequence, expected a Generator variant (bare string or single-key map)"},
    {as<ClipSource>, R"({"Generated": {"Blob": null}})", "unknown variant `Blob`, expected " + kGenerators},
    {as<ClipSource>, "{}", "invalid value: map, expected map with a single key"},
    {as<ClipSource>, R"({"Generated": "Effect", "Media": {}})", "invalid value: map, expected map with a single key"},
    {as<ClipSource>, R"("Media")", "invalid type: unit variant, expected struct variant"},
    {as<ClipSource>, R"("Generated")", "invalid type: unit variant, expected newtype variant"},
    {as<ClipSource>, R"("Other")", "unknown variant `Other`, expected `Media` or `Generated`"},
    {as<ClipSource>, "5", "invalid type: integer `5`, expected string or map"},
    {as<ClipSource>, R"({"Media": [3, )" + kRange + "]}", "invalid type: sequence, expected struct variant"},
    {as<ClipSource>, R"({"Media": {"source": )" + kRange + "}}", "missing field `media`"},
    {as<ClipSource>, R"({"Media": {"media": 3, "source": )" + kRange + R"(, "extra": 1}})", "ok"},
    {as<Generator>, R"({"Lottie": {"path": "a.json", "width": 512.0, "height": 1}})",
     "invalid type: floating point `512.0`, expected u32"},
    {as<Generator>, R"({"Lottie": {"path": "a.json", "width": -1, "height": 1}})", "invalid value: integer `-1`, expected u32"},
    {as<Generator>, R"({"Lottie": {"path": "a.json"}})", "missing field `width`"},
    {as<Generator>, R"({"SolidColor": {}})", "missing field `rgba`"},
    {as<Shape>, R"("Rectangle")", "ok"},
    {as<Shape>, R"({"Rectangle": null})", "ok"},
    {as<Shape>, R"({"Rectangle": 1})", "invalid type: integer `1`, expected unit"},
    {as<Shape>, R"("Polygon")", "invalid type: unit variant, expected struct variant"},
    {as<Shape>, R"({"Polygon": [6]})", "invalid type: sequence, expected struct variant"},
    {as<Shape>, R"({"Polygon": {}})", "missing field `sides`"},
    {as<Shape>, R"({"Star": {"points": 5}})", "ok"},
    {as<Shape>, R"("Path")", "invalid type: unit variant, expected newtype variant"},
    {as<Shape>, R"({"Path": [[], true]})", "ok"},
    {as<Shape>, R"({"Path": 1})", "invalid type: integer `1`, expected struct ShapePath"},
    {as<Shape>, R"("Oval")",
     "unknown variant `Oval`, expected one of `Rectangle`, `Ellipse`, `Polygon`, `Star`, `Line`, `Arrow`, `Heart`, `Path`"},
    {as<Shape>, "true", "invalid type: boolean `true`, expected string or map"},
    // text style
    {as<TextStyle>, "{}", "ok"},
    {as<TextStyle>, "[]", "ok"},
    {as<TextStyle>, R"(["Sans", 48])", "ok"},
    {as<TextStyle>, R"(["", 90, false, false, false, "Normal", [1, 1, 1, 1], 0, 1.2, "Center", "Middle", true, null, null, null, null, 1])",
     "invalid length 17, expected fewer elements in array"},
    {as<TextStyle>, R"({"stroke": null, "background": null, "shadow": null, "effect_preset": null})", "ok"},
    {as<TextStyle>, R"({"font": null})", "invalid type: null, expected a string"},
    {as<TextStyle>, R"({"case": null})", "invalid type: null, expected string or map"},
    {as<TextStyle>, R"({"fill": null})", "invalid type: null, expected an array of length 4"},
    {as<TextStyle>, R"({"align_h": {"Left": null}})", "ok"},
    {as<TextStyle>, R"({"align_h": "left"})", "unknown variant `left`, expected one of `Left`, `Center`, `Right`"},
    {as<TextStyle>, R"({"align_v": {"Top": 1}})", "invalid type: integer `1`, expected unit"},
    {as<TextStyle>, R"({"align_v": {}})", "invalid value: map, expected map with a single key"},
    {as<TextStyle>, R"({"case": "upper"})", "unknown variant `upper`, expected one of `Normal`, `Upper`, `Lower`, `Title`"},
    {as<TextStyle>, R"({"fill": [255, 0, 0]})", "invalid length 3, expected an array of length 4"},
    {as<TextStyle>, R"({"fill": [255, 0, 0, 255, 0]})", "invalid length 5, expected fewer elements in array"},
    {as<TextStyle>, R"({"fill": [255, 0, 0, 256]})", "invalid value: integer `256`, expected u8"},
    {as<TextStyle>, R"({"fill": [255, 0, 0, 127.5]})", "invalid type: floating point `127.5`, expected u8"},
    {as<TextStyle>, R"({"fill": "#ff0000"})", R"(invalid type: string "#ff0000", expected an array of length 4)"},
    {as<TextStyle>, R"({"size": "48"})", R"(invalid type: string "48", expected f32)"},
    {as<TextStyle>, R"({"bold": 1})", "invalid type: integer `1`, expected a boolean"},
    {as<TextStyle>, R"({"size": "48", "bold": 1})", "invalid type: integer `1`, expected a boolean"},
    {as<TextStyle>, R"({"stroke": {"rgba": [0, 0, 0, 255]}})", "missing field `width`"},
    {as<TextStyle>, R"({"stroke": [[0, 0, 0, 255], 2]})", "ok"},
    {as<TextStyle>, R"({"stroke": [[0, 0, 0, 255]]})", "invalid length 1, expected struct TextStroke with 2 elements"},
    {as<TextStyle>, R"({"background": [[0, 0, 0, 255]]})", "invalid length 1, expected struct TextBackground with 2 elements"},
    {as<TextStyle>, R"({"shadow": {"blur": 4, "distance": 2}})", "missing field `rgba`"},
    {as<TextStyle>, R"({"shadow": {"rgba": [0, 0, 0, 128]}})", "missing field `blur`"},
    {as<TextStyle>, R"({"shadow": [[0, 0, 0, 128], 1]})", "invalid length 2, expected struct TextShadow with 3 elements"},
    {as<TextStyle>, R"({"shadow": 5})", "invalid type: integer `5`, expected struct TextShadow"},
    {as<TextStyle>, R"({"effect_preset": 3})", "invalid type: integer `3`, expected a string"},
    {as<TextStyle>, R"({"stroke": {"rgba": 5, "width": 1}})", "invalid type: integer `5`, expected an array of length 4"},
    // shapes
    {as<ShapePath>, R"({"points": [], "closed": false})", "ok"},
    {as<ShapePath>, R"({"points": []})", "missing field `closed`"},
    {as<ShapePath>, "{}", "missing field `points`"},
    {as<ShapePath>, "[[]]", "invalid length 1, expected struct ShapePath with 2 elements"},
    {as<ShapePath>, "[[], true, 1]", "invalid length 3, expected fewer elements in array"},
    {as<ShapePath>, R"({"points": {}, "closed": true})", "invalid type: map, expected a sequence"},
    {as<ShapePath>, R"({"points": null, "closed": true})", "invalid type: null, expected a sequence"},
    {as<ShapePath>, R"({"points": [{"anchor": [0, 0], "handle_in": [0, 0], "handle_out": [1, 1]}, [[1, 0], [1, 0], [1, 0]]], "closed": true})",
     "ok"},
    {as<ShapePathPoint>, R"({"anchor": [0, 0], "handle_in": [0, 0]})", "missing field `handle_out`"},
    {as<ShapePathPoint>, R"([[1]])", "invalid length 1, expected an array of length 2"},
    {as<ShapePathPoint>, R"({"anchor": [1, 2, 3]})", "invalid length 3, expected fewer elements in array"},
    {as<ShapePathPoint>, R"({"anchor": {"x": 1, "y": 2}})", "invalid type: map, expected an array of length 2"},
    {as<ShapePathPoint>, R"({"anchor": ["a", 1]})", R"(invalid type: string "a", expected f32)"},
    {as<ShapePathPoint>, "[[0, 0], [0, 0]]", "invalid length 2, expected struct ShapePathPoint with 3 elements"},
    {as<ShapeStroke>, R"({"rgba": [0, 0, 0, 255], "width": 2})", "ok"},
    {as<ShapeStroke>, R"({"width": 2})", "missing field `rgba`"},
    {as<ShapeStroke>, R"({"rgba": [0, 0, 0, 255]})", "missing field `width`"},
    {as<ShapeStroke>, "[[0, 0, 0, 255]]", "invalid length 1, expected struct ShapeStroke with 2 elements"},
    {as<ShapeStroke>, R"({"rgba": "black", "width": 2})", kParam},
    {as<ShapeStroke>, R"({"rgba": [0, 0, 0, 255], "width": 2, "unknown": {"x": 1}})", "ok"},
    {as<ShapeStroke>, "7", "invalid type: integer `7`, expected struct ShapeStroke"},
    // timeline and tracks
    {as<Track>, "{" + kTrackHead + R"(, "clips": []})", "ok"},
    {as<Track>, R"({"id": 1, "kind": "Video", "name": "V", "enabled": true, "clips": []})", "missing field `muted`"},
    {as<Track>, R"({"id": 1, "kind": "Video", "enabled": true, "muted": false})", "missing field `name`"},
    {as<Track>, R"([1, "Video", "V", true, false])", "invalid length 9, expected struct Track with 11 elements"},
    {as<Track>, R"([1, "Video", "V", true, false, false, false, false, false, [], [], 1])",
     "invalid length 12, expected fewer elements in array"},
    {as<Track>, R"({"id": 1, "kind": "Video", "name": "V", "enabled": null, "muted": false, "clips": []})",
     "invalid type: null, expected a boolean"},
    {as<Track>, "{" + kTrackHead + R"(, "clips": {}})", "invalid type: map, expected a sequence"},
    {as<Track>, "{" + kTrackHead + R"(, "clips": [], "name": 4})", "invalid type: integer `4`, expected a string"},
    {as<ClipIndex>, "[[5]]", "invalid length 1, expected a tuple of size 2"},
    {as<ClipIndex>, "[[5, 2, 9]]", "invalid length 3, expected fewer elements in array"},
    {as<ClipIndex>, R"([{"5": 2}])", "invalid type: map, expected a tuple of size 2"},
    {as<ClipIndex>, "{}", "invalid type: map, expected a sequence"},
    {as<Timeline>, timeline_with(""), "ok"},
    {as<Timeline>, timeline_with(R"(, "canvas": null)"), "invalid type: null, expected struct CanvasSettings"},
    {as<Timeline>, timeline_with(R"(, "markers": null)"), "invalid type: null, expected a sequence"},
    {as<Timeline>, timeline_with(R"(, "order": [99])"), "ok"},
    {as<Timeline>, R"([[30, 1], [], []])", "invalid length 3, expected struct Timeline with 6 elements"},
    {as<Timeline>, R"({"frame_rate": [30, 1], "tracks": [], "clip_index": []})", "missing field `order`"},
};

TEST(DecodeMessages, EveryExample) {
  for (const Row& row : kRows) {
    EXPECT_EQ(row.reader(row.json), row.expected) << row.json;
  }
}

template <class T>
T read_ok(std::string_view text) {
  auto json = core::json_parse(text);
  EXPECT_TRUE(json);
  auto value = Codec<T>::read(std::move(*json));
  EXPECT_TRUE(value) << value.error();
  return value ? *value : T{};
}

// Missing keys take the file format's defaults, whatever form the record is given in.
TEST(DecodeMessages, MissingKeysTakeTheDefaults) {
  Clip minimal;
  minimal.id = ClipId{1};
  minimal.content = Generator(Generator::Effect{});
  minimal.timeline = core::TimeRange{core::RationalTime{0, {30, 1}}, core::RationalTime{30, {30, 1}}};
  EXPECT_EQ(read_ok<Clip>(kMinClip + "}"), minimal);
  EXPECT_TRUE(read_ok<Clip>(kMinClip + "}").preserve_pitch);
  EXPECT_FALSE(read_ok<Clip>(clip_with(R"("preserve_pitch": false)")).preserve_pitch);
  EXPECT_EQ(read_ok<Clip>(clip_with(R"("speed": [2, 2])")).speed, (core::Rational{2, 2}));
  EXPECT_EQ(read_ok<Clip>(clip_with(R"("volume": 0.5)")).volume, Param<float>::constant(0.5f));

  const TextStyle style{};
  EXPECT_EQ(style.size, 90.0f);
  EXPECT_EQ(style.line_spacing, 1.2f);
  EXPECT_TRUE(style.wrap);
  EXPECT_EQ(read_ok<TextStyle>("{}"), style);
  EXPECT_EQ(read_ok<TextStyle>("[]"), style);
  TextStyle sans = style;
  sans.font = "Sans";
  sans.size = 48.0f;
  EXPECT_EQ(read_ok<TextStyle>(R"(["Sans", 48])"), sans);

  Generator::Shape ellipse;
  ellipse.shape = Shape::Ellipse{};
  EXPECT_EQ(read_ok<Generator>(R"({"Shape": {"shape": "Ellipse", "stroke": null}})"), Generator(ellipse));
  EXPECT_EQ(ellipse.width, Param<float>::constant(960.0f));
  EXPECT_EQ(ellipse.height, Param<float>::constant(540.0f));
  EXPECT_EQ(ellipse.rgba, Param<Rgba>::constant(Rgba{255, 255, 255, 255}));
  const Generator empty_sticker = Generator::Sticker{""};
  EXPECT_EQ(read_ok<Generator>(R"("Sticker")"), empty_sticker);
  EXPECT_EQ(read_ok<Generator>(R"({"Sticker": {}})"), empty_sticker);
  EXPECT_EQ(read_ok<Shape>(R"({"Star": {"points": 5}})"), Shape(Shape::Star{5, Param<float>::constant(0.5f)}));

  EXPECT_EQ(read_ok<Filter>(R"(["warm"])"), (Filter{"warm", 0.8f}));
  EXPECT_EQ(read_ok<Mask>(R"(["star"])"), (Mask{MaskKind::Star, 0.0f, false}));
  EXPECT_EQ(read_ok<CanvasSettings>(R"(["9:16"])"), (CanvasSettings{CanvasAspect::R9x16, Rgb{0, 0, 0}}));
  EXPECT_EQ(read_ok<Replaceable>(R"({"order": 2, "label": null})"), (Replaceable{2, SlotMedia::Any, std::nullopt}));
  EXPECT_EQ(read_ok<Param<float>>(R"({"kf": [[3, 1]]})"),
            Param<float>::keyframed({Keyframe<float>{3, 1.0f, Easing::linear()}}));
  const auto params = read_ok<EffectInstance>(R"({"effect_id": "glow", "params": [["intensity", 0.5], ["intensity", 0.7]]})");
  ASSERT_EQ(params.params.size(), 1u);
  EXPECT_EQ(params.params.at("intensity"), Param<float>::constant(0.7f));
  // A track under key 3 whose own id is 7 is read as it stands.
  const auto tracks = read_ok<Tracks>("[[3, {" + kTrackHead.substr(kTrackHead.find(',') + 2) + R"(, "id": 7, "clips": []}]])");
  EXPECT_EQ(tracks.at(TrackId{3}).id, TrackId{7});
}

TEST(DecodeMessages, EnumerationNamesMatchTheModel) {
  for (std::uint8_t i = 0; i < kTrackKindCount; ++i) {
    EXPECT_EQ(persist::EnumNames<TrackKind>::names[i], track_kind_name(static_cast<TrackKind>(i)));
  }
  for (std::uint8_t i = 0; i < 4; ++i) {
    EXPECT_EQ(persist::EnumNames<SlotMedia>::names[i], slot_media_json_name(static_cast<SlotMedia>(i)));
    EXPECT_EQ(persist::EnumNames<AudioRole>::names[i], audio_role_name(static_cast<AudioRole>(i)));
  }
  for (std::uint8_t i = 0; i < 6; ++i) {
    EXPECT_EQ(persist::EnumNames<CanvasAspect>::names[i], canvas_aspect_name(static_cast<CanvasAspect>(i)));
    EXPECT_EQ(persist::EnumNames<MaskKind>::names[i], mask_kind_name(static_cast<MaskKind>(i)));
  }
  for (std::uint8_t i = 0; i < 8; ++i) {
    EXPECT_EQ(persist::EnumNames<MarkerColor>::names[i], marker_color_name(static_cast<MarkerColor>(i)));
  }
  for (std::uint8_t i = 0; i < 3; ++i) {
    EXPECT_EQ(persist::EnumNames<StabilizeLevel>::names[i], stabilize_level_name(static_cast<StabilizeLevel>(i)));
  }
}

}  // namespace
}  // namespace velmora::models
