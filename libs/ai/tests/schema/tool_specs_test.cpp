// The tool list offered to the model: the golden file of the whole list, the worked examples,
// the structural rules every document keeps, and the nullable widening.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <unistd.h>
#include <sstream>
#include <string>

#include "schema/fragments.hpp"
#include "velmora/ai/schema/tool_spec.hpp"
#include "velmora/ai/wire/commands.hpp"
#include "velmora/core/json.hpp"
#include "wire/samples.hpp"

namespace velmora::ai {
namespace {

using core::Json;

Json parse(std::string_view text) {
  auto parsed = core::json_parse(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  return parsed ? std::move(*parsed) : Json();
}

Json tool_list_document() {
  Json list = Json::array();
  auto specs = wire_tool_specs();
  specs.push_back(describe_project_tool_spec());
  for (auto& spec : specs) {
    list.push_back({{"name", spec.name}, {"description", spec.description}, {"parameters", spec.parameters}});
  }
  return list;
}

// The whole list, pretty-printed, against the reviewed golden file. Set VELMORA_UPDATE_GOLDEN=1
// to rewrite the file after an intended change, then review its diff.
TEST(ToolSpecs, WholeListMatchesGoldenFile) {
  const std::string path = std::string(VELMORA_TEST_DATA_DIR) + "/wire/tool_list.json";
  const std::string actual = core::json_write_pretty(tool_list_document()) + "\n";
  if (const char* update = std::getenv("VELMORA_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in.good()) << path;
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(actual, expected.str());
}


const Json& parameters_of(const std::vector<ToolSpec>& specs, std::string_view tool) {
  for (const auto& s : specs) {
    if (s.name == tool) return s.parameters;
  }
  ADD_FAILURE() << "no tool " << tool;
  static const Json none;
  return none;
}

TEST(ToolSpecs, WorkedExamplesAreWrittenMemberForMember) {
  const auto specs = wire_tool_specs();
  EXPECT_EQ(core::json_write_compact(parameters_of(specs, "set_track_muted")),
            R"({"$schema":"https://json-schema.org/draft/2020-12/schema","description":"Toggle whether an audio )"
            R"(track is silenced.","properties":{"muted":{"type":"boolean"},"track":{"format":"uint64","minimum":0,)"
            R"("type":"integer"}},"required":["track","muted"],"title":"SetTrackMuted","type":"object"})");
  EXPECT_EQ(core::json_write_compact(parameters_of(specs, "set_clip_speed")),
            R"({"$schema":"https://json-schema.org/draft/2020-12/schema","description":"Change a media clip's )"
            R"(constant playback speed and/or direction. The clip\nkeeps its timeline start and source footage; )"
            R"(its timeline length\nre-derives from the speed (a 2x clip takes half the time). Audio\ntime-stretches )"
            R"(to match (pitch preserved by default; see set_clip_pitch).\nNot valid for generated clips )"
            R"((text/solid/shape).","properties":{"clip":{"description":"The media clip to retime.","format":"uint64",)"
            R"("minimum":0,"type":"integer"},"reversed":{"description":"Play the clip's footage backwards. Omit to )"
            R"(keep the current\ndirection.","type":["boolean","null"]},"speed":{"description":"Playback rate )"
            R"(multiplier: 2.0 plays at double speed (half as long on\nthe timeline), 0.5 is half-speed slow motion. )"
            R"(Allowed range 0.05 to\n100. Omit to keep the current speed.","format":"double","type":["number",)"
            R"("null"]}},"required":["clip"],"title":"SetClipSpeed","type":"object"})");
  const ToolSpec describe = describe_project_tool_spec();
  EXPECT_EQ(describe.name, "describe_project");
  EXPECT_EQ(core::json_write_compact(describe.parameters), R"({"properties":{},"type":"object"})");
}

// Property schemas whose nullable and inlined forms are easy to get wrong, as written.
TEST(ToolSpecs, NullableAndInlinedPropertiesAreWrittenInPlace) {
  const auto specs = wire_tool_specs();
  struct Row {
    std::string_view tool;
    std::string_view property;
    std::string_view expected;
  };
  const Row rows[] = {
      {"set_marker", "color",
       R"({"description":"New flag color. Omit to keep the color.","enum":["teal","blue","purple","pink","red",)"
       R"("orange","yellow","green",null],"type":["string","null"]})"},
      {"set_param_keyframe", "easing",
       R"({"description":"Interpolation toward the next keyframe. Defaults to linear.","enum":["linear","ease_in",)"
       R"("ease_out","ease_in_out",null],"type":["string","null"]})"},
      {"set_clip_stabilize", "level",
       R"({"description":"Stabilization preset. `null` clears stabilization.","enum":["recommended","smooth",)"
       R"("max_smooth",null],"type":["string","null"]})"},
      {"set_canvas", "aspect",
       R"({"anyOf":[{"description":"Canvas aspect-ratio presets the agent may pick.","oneOf":[{"enum":["16:9",)"
       R"("9:16","1:1","4:5","21:9"],"type":"string"},{"const":"auto","description":"Follow the footage: canvas )"
       R"(shape and size derive from the largest\nvideo media on the timeline (the default).","type":"string"}]},)"
       R"({"type":"null"}],"description":"Canvas aspect preset: \"auto\" follows the footage; \"16:9\", \"9:16\",)"
       R"(\n\"1:1\", \"4:5\", and \"21:9\" fix the shape (clips re-fit automatically).\nOmit to keep the current )"
       R"(preset."})"},
      {"set_canvas", "background",
       R"({"description":"Canvas background color as `[red, green, blue]`, each 0-255. Omit\nto keep the current )"
       R"(background.","items":{"format":"uint8","maximum":255,"minimum":0,"type":"integer"},"maxItems":3,)"
       R"("minItems":3,"type":["array","null"]})"},
      {"link_clips", "clips",
       R"({"description":"Ids of the clips to link (at least two).","items":{"format":"uint64","minimum":0,)"
       R"("type":"integer"},"maxItems":64,"minItems":2,"type":"array"})"},
      {"add_track", "index",
       R"({"description":"Stack position (0 = bottom layer, composited first). Omit to add on\ntop of the )"
       R"(stack.","format":"uint32","minimum":0,"type":["integer","null"]})"},
      {"set_clip_mask", "mask",
       R"({"description":"Mask to apply. `null` clears the mask.","properties":{"feather":{"description":"Edge )"
       R"(softness, 0 (hard) … 1 (fully feathered). Defaults to 0.","format":"double","type":["number","null"]},)"
       R"("invert":{"description":"Keep the outside instead of the inside.","type":["boolean","null"]},"kind":)"
       R"({"description":"Mask shape kinds.","enum":["linear","mirror","circle","rectangle","heart","star"],)"
       R"("type":"string"}},"required":["kind"],"type":["object","null"]})"},
      {"set_param_constant", "position",
       R"({"description":"New `[x, y]` for `position`. Ignored for scalar params.","items":{"format":"double",)"
       R"("type":"number"},"maxItems":2,"minItems":2,"type":["array","null"]})"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.tool) + "." + std::string(row.property));
    EXPECT_EQ(core::json_write_compact(parameters_of(specs, row.tool).at("properties").at(std::string(row.property))),
              row.expected);
  }

  const Json& add_generated = parameters_of(specs, "add_generated");
  std::vector<std::string> keys;
  for (const auto& [key, value] : add_generated.at("properties").items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"duration", "generator", "start", "track"}));
  EXPECT_EQ(add_generated.at("required"), parse(R"(["track", "generator", "start", "duration"])"));
  const Json& generator = add_generated.at("properties").at("generator");
  ASSERT_EQ(generator.at("oneOf").size(), 3u);
  EXPECT_EQ(core::json_write_compact(generator.at("oneOf")[0]),
            R"({"description":"A title / text layer (rendered with the default style; styling is\npreserved when )"
            R"(replacing the text of an existing text clip).","properties":{"content":{"description":"The text to )"
            R"(display.","type":"string"},"type":{"const":"text","type":"string"}},"required":["type","content"],)"
            R"("type":"object"})");
  const Json& shape = generator.at("oneOf")[2];
  EXPECT_EQ(shape.at("required"), parse(R"(["type", "shape", "rgba"])"));
  EXPECT_EQ(shape.at("properties").at("width").at("type"), parse(R"(["number", "null"])"));
  EXPECT_EQ(shape.at("properties").at("width").at("format"), "float");
  EXPECT_EQ(shape.at("properties").at("shape").at("description"), "Geometry of a generated shape clip.");

  const std::string filter_doc = core::json_write_compact(parameters_of(specs, "set_clip_filter"));
  EXPECT_EQ(filter_doc.find("A color-grade filter preset and blend intensity."), std::string::npos);
  EXPECT_EQ(core::json_write_compact(add_generated).find("Synthetic clip content"), std::string::npos);
  EXPECT_EQ(parameters_of(specs, "set_clip_mask").at("required"), parse(R"(["clip"])"));
  EXPECT_EQ(parameters_of(specs, "add_track").at("properties").at("kind").at("description").get<std::string>().substr(0, 22),
            "Track lane categories ");
  EXPECT_EQ(parameters_of(specs, "set_clip_adjustments").at("properties").size(), 6u);
  EXPECT_NE(specs[0].description.find("text on top \u2014 the index"), std::string::npos);
}

// Walks every member of a document, with the key path depth.
void walk(const Json& node, int depth, const std::function<void(const std::string&, const Json&, int)>& visit) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      visit(key, value, depth);
      walk(value, depth + 1, visit);
    }
  } else if (node.is_array()) {
    for (const auto& e : node) walk(e, depth + 1, visit);
  }
}

TEST(ToolSpecs, EveryDocumentKeepsTheStructuralRules) {
  const auto specs = wire_tool_specs();
  ASSERT_EQ(specs.size(), WIRE_TOOL_NAMES.size());
  EXPECT_EQ(specs, wire_tool_specs());  // pure: equal lists on every call
  for (std::size_t i = 0; i < specs.size(); ++i) {
    SCOPED_TRACE(specs[i].name);
    const Json& doc = specs[i].parameters;
    EXPECT_EQ(specs[i].name, WIRE_TOOL_NAMES[i]);
    EXPECT_EQ(doc.at("$schema"), "https://json-schema.org/draft/2020-12/schema");
    EXPECT_EQ(doc.at("type"), "object");
    // The title is the record name: the tool name in CamelCase.
    std::string camel;
    bool upper = true;
    for (char c : specs[i].name) {
      if (c == '_') {
        upper = true;
      } else {
        camel += upper ? static_cast<char>(c - 'a' + 'A') : c;
        upper = false;
      }
    }
    EXPECT_EQ(doc.at("title"), camel);
    EXPECT_EQ(doc.contains("required"), specs[i].name != "set_canvas");
    EXPECT_EQ(doc.contains("additionalProperties"), specs[i].name == "duplicate_clip");
    walk(doc, 0, [&](const std::string& key, const Json& value, int depth) {
      EXPECT_NE(key, "$ref");
      EXPECT_NE(key, "$defs");
      EXPECT_NE(key, "definitions");
      EXPECT_NE(key, "default");
      EXPECT_NE(key, "minLength");
      if (key == "title") {
        EXPECT_EQ(depth, 0);
      }
      if (key == "description") {
        EXPECT_TRUE(value.is_string());
        EXPECT_FALSE(value.get<std::string>().empty());
      }
    });
  }
  EXPECT_EQ(specs[3].parameters.at("additionalProperties"), false);
}

TEST(SchemaFragments, AllowNullWidensEachFormOnce) {
  struct Row {
    std::string_view in;
    std::string_view out;
  };
  const Row rows[] = {
      {R"({"format":"double","type":"number"})", R"({"format":"double","type":["number","null"]})"},
      {R"({"type":["number","null"]})", R"({"type":["number","null"]})"},
      {R"({"type":["string","integer"]})", R"({"type":["string","integer","null"]})"},
      {R"({"type":"null"})", R"({"type":"null"})"},
      {R"({"const":"a","type":"string"})", R"({"enum":["a",null],"type":["string","null"]})"},
      {R"({"const":null})", R"({})"},
      {R"({"enum":["a","b"],"type":"string"})", R"({"enum":["a","b",null],"type":["string","null"]})"},
      {R"({"enum":["a",null],"type":["string","null"]})", R"({"enum":["a",null],"type":["string","null"]})"},
      {R"({"description":"d","oneOf":[{"const":"x"}]})",
       R"({"anyOf":[{"description":"d","oneOf":[{"const":"x"}]},{"type":"null"}]})"},
      {R"({"anyOf":[{"type":"string"},{"type":"null"}]})", R"({"anyOf":[{"type":"string"},{"type":"null"}]})"},
      {R"({"anyOf":[{"type":"string"}]})", R"({"anyOf":[{"anyOf":[{"type":"string"}]},{"type":"null"}]})"},
      {"true", "true"},
      {"false", R"({"type":"null"})"},
  };
  for (const auto& row : rows) {
    const Json once = schema_detail::allow_null(parse(row.in));
    EXPECT_EQ(core::json_write_compact(once), row.out) << row.in;
    if (row.in != R"({"anyOf":[{"type":"string"}]})" && row.in != "false") {
      EXPECT_EQ(schema_detail::allow_null(once), once) << row.in;
    }
  }
}

// Every document must be a valid draft 2020-12 schema that accepts the sample arguments the
// decoder accepts, and refuses the shapes its keywords forbid. The check runs the system's
// python3-jsonschema; without it the test is skipped.
TEST(ToolSpecs, DocumentsAreValidDraft202012AndAcceptTheSamples) {
  const char* python = "/usr/bin/python3";
  if (!std::filesystem::exists(python)) GTEST_SKIP() << "no " << python;
  const auto specs = wire_tool_specs();
  std::map<std::string, std::vector<std::string>> invalid = {
      {"unlink_clips", {R"({"clips": []})",
                        "{\"clips\": [" + [] {
                          std::string ids;
                          for (int i = 0; i < 65; ++i) ids += (i ? ", " : "") + std::to_string(i);
                          return ids;
                        }() + "]}"}},
      {"link_clips", {R"({"clips": [1]})"}},
      {"duplicate_clip", {R"({"clip": 1, "to_track": 2, "start": 0, "x": 1})"}},
      {"set_clip_chroma", {R"({"clip": 1, "chroma": {"rgb": null}})", R"({"clip": 1, "chroma": {"rgb": [0, 256, 0]}})"}},
      {"set_param_constant", {R"({"clip": 1, "param": "position", "position": [1]})"}},
      {"split_clip", {R"({"clip": 1})", R"({"clip": -1, "at": 0})"}},
      {"set_clip_stabilize", {R"({"clip": 1, "level": "Smooth"})"}},
      {"add_generated", {R"({"track": 1, "generator": {"type": "text"}, "start": 0, "duration": 1})"}},
      {"set_canvas", {R"({"aspect": "16x9"})"}},
  };
  std::map<std::string, std::vector<std::string>> extra_valid = {
      {"set_canvas", {"{}", R"({"aspect": null, "background": null})"}},
      {"add_marker", {R"({"at": 1})"}},
      {"set_clip_mask", {R"({"clip": 1, "mask": null})", R"({"clip": 1})"}},
      {"set_generator", {R"({"clip": 1, "generator": {"type": "shape", "shape": "rectangle", "rgba": [0, 0, 0, 0]}})"}},
      {"unlink_clips", {R"({"clips": [1]})"}},
  };
  Json cases = Json::array();
  for (std::size_t i = 0; i < specs.size(); ++i) {
    Json valid = Json::array({parse(test::kSampleArguments[i])});
    for (const auto& text : extra_valid[specs[i].name]) valid.push_back(parse(text));
    Json refused = Json::array();
    for (const auto& text : invalid[specs[i].name]) refused.push_back(parse(text));
    cases.push_back({{"name", specs[i].name}, {"schema", specs[i].parameters}, {"valid", valid}, {"invalid", refused}});
  }
  cases.push_back({{"name", "describe_project"},
                   {"schema", describe_project_tool_spec().parameters},
                   {"valid", Json::array({Json::object()})},
                   {"invalid", Json::array()}});

  const auto dir = std::filesystem::temp_directory_path() /
                   ("velmora-schema-check-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "cases.json") << core::json_write_compact(cases);
  std::ofstream(dir / "check.py") << R"(import json, sys
try:
    import jsonschema
except ImportError:
    sys.exit(77)
failures = []
for case in json.load(open(sys.argv[1])):
    schema = case["schema"]
    try:
        jsonschema.Draft202012Validator.check_schema(schema)
    except jsonschema.exceptions.SchemaError as e:
        failures.append("%s: not a valid schema: %s" % (case["name"], e.message))
        continue
    validator = jsonschema.Draft202012Validator(schema)
    for args in case["valid"]:
        for e in validator.iter_errors(args):
            failures.append("%s: refuses %s: %s" % (case["name"], json.dumps(args), e.message))
    for args in case["invalid"]:
        if validator.is_valid(args):
            failures.append("%s: accepts %s" % (case["name"], json.dumps(args)))
print("\n".join(failures))
sys.exit(1 if failures else 0)
)";
  const std::string command = std::string(python) + " " + (dir / "check.py").string() + " " +
                              (dir / "cases.json").string() + " > " + (dir / "out.txt").string() + " 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream out_file(dir / "out.txt");
  std::stringstream output;
  output << out_file.rdbuf();
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "python3-jsonschema is not installed";
  EXPECT_EQ(WEXITSTATUS(status), 0) << output.str();
}

}  // namespace
}  // namespace velmora::ai
