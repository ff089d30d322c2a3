// The sense argument records, the text-preset pack and draft metadata, read by their fixed rules.

#include "velmora/agent/records.hpp"

#include <gtest/gtest.h>

namespace velmora::agent {
namespace {

core::Json parse(const char* text) { return *core::json_parse(text); }

TEST(SenseArguments, ObjectAndArrayForms) {
  auto frame = decode_asset_frame_arguments(parse(R"({"media_id": 3})"));
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(frame->media_id, 3u);
  EXPECT_FALSE(frame->seconds || frame->max_width || frame->max_height);
  EXPECT_EQ(decode_asset_frame_arguments(parse("[3]"))->media_id, 3u);
  EXPECT_TRUE(decode_timeline_map_arguments(parse("{}")).has_value());
  EXPECT_TRUE(decode_pool_sheet_arguments(parse("{}")).has_value());
  EXPECT_TRUE(decode_preview_frame_arguments(parse("{}")).has_value());
  EXPECT_EQ(decode_pool_sheet_arguments(parse(R"({"page": 2})"))->page, 2u);
}

TEST(SenseArguments, RefusalsNameTheProblem) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"media_id": 3, "seconds": null})", "invalid type: null, expected f64"},
      {R"({})", "missing field `media_id`"},
      {R"([1, 2, 3, 4, 5])", "invalid length 5, expected fewer elements in array"},
  };
  for (const auto& [text, want] : cases) {
    auto r = decode_asset_frame_arguments(*core::json_parse(text));
    ASSERT_FALSE(r.has_value()) << text;
    EXPECT_EQ(r.error(), want) << text;
  }
  auto zoom = decode_asset_strip_arguments(parse(R"({"media_id": 1, "start_seconds": 0, "end_seconds": 1, "zoom": 2})"));
  ASSERT_FALSE(zoom.has_value());
  EXPECT_EQ(zoom.error(),
            "unknown field `zoom`, expected one of `media_id`, `start_seconds`, `end_seconds`, `count`, `max_width`, "
            "`max_height`");
  EXPECT_EQ(decode_pool_sheet_arguments(parse(R"({"page": 1.0})")).error(), "invalid type: floating point `1.0`, expected u32");
  EXPECT_EQ(decode_pool_sheet_arguments(parse(R"({"page": -1})")).error(), "invalid value: integer `-1`, expected u32");
  EXPECT_EQ(decode_asset_strip_arguments(parse(R"([1])")).error(),
            "invalid length 1, expected struct AssetStripArguments with 6 elements");
}

TEST(TextPresets, DefaultsStrictTypesAndDuplicates) {
  auto pack = decode_text_preset_catalog(
      R"({"presets": [{"id": "p1", "name": "Bold", "font_size": 24, "fill": [255, 255, 255, 255], "animation_in": null, "tags": ["x"]}]})");
  ASSERT_TRUE(pack.has_value()) << pack.error();
  const TextPreset& p = pack->presets.at(0);
  EXPECT_EQ(p.font_size, 24.0f);
  EXPECT_EQ(p.fill, (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
  EXPECT_TRUE(p.category.empty() && p.font_family.empty() && p.sample_text.empty());
  EXPECT_FALSE(p.animation_in.has_value());
  EXPECT_TRUE(decode_text_preset_catalog(R"({"presets": []})")->presets.empty());
  const std::pair<std::string, std::string> bad[] = {
      {"{}", "missing field `presets`"},
      {R"({"presets": [{"id": "p", "name": "n", "font_size": "24", "fill": [0,0,0,0]}]})", "invalid type: string \"24\", expected f32"},
      {R"({"presets": [{"id": "p", "name": "n", "font_size": 1, "fill": [0,0,0]}]})", "invalid length 3, expected an array of length 4"},
      {R"({"presets": [{"id": "p", "name": "n", "font_size": 1, "fill": [0,0,0,256]}]})", "invalid value: integer `256`, expected u8"},
  };
  for (const auto& [text, want] : bad) {
    auto r = decode_text_preset_catalog(text);
    ASSERT_FALSE(r.has_value()) << text;
    EXPECT_EQ(r.error(), want) << text;
  }
  auto twice = decode_text_preset_catalog(R"({"presets": [{"id": "a", "id": "b"}]})");
  ASSERT_FALSE(twice.has_value());
  EXPECT_EQ(twice.error(), "duplicate field `id` at line 1 column 29");
}

TEST(DraftMetaRecord, WritesCompactAndReads) {
  EXPECT_EQ(draft_meta_to_json({"say \"hi\" \xC3\xA9"}), "{\"name\":\"say \\\"hi\\\" \xC3\xA9\"}");
  EXPECT_EQ(draft_meta_to_json({""}), "{\"name\":\"\"}");
  EXPECT_EQ(decode_draft_meta(R"({"name": "Trip", "other": 1})")->name, "Trip");
  EXPECT_FALSE(decode_draft_meta("{}").has_value());
}

}  // namespace
}  // namespace velmora::agent
