// The four asset catalogues each refresh, go offline (the stored catalogue keeps them listed) and
// come back; with nothing stored, going offline shows the catalogue's own sentence.

#include "cloud_fixture.hpp"
#include "velmora/library/lottie_catalog.hpp"
#include "velmora/library/lut_catalog.hpp"
#include "velmora/library/sfx.hpp"
#include "velmora/library/text_presets.hpp"

namespace velmora::library {
namespace {

using namespace testing;

struct SfxPage final : SoundEffectsView {
  void set_catalog_status(const std::string& s, const std::string& m) override {
    states.push_back(s);
    message = m;
  }
  void set_catalog_rows(std::vector<SfxRow> r, const std::string& s) override {
    rows = r.size();
    states.push_back(s);
  }
  std::optional<std::string> row_id(std::size_t) const override { return std::nullopt; }
  void set_row_state(std::size_t, const std::string&) override {}
  void set_row_progress(std::size_t, float) override {}
  std::vector<std::string> states;
  std::string message;
  std::size_t rows = 0;
};

// One catalogue behind a uniform face: refresh, then the final state and message.
struct Catalogue {
  std::string path;       // its catalogue under the API base
  std::string offline;    // the state while offline: packs are fetched afresh each time
  std::string entry;      // one entry of it
  std::string down_text;  // the sentence without a stored copy
  std::function<void()> refresh;
  std::function<std::vector<std::string>()> states;
  std::function<std::string()> message;
};

TEST(Catalogues, AllFourGoOfflineAndComeBack) {
  FakeCloud cloud;
  Storage storage;
  auto poster = std::make_shared<FakePoster>();
  auto base = [b = cloud.base()] { return b; };
  cloud.put("/f/a.cube", "LUT_3D_SIZE 2\n");
  cloud.put("/f/pack.json", R"({"presets":[{"id":"p","name":"P","font_size":20,"fill":[1,1,1,1]}]})");
  cloud.put("/f/a.json", R"({"v":"5.5.2","fr":30,"ip":0,"op":30,"w":10,"h":10,"layers":[]})");

  RecordingCatalogView<LutRow> luts;
  RecordingCatalogView<TextPresetRow> presets;
  RecordingCatalogView<LottieRow> lottie;
  SfxPage sfx;
  auto lut_worker = std::move(*spawn_lut_catalog_worker({poster, &luts, storage.layout, base}, std::make_shared<LutRegistry>()));
  auto preset_worker =
      std::move(*spawn_text_presets_worker({poster, &presets, storage.layout, base}, std::make_shared<TextPresetRegistry>()));
  auto lottie_worker = std::move(*spawn_lottie_worker({poster, &lottie, storage.layout, base}, std::make_shared<LottieRegistry>()));
  auto cache = cloud::download_cache_new(storage.cache(settings::CacheId::Download), 1 << 20);
  auto sfx_worker = std::move(*spawn_sfx_worker({{poster, &sfx, storage.layout, base}, cache, nullptr}));

  const Catalogue catalogues[] = {
      {"/v1/assets/luts", "results", entry_json("a", "lut", cloud.url("/f/a.cube")),
       "Couldn't reach the LUT catalog \u2014 check your connection.",
       [&] { (void)lut_worker->sender().send(LutRefresh{}); }, [&] { return luts.states; }, [&] { return luts.message; }},
      {"/v1/assets/text-presets", "empty", entry_json("pack", "text_preset", cloud.url("/f/pack.json")),
       "Couldn't reach the preset catalog \u2014 check your connection.",
       [&] { (void)preset_worker->sender().send(TextPresetsRefresh{}); }, [&] { return presets.states; },
       [&] { return presets.message; }},
      {"/v1/assets/lottie", "results", entry_json("a", "lottie", cloud.url("/f/a.json")),
       "Couldn't reach the animation catalog \u2014 check your connection.",
       [&] { (void)lottie_worker->sender().send(LottieRefresh{}); }, [&] { return lottie.states; },
       [&] { return lottie.message; }},
      {"/v1/assets/sfx", "results", entry_json("a", "sfx", cloud.url("/f/a.wav")),
       "Couldn't reach the SFX catalog \u2014 check your connection.",
       [&] { (void)sfx_worker->sender().send(SfxRefresh{}); }, [&] { return sfx.states; }, [&] { return sfx.message; }},
  };
  auto refreshed = [&](const Catalogue& c) {
    const std::size_t before = c.states().size();
    c.refresh();
    EXPECT_TRUE(poster->pump_until([&] { return c.states().size() >= before + 2 || (c.states().size() > before && c.states().back() == "error"); }));
    return c.states().back();
  };
  for (const Catalogue& c : catalogues) {
    SCOPED_TRACE(c.path);
    cloud.put(c.path, catalog_json({c.entry}));
    EXPECT_EQ(refreshed(c), "results");
    cloud.set_down(true);
    EXPECT_EQ(refreshed(c), c.offline);  // offline: the stored catalogue
    cloud.set_down(false);
    EXPECT_EQ(refreshed(c), "results");  // back
  }
  // Nothing stored and the service unreachable (a closed port): each catalogue's sentence.
  fs::remove_all(storage.cache(settings::CacheId::Catalog));
  const std::string closed = "http://127.0.0.1:1";
  auto lut_offline = std::move(*spawn_lut_catalog_worker({poster, &luts, storage.layout, [&] { return closed; }},
                                                          std::make_shared<LutRegistry>()));
  const std::size_t before = luts.states.size();
  (void)lut_offline->sender().send(LutRefresh{});
  ASSERT_TRUE(poster->pump_until([&] { return luts.states.size() >= before + 2; }));
  EXPECT_EQ(luts.states.back(), "error");
  EXPECT_EQ(luts.message, catalogues[0].down_text);
}

}  // namespace
}  // namespace velmora::library
