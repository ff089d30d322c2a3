// Text preset packs: strict decoding with its bounds, and the catalogue against the fake cloud
// (two packs merged, a bad one skipped, fonts falling back, the registry's later-wins rule).

#include "cloud_fixture.hpp"
#include "velmora/library/text_presets.hpp"

namespace velmora::library {
namespace {

using namespace testing;

std::string preset(const std::string& id, const std::string& extra = "") {
  return R"({"id":")" + id + R"(","name":"N )" + id + R"(","font_size":24,"fill":[1,2,3,4])" + extra + "}";
}
std::string pack(const std::vector<std::string>& presets) {
  std::string out = R"({"presets":[)";
  for (std::size_t i = 0; i < presets.size(); ++i) out += (i ? "," : "") + presets[i];
  return out + "]}";
}

TEST(TextPresetPack, DecodesStrictly) {
  auto ok = decode_text_preset_pack(pack({preset("a", R"(,"animation_in":null,"sample_text":"Hi","x":[{}])")}));
  ASSERT_TRUE(ok) << ok.error();
  ASSERT_EQ(ok->size(), 1U);
  EXPECT_EQ((*ok)[0].font_size, 24.0F);
  EXPECT_FALSE((*ok)[0].animation_in);
  EXPECT_EQ((*ok)[0].sample_text, "Hi");
  EXPECT_TRUE(decode_text_preset_pack(R"({"presets":[]})"));
  // The strict reading is the agent's records'; a refusal there refuses the pack.
  EXPECT_FALSE(decode_text_preset_pack("{}"));
  EXPECT_FALSE(decode_text_preset_pack(pack({R"({"id":"a","name":"n","font_size":24,"fill":[1,2,3]})"})));
  EXPECT_FALSE(decode_text_preset_pack(pack({R"({"id":"a","id":"b","name":"n","font_size":24,"fill":[1,2,3,4]})"})));
  EXPECT_FALSE(decode_text_preset_pack(pack({preset("a")}) + " {}"));
  // Font sizes the compositor cannot draw.
  const std::pair<std::string, std::string> refused[] = {
      {pack({preset("a"), R"({"id":"big","name":"n","font_size":100000,"fill":[1,2,3,4]})"}),
       "preset big has a font size outside 1 to 4096"},
      {pack({R"({"id":"zero","name":"n","font_size":0,"fill":[1,2,3,4]})"}), "preset zero has a font size outside 1 to 4096"},
      {pack({R"({"id":"neg","name":"n","font_size":-3,"fill":[1,2,3,4]})"}), "preset neg has a font size outside 1 to 4096"},
  };
  for (const auto& [text, message] : refused) {
    auto r = decode_text_preset_pack(text);
    ASSERT_FALSE(r) << text;
    EXPECT_EQ(r.error(), message) << text;
  }
}

struct PresetView : RecordingCatalogView<TextPresetRow> {};

TEST(TextPresetCatalog, MergesPacksAndFallsBackToTheDefaultFont) {
  FakeCloud cloud;
  Storage storage;
  auto poster = std::make_shared<FakePoster>();
  PresetView view;
  cloud.put("/p/one.json", pack({preset("title", R"(,"font_family":"Fancy")"), preset("shared")}));
  cloud.put("/p/two.json", pack({R"({"id":"shared","name":"second","font_size":30,"fill":[0,0,0,255]})"}));
  cloud.put("/p/bad.json", pack({R"({"id":"a","name":"n","font_size":24,"fill":[1,2,3]})"}));
  cloud.put("/p/huge.json", pack({preset("h", R"(,"sample_text":")" + std::string(kTextPresetPackLimit, 'x') + "\"")}));
  cloud.put("/v1/assets/text-presets",
            catalog_json({entry_json("one", "text_preset", cloud.url("/p/one.json")),
                          entry_json("bad", "text_preset", cloud.url("/p/bad.json")),
                          entry_json("huge", "text_preset", cloud.url("/p/huge.json")),
                          entry_json("two", "text_preset", cloud.url("/p/two.json"))}));
  auto registry = std::make_shared<TextPresetRegistry>();
  auto worker = std::move(*spawn_text_presets_worker(
      CatalogWorkerEnv<TextPresetsView>{poster, &view, storage.layout, [b = cloud.base()] { return b; }}, registry));
  core::LogCapture log;
  ASSERT_TRUE(worker->sender().send(TextPresetsRefresh{}));
  ASSERT_TRUE(poster->pump_until([&] { return view.states.size() == 2; }));
  EXPECT_EQ(view.states.back(), "results");
  ASSERT_EQ(view.rows.size(), 3U);  // title, shared, shared
  EXPECT_EQ(registry->size(), 2U);
  EXPECT_EQ(registry->find("shared")->name, "second");  // the later pack wins the id
  EXPECT_EQ(registry->find("title")->font_family, "");
  EXPECT_TRUE(log.contains(core::LogLevel::Warn, "preset font is not bundled with Velmora; falling back to the default sans"));
  std::size_t skipped = 0;
  for (const auto& r : log.records()) skipped += r.message.starts_with("text preset pack skipped: ") ? 1U : 0U;
  EXPECT_EQ(skipped, 2U);  // the three-value fill and the pack over 4 MiB
}

}  // namespace
}  // namespace velmora::library
