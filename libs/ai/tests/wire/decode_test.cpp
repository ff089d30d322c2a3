// Decoding tool calls: names, both argument forms, and the exact messages the model receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "velmora/ai/wire/decode.hpp"
#include "velmora/core/json.hpp"
#include "wire/record_table.hpp"
#include "wire/samples.hpp"

namespace velmora::ai {
namespace {

core::Json parse(std::string_view text) {
  auto parsed = core::json_parse(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  return parsed ? std::move(*parsed) : core::Json();
}

core::Result<WireCommand, std::string> decode(std::string_view tool, std::string_view args) {
  return wire_command_from_tool_call(tool, parse(args));
}

std::string framed(std::string_view tool, std::string_view message) {
  std::string out = "invalid arguments for " + std::string(tool) + ": " + std::string(message);
  if (tool == "add_generated" || tool == "set_generator") out += " (" + std::string(GENERATOR_HINT) + ")";
  return out;
}

constexpr std::string_view kAllTools =
    "add_track, add_clip, extract_audio, duplicate_clip, add_generated, set_generator, set_clip_transform, "
    "set_clip_crop, add_effect, remove_effect, move_effect, set_effect_param, add_transition, "
    "remove_transition, set_transition, set_param_keyframe, remove_param_keyframe, set_param_constant, "
    "set_clip_speed, set_speed_curve, set_clip_pitch, set_clip_audio, set_denoise, set_clip_mask, "
    "set_clip_chroma, set_clip_stabilize, set_clip_filter, set_clip_adjustments, set_clip_animation, "
    "set_audio_role, split_clip, trim_clip, move_clip, remove_clip, remove_track, set_track_enabled, "
    "set_track_muted, set_track_locked, ripple_delete, shift_clips, ripple_insert, link_clips, "
    "unlink_clips, add_marker, remove_marker, set_marker, set_canvas";

TEST(WireToolName, UnknownNamesListEveryToolInOrder) {
  ASSERT_EQ(kAllTools.size(), 727u);
  for (std::string_view name : {"Add_Track", "add_track ", "functions.add_track", "", "set_generators"}) {
    auto r = decode(name, "{}");
    ASSERT_FALSE(r.has_value()) << name;
    EXPECT_EQ(r.error(), "unknown tool '" + std::string(name) + "'; available tools: " + std::string(kAllTools));
  }
}

// The field keys of each command record, in declaration order, to write a sample in array form.
template <std::size_t... I>
std::vector<std::vector<std::string>> field_keys(std::index_sequence<I...>) {
  std::vector<std::vector<std::string>> out;
  (
      [&] {
        std::vector<std::string> keys;
        for (const auto& f : wire_detail::RecordInfo<std::variant_alternative_t<I, WireCommand>>::fields) {
          keys.emplace_back(f.key);
        }
        out.push_back(std::move(keys));
      }(),
      ...);
  return out;
}

TEST(WireSamples, EveryToolDecodesItsSampleInBothFormsAtItsOwnIndex) {
  const auto keys = field_keys(std::make_index_sequence<kWireCommandCount>{});
  for (std::size_t i = 0; i < WIRE_TOOL_NAMES.size(); ++i) {
    SCOPED_TRACE(WIRE_TOOL_NAMES[i]);
    const core::Json object = parse(test::kSampleArguments[i]);
    auto from_object = wire_command_from_tool_call(WIRE_TOOL_NAMES[i], object);
    ASSERT_TRUE(from_object.has_value()) << from_object.error();
    EXPECT_EQ(from_object->index(), i);
    EXPECT_EQ(wire_tool_name(*from_object), WIRE_TOOL_NAMES[i]);

    core::Json array = core::Json::array();
    for (const auto& key : keys[i]) array.push_back(object.contains(key) ? object.at(key) : core::Json());
    auto from_array = wire_command_from_tool_call(WIRE_TOOL_NAMES[i], array);
    ASSERT_TRUE(from_array.has_value()) << from_array.error();
    EXPECT_TRUE(*from_array == *from_object);

    // A key naming no field is ignored, except by duplicate_clip.
    core::Json extra = object;
    extra["zz_unknown"] = core::Json::array({1, "x"});
    auto with_extra = wire_command_from_tool_call(WIRE_TOOL_NAMES[i], extra);
    if (WIRE_TOOL_NAMES[i] == "duplicate_clip") {
      ASSERT_FALSE(with_extra.has_value());
      EXPECT_EQ(with_extra.error(), "invalid arguments for duplicate_clip: unknown field `zz_unknown`, expected one "
                                    "of `clip`, `to_track`, `start`");
    } else {
      ASSERT_TRUE(with_extra.has_value()) << with_extra.error();
      EXPECT_TRUE(*with_extra == *from_object);
    }
  }
}

TEST(WireArguments, FramesAndHintsAreExact) {
  auto r = decode("add_clip", "null");
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error(), "invalid arguments for add_clip: invalid type: null, expected struct AddClip");

  r = decode("set_generator", "null");
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error(),
            "invalid arguments for set_generator: invalid type: null, expected struct SetGenerator ('generator' "
            "must be a tagged object: {\"type\": \"text\", \"content\": \"Hello\"} or {\"type\": \"solid\", "
            "\"rgba\": [0, 0, 0, 255]} or {\"type\": \"shape\", \"shape\": \"ellipse\", \"rgba\": [255, 0, 0, "
            "255]})");
  EXPECT_EQ(GENERATOR_HINT.size(), 185u);

  // The hint follows every add_generated refusal, whatever its cause.
  r = decode("add_generated", R"({"track": -1})");
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error(), "invalid arguments for add_generated: invalid value: integer `-1`, expected u64 (" +
                           std::string(GENERATOR_HINT) + ")");
}

TEST(WireArguments, ScalarArgumentsAreRefusedByEveryTool) {
  const std::vector<std::string> records = {
      "AddTrack", "AddClip", "ExtractAudio", "DuplicateClip", "AddGenerated", "SetGenerator",
      "SetClipTransform", "SetClipCrop", "AddEffect", "RemoveEffect", "MoveEffect", "SetEffectParam",
      "AddTransition", "RemoveTransition", "SetTransition", "SetParamKeyframe", "RemoveParamKeyframe",
      "SetParamConstant", "SetClipSpeed", "SetSpeedCurve", "SetClipPitch", "SetClipAudio", "SetDenoise",
      "SetClipMask", "SetClipChroma", "SetClipStabilize", "SetClipFilter", "SetClipAdjustments",
      "SetClipAnimation", "SetAudioRole", "SplitClip", "TrimClip", "MoveClip", "RemoveClip", "RemoveTrack",
      "SetTrackEnabled", "SetTrackMuted", "SetTrackLocked", "RippleDelete", "ShiftClips", "RippleInsert",
      "LinkClips", "UnlinkClips", "AddMarker", "RemoveMarker", "SetMarker", "SetCanvas"};
  ASSERT_EQ(records.size(), WIRE_TOOL_NAMES.size());
  const std::vector<std::pair<std::string, std::string>> values = {
      {"\"x\"", "string \"x\""}, {"5", "integer `5`"}, {"true", "boolean `true`"}, {"null", "null"}};
  for (std::size_t i = 0; i < records.size(); ++i) {
    for (const auto& [text, described] : values) {
      auto r = decode(WIRE_TOOL_NAMES[i], text);
      ASSERT_FALSE(r.has_value());
      EXPECT_EQ(r.error(), framed(WIRE_TOOL_NAMES[i], "invalid type: " + described + ", expected struct " + records[i]));
    }
  }
}

// One row per call: the tool, the argument text, and either the expected reader message or,
// after "=", an object-form argument text the call must decode equal to.
struct Case {
  std::string_view tool;
  std::string_view args;
  std::string_view expected;
};

const Case kCases[] = {
    // Ids, indices, numbers and presence.
    {"split_clip", R"({"clip": 7, "at": 2})", R"(={"at": 2.0, "clip": 7})"},
    {"split_clip", R"({"clip": 7.0, "at": 2})", "invalid type: floating point `7.0`, expected u64"},
    {"split_clip", R"({"clip": -3, "at": 2})", "invalid value: integer `-3`, expected u64"},
    {"split_clip", R"({"clip": null, "at": 2})", "invalid type: null, expected u64"},
    {"split_clip", R"({"at": 2})", "missing field `clip`"},
    {"split_clip", R"({"clip": "7", "at": 2})", "invalid type: string \"7\", expected u64"},
    {"split_clip", R"({"clip": 7, "at": 2, "note": {"anything": [1]}})", R"(={"clip": 7, "at": 2})"},
    {"split_clip", R"({"Clip": 7, "at": 2})", "missing field `clip`"},
    {"split_clip", R"({"clip": 18446744073709551615, "at": 0})", "ok"},
    {"split_clip", R"({"clip": 18446744073709551616, "at": 0})",
     "invalid type: floating point `18446744073709552000.0`, expected u64"},
    {"trim_clip", R"({"clip": "7"})", "invalid type: string \"7\", expected u64"},
    {"move_clip", R"({"start": "s", "clip": "c"})", "invalid type: string \"c\", expected u64"},
    {"set_clip_speed", R"({"clip": true, "speed": true})", "invalid type: boolean `true`, expected u64"},
    {"set_clip_speed", R"({"clip": 7, "reversed": "true"})", "invalid type: string \"true\", expected a boolean"},
    {"remove_effect", R"({"clip": 1, "index": 4294967296})", "invalid value: integer `4294967296`, expected u32"},
    {"remove_effect", R"({"clip": 1, "index": -1})", "invalid value: integer `-1`, expected u32"},
    {"remove_effect", R"({"clip": 1, "index": 1.5})", "invalid type: floating point `1.5`, expected u32"},
    {"add_track", R"({"kind": "video"})", "missing field `name`"},
    {"add_track", R"({"kind": "Video", "name": "V2"})",
     "unknown variant `Video`, expected one of `video`, `audio`, `text`, `sticker`"},
    {"set_clip_filter", R"({"clip": 7, "filter": null})", R"(={"clip": 7})"},
    {"set_clip_filter", R"({"clip": 7, "filter": ["warm"]})", R"(={"clip": 7, "filter": {"id": "warm"}})"},
    {"set_clip_filter", R"({"clip": 7, "filter": ["vivid", 0.5]})",
     R"(={"clip": 7, "filter": {"id": "vivid", "intensity": 0.5}})"},
    {"set_canvas", "{}", "ok"},
    {"unlink_clips", R"({"clips": []})", "ok"},
    {"set_clip_stabilize", R"({"clip": 1, "level": null, "other": 3})", R"(={"clip": 1})"},
    // Points and colours.
    {"set_clip_chroma", R"({"clip": 1, "chroma": {"rgb": [0, 256, 0]}})", "invalid value: integer `256`, expected u8"},
    {"set_clip_chroma", R"({"clip": 1, "chroma": {"rgb": [0, 255]}})", "invalid length 2, expected an array of length 3"},
    {"set_clip_chroma", R"({"clip": 1, "chroma": {"rgb": [0, 255, 0, 9]}})",
     "invalid length 4, expected fewer elements in array"},
    {"set_clip_chroma", R"({"clip": 1, "chroma": {"rgb": [300]}})", "invalid value: integer `300`, expected u8"},
    {"set_clip_chroma", R"({"clip": 1, "chroma": {"rgb": "green"}})",
     "invalid type: string \"green\", expected an array of length 3"},
    {"set_param_constant", R"({"clip": 1, "param": "position", "position": [0.5]})",
     "invalid length 1, expected an array of length 2"},
    // DuplicateClip refuses unknown keys; MoveClip, of the same shape, ignores them.
    {"duplicate_clip", R"({"clip": 1, "to_track": 2, "start": 0, "x": 1})",
     "unknown field `x`, expected one of `clip`, `to_track`, `start`"},
    {"duplicate_clip", R"({"x": 1})", "unknown field `x`, expected one of `clip`, `to_track`, `start`"},
    {"move_clip", R"({"clip": 1, "to_track": 2, "start": 0, "x": 1})", R"(={"clip": 1, "to_track": 2, "start": 0})"},
    // Enumerations: string and single-key forms.
    {"set_clip_stabilize", R"({"clip": 1, "level": {"smooth": null}})", R"(={"clip": 1, "level": "smooth"})"},
    {"set_clip_stabilize", R"({"clip": 1, "level": {"smooth": 1}})", "invalid type: integer `1`, expected unit"},
    {"set_clip_stabilize", R"({"clip": 1, "level": {}})", "invalid value: map, expected map with a single key"},
    {"set_clip_stabilize", R"({"clip": 1, "level": {"smooth": null, "max_smooth": null}})",
     "invalid value: map, expected map with a single key"},
    {"set_clip_stabilize", R"({"clip": 1, "level": 2})", "invalid type: integer `2`, expected string or map"},
    {"set_clip_stabilize", R"({"clip": 1, "level": {"Smooth": 1}})",
     "unknown variant `Smooth`, expected one of `recommended`, `smooth`, `max_smooth`"},
    {"set_param_keyframe", R"({"clip": 1, "param": "scale", "at": 0, "easing": {"ease_in": null}})",
     R"(={"clip": 1, "param": "scale", "at": 0, "easing": "ease_in"})"},
    {"set_param_keyframe", R"({"clip": 1, "param": "scale", "at": 0, "easing": "Linear"})",
     "unknown variant `Linear`, expected one of `linear`, `ease_in`, `ease_out`, `ease_in_out`"},
    {"set_canvas", R"({"aspect": "16:9"})", "ok"},
    {"set_canvas", R"({"aspect": "16x9"})",
     "unknown variant `16x9`, expected one of `auto`, `16:9`, `9:16`, `1:1`, `4:5`, `21:9`"},
    // The generator.
    {"set_generator", R"({"clip": 1, "generator": {"type": "text", "content": "Hi", "rgba": [1, 2, 3, 4]}})",
     R"(={"clip": 1, "generator": {"content": "Hi", "type": "text"}})"},
    {"set_generator", R"({"clip": 1, "generator": ["text", "Hi"]})",
     R"(={"clip": 1, "generator": {"type": "text", "content": "Hi"}})"},
    {"set_generator", R"({"clip": 1, "generator": ["shape", "ellipse", [255, 0, 0, 255], 320, null]})",
     R"(={"clip": 1, "generator": {"type": "shape", "shape": "ellipse", "rgba": [255, 0, 0, 255], "width": 320}})"},
    {"set_generator", R"({"clip": 1, "generator": ["shape", "ellipse", [255, 0, 0, 255], 320]})",
     R"(={"clip": 1, "generator": {"type": "shape", "shape": "ellipse", "rgba": [255, 0, 0, 255], "width": 320.0}})"},
    {"set_generator", R"({"clip": 1, "generator": ["shape", {"ellipse": null}, [255, 0, 0, 255]]})",
     R"(={"clip": 1, "generator": {"type": "shape", "shape": "ellipse", "rgba": [255, 0, 0, 255]}})"},
    {"set_generator", R"({"clip": 1, "generator": ["shape", "ellipse"]})",
     "invalid length 1, expected struct variant WireGenerator::Shape with 4 elements"},
    {"set_generator", R"({"clip": 1, "generator": ["shape", "ellipse", [255, 0, 0, 255], 1, 2, 3]})",
     "invalid length 5, expected 4 elements in sequence"},
    {"set_generator", R"({"clip": 1, "generator": ["text", "A", "B"]})", "invalid length 2, expected 1 element in sequence"},
    {"set_generator", R"({"clip": 1, "generator": {"type": "Text", "content": "A"}})",
     "unknown variant `Text`, expected one of `text`, `solid`, `shape`"},
    {"set_generator", R"({"clip": 1, "generator": {"content": "A"}})", "missing field `type`"},
    {"set_generator", R"({"clip": 1, "generator": {"type": {"text": null}, "content": "A"}})",
     "invalid type: map, expected variant identifier"},
    {"set_generator", R"({"clip": 1, "generator": {"type": "shape", "shape": "circle", "rgba": [0, 0, 0, 0]}})",
     "unknown variant `circle`, expected `rectangle` or `ellipse`"},
    {"set_generator", R"({"clip": 1, "generator": {"type": "shape", "shape": {"ellipse": {}}, "rgba": [0, 0, 0, 0]}})",
     "invalid type: map, expected unit"},
    {"set_generator", R"({"clip": 1, "generator": {"type": "shape", "shape": 3, "rgba": [0, 0, 0, 0]}})",
     "invalid type: integer `3`, expected string or map"},
    {"set_generator", R"({"clip": 1, "generator": {"type": "shape"}})", "missing field `shape`"},
    {"set_generator", R"({"clip": 1, "generator": {"type": "shape", "width": "wide"}})",
     "invalid type: string \"wide\", expected f32"},
    {"set_generator", R"({"clip": 1, "generator": "Hello"})",
     "invalid type: string \"Hello\", expected internally tagged enum WireGenerator"},
    {"set_generator", R"({"clip": 1, "generator": {"type": "solid", "rgba": [0, 0, 0]}})",
     "invalid length 3, expected an array of length 4"},
    {"set_generator", R"({"clip": 1, "generator": {"type": "solid", "rgba": [0, 0, 0, 255, 0]}})",
     "invalid length 5, expected 4 elements in sequence"},
    {"set_generator", R"({"clip": 1, "generator": {"type": "solid", "rgba": [0, 0, 0, 256]}})",
     "invalid value: integer `256`, expected u8"},
    {"set_generator", R"({"clip": 1, "generator": {"type": "solid", "rgba": [0, 0, 0, 1.0]}})",
     "invalid type: floating point `1.0`, expected u8"},
    {"set_generator", R"({"clip": 1, "generator": {"type": "solid", "rgba": "red"}})",
     "invalid type: string \"red\", expected an array of length 4"},
    // Array form of the records.
    {"set_clip_speed", "[]", "invalid length 0, expected struct SetClipSpeed with 3 elements"},
    {"set_clip_speed", "[7]", R"(={"clip": 7})"},
    {"set_clip_speed", "[7, 2, null]", R"(={"clip": 7, "speed": 2})"},
    {"set_clip_speed", "[7, null, true]", R"(={"clip": 7, "reversed": true})"},
    {"set_clip_speed", "[7, 1.5, true, 0]", "invalid length 4, expected fewer elements in array"},
    {"set_clip_speed", "[7, true]", "invalid type: boolean `true`, expected f64"},
    {"remove_clip", "[7.0]", "invalid type: floating point `7.0`, expected u64"},
    {"remove_clip", "[-1]", "invalid value: integer `-1`, expected u64"},
    {"remove_clip", "[]", "invalid length 0, expected struct RemoveClip with 1 element"},
    {"set_clip_stabilize", "[7]", "invalid length 1, expected struct SetClipStabilize with 2 elements"},
    {"set_clip_stabilize", "[7, null]", R"(={"clip": 7})"},
    {"set_clip_animation", R"([7, "in"])", "invalid length 2, expected struct SetClipAnimation with 3 elements"},
    {"set_clip_animation", R"([7, "in", null])", R"(={"clip": 7, "slot": "in"})"},
    {"set_canvas", "[]", R"(={})"},
    {"set_canvas", "[null, [0, 0]]", "invalid length 2, expected an array of length 3"},
    {"set_canvas", "[null, [0, 0, 300]]", "invalid value: integer `300`, expected u8"},
    {"set_canvas", "[null, [0, 0, 0, 0]]", "invalid length 4, expected fewer elements in array"},
    {"move_effect", "[7, 0, 4294967296]", "invalid value: integer `4294967296`, expected u32"},
    {"link_clips", "[[]]", R"(={"clips": []})"},
    {"link_clips", "[7]", "invalid type: integer `7`, expected a sequence"},
    {"link_clips", "[[1, true]]", "invalid type: boolean `true`, expected u64"},
    {"set_clip_filter", R"([7, ["vivid"]])", R"(={"clip": 7, "filter": {"id": "vivid"}})"},
    {"set_clip_filter", "[7, []]", "invalid length 0, expected struct WireFilter with 2 elements"},
    {"set_clip_filter", "[7, true]", "invalid type: boolean `true`, expected struct WireFilter"},
    {"set_clip_mask", R"([7, {"kind": "heart"}])", R"(={"clip": 7, "mask": ["heart", null, null]})"},
    {"add_generated", R"([1, ["text", "Hello"], 0, 2])",
     R"(={"track": 1, "generator": {"type": "text", "content": "Hello"}, "start": 0, "duration": 2})"},
    {"add_generated", "[1, [], 0, 2]", "missing field `type`"},
    {"add_generated", "[1, [5], 0, 2]", "invalid type: integer `5`, expected variant identifier"},
    {"add_generated", R"([1, ["text"], 0, 2])", "invalid length 0, expected struct variant WireGenerator::Text with 1 element"},
    {"add_generated", R"([1, ["text", "Hello", 3], 0, 2])", "invalid length 2, expected 1 element in sequence"},
    {"add_generated", R"({"track": 1})", "missing field `generator`"},
};

TEST(WireArguments, CasesTable) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.tool) + " " + std::string(c.args));
    auto r = decode(c.tool, c.args);
    if (c.expected == "ok") {
      EXPECT_TRUE(r.has_value()) << (r ? "" : r.error());
    } else if (c.expected.starts_with("=")) {
      ASSERT_TRUE(r.has_value()) << r.error();
      auto same = decode(c.tool, c.expected.substr(1));
      ASSERT_TRUE(same.has_value()) << same.error();
      EXPECT_TRUE(*r == *same);
    } else {
      ASSERT_FALSE(r.has_value());
      EXPECT_EQ(r.error(), framed(c.tool, c.expected));
    }
  }
}

TEST(WireArguments, ValuesAreCarriedUnchangedAndUnfilled) {
  auto r = decode("split_clip", R"({"clip": 7, "at": 2})");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(std::get<SplitClip>(*r), (SplitClip{7, 2.0}));

  r = decode("set_clip_filter", R"({"clip": 7, "filter": {"id": "warm"}})");
  ASSERT_TRUE(r.has_value());
  const auto& filter = std::get<SetClipFilter>(*r).filter;
  ASSERT_TRUE(filter.has_value());
  EXPECT_EQ(filter->id, "warm");
  EXPECT_FALSE(filter->intensity.has_value());  // no 0.8 filled in here

  r = decode("set_marker", R"({"marker": 3, "name": ""})");
  ASSERT_TRUE(r.has_value());
  ASSERT_TRUE(std::get<SetMarker>(*r).name.has_value());
  EXPECT_EQ(*std::get<SetMarker>(*r).name, "");

  r = decode("add_generated", R"({"track": 1, "generator": {"type": "shape", "shape": "rectangle",
                                  "rgba": [1, 2, 3, 4], "width": 100}, "start": 0, "duration": 1.5})");
  ASSERT_TRUE(r.has_value());
  const auto& shape = std::get<WireGenerator::Shape>(std::get<AddGenerated>(*r).generator.value);
  EXPECT_EQ(shape.shape, WireShape::Rectangle);
  EXPECT_EQ(shape.rgba, (WireRgba{1, 2, 3, 4}));
  EXPECT_EQ(shape.width, std::optional<float>(100.0f));
  EXPECT_FALSE(shape.height.has_value());

  r = decode("set_canvas", R"(["21:9", [10, 20, 30]])");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(std::get<SetCanvas>(*r).aspect, WireCanvasAspect::Cinema21x9);
  EXPECT_EQ(std::get<SetCanvas>(*r).background, (WireRgb{10, 20, 30}));
}

TEST(WireIds, VisitorSeesEveryIdWithItsKindAndMayRewriteIt) {
  auto r = decode("ripple_insert", R"({"track": 4, "media": 9, "source_start": 0, "source_duration": 1, "at": 0})");
  ASSERT_TRUE(r.has_value());
  std::vector<std::pair<WireIdKind, std::uint64_t>> seen;
  wire_command_visit_ids(*r, [&](WireIdKind kind, std::uint64_t& id) {
    seen.emplace_back(kind, id);
    id += 100;
  });
  EXPECT_EQ(seen, (std::vector<std::pair<WireIdKind, std::uint64_t>>{{WireIdKind::Track, 4}, {WireIdKind::Media, 9}}));
  EXPECT_EQ(std::get<RippleInsert>(*r).track, 104u);
  EXPECT_EQ(std::get<RippleInsert>(*r).media, 109u);

  r = decode("duplicate_clip", R"({"clip": 1, "to_track": 2, "start": 0})");
  ASSERT_TRUE(r.has_value());
  seen.clear();
  wire_command_visit_ids(*r, [&](WireIdKind kind, std::uint64_t& id) { seen.emplace_back(kind, id); });
  EXPECT_EQ(seen, (std::vector<std::pair<WireIdKind, std::uint64_t>>{{WireIdKind::Clip, 1}, {WireIdKind::Track, 2}}));

  r = decode("link_clips", R"({"clips": [5, 6, 7]})");
  ASSERT_TRUE(r.has_value());
  seen.clear();
  wire_command_visit_ids(*r, [&](WireIdKind kind, std::uint64_t& id) { seen.emplace_back(kind, id); });
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2], (std::pair<WireIdKind, std::uint64_t>{WireIdKind::Clip, 7}));

  r = decode("set_marker", R"({"marker": 8})");
  ASSERT_TRUE(r.has_value());
  seen.clear();
  wire_command_visit_ids(*r, [&](WireIdKind kind, std::uint64_t& id) { seen.emplace_back(kind, id); });
  EXPECT_EQ(seen, (std::vector<std::pair<WireIdKind, std::uint64_t>>{{WireIdKind::Marker, 8}}));
}

TEST(WireNames, EveryValueHasItsWireName) {
  EXPECT_EQ(wire_name(WireCanvasAspect::Auto), "auto");
  EXPECT_EQ(wire_name(WireCanvasAspect::Portrait4x5), "4:5");
  EXPECT_EQ(wire_name(WireMarkerColor::Green), "green");
  EXPECT_EQ(wire_name(WireEasing::EaseInOut), "ease_in_out");
  EXPECT_EQ(wire_name(WireStabilizeLevel::MaxSmooth), "max_smooth");
}

}  // namespace
}  // namespace velmora::ai
