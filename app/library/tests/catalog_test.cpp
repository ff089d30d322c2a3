// The LUT and Lottie catalogues against the fake cloud: rows, registries, files on disk, the
// error sentences, going offline and back, and the layout lock left free during downloads.

#include "cloud_fixture.hpp"
#include "velmora/library/lottie_catalog.hpp"
#include "velmora/library/lut_catalog.hpp"

namespace velmora::library {
namespace {

using namespace testing;

constexpr const char* kCube = "LUT_3D_SIZE 2\n0 0 0\n1 0 0\n0 1 0\n1 1 0\n0 0 1\n1 0 1\n0 1 1\n1 1 1\n";

std::string lottie_json(int w, int h) {
  return R"({"v":"5.5.2","fr":30,"ip":0,"op":30,"w":)" + std::to_string(w) + R"(,"h":)" + std::to_string(h) +
         R"(,"nm":"t","ddd":0,"assets":[],"layers":[{"ddd":0,"ind":1,"ty":4,"nm":"box","sr":1,
  "ks":{"o":{"a":0,"k":100},"r":{"a":0,"k":0},"p":{"a":0,"k":[0,0,0]},"a":{"a":0,"k":[0,0,0]},"s":{"a":0,"k":[100,100,100]}},
  "ao":0,"shapes":[{"ty":"gr","it":[{"ty":"rc","d":1,"s":{"a":0,"k":[400,400]},"p":{"a":0,"k":[0,0]},"r":{"a":0,"k":0}},
  {"ty":"fl","c":{"a":0,"k":[1,0,0,1]},"o":{"a":0,"k":100},"r":1},
  {"ty":"tr","p":{"a":0,"k":[0,0]},"a":{"a":0,"k":[0,0]},"s":{"a":0,"k":[100,100]},"r":{"a":0,"k":0},"o":{"a":0,"k":100}}]}],
  "ip":0,"op":100000,"st":0,"bm":0}]})";
}

template <class View>
struct CatalogRig {
  FakeCloud cloud;
  Storage storage;
  std::shared_ptr<FakePoster> poster = std::make_shared<FakePoster>();
  View view;
  template <class Base = CatalogView<typename std::decay_t<decltype(View::rows)>::value_type>>
  CatalogWorkerEnv<Base> env() {
    return CatalogWorkerEnv<Base>{poster, &view, storage.layout, [base = cloud.base()] { return base; }};
  }
  // Sends a refresh and runs the posts until a final state shows.
  template <class Worker, class Request>
  std::string refresh(Worker& worker, Request r) {
    const std::size_t before = view.states.size();
    EXPECT_TRUE(worker.sender().send(r));
    EXPECT_TRUE(poster->pump_until([&] {
      return view.states.size() > before && view.states.back() != std::string(kCatalogLoading);
    }));
    return view.states.empty() ? "" : view.states.back();
  }
};

struct LutView : RecordingCatalogView<LutRow> {};
struct LottieView : RecordingCatalogView<LottieRow> {};

TEST(LutCatalog, ListsVerifiedLutsAndKeepsTheRegistry) {
  CatalogRig<LutView> rig;
  const std::string sum = sha256_hex(kCube);
  std::string upper = sum;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  rig.cloud.put("/f/warm.cube", kCube);
  rig.cloud.put("/f/cold.cube", kCube);
  rig.cloud.put("/f/bad.cube", "not the lut");
  rig.cloud.put("/v1/assets/luts",
                catalog_json({entry_json("warm", "lut", rig.cloud.url("/f/warm.cube"), R"(,"checksum_sha256":")" + sum + "\""),
                              entry_json("cold", "lut", rig.cloud.url("/f/cold.cube"), R"(,"checksum_sha256":")" + upper + "\""),
                              entry_json("bad", "lut", rig.cloud.url("/f/bad.cube"), R"(,"checksum_sha256":")" + sum + "\""),
                              entry_json("a/b", "lut", rig.cloud.url("/f/warm.cube")),
                              entry_json("gone", "lut", rig.cloud.url("/f/missing.cube")),
                              entry_json("warm", "lut", rig.cloud.url("/f/warm.cube"))}));
  auto registry = std::make_shared<LutRegistry>();
  auto worker = std::move(*spawn_lut_catalog_worker(rig.env(), registry));
  core::LogCapture log;
  EXPECT_EQ(rig.refresh(*worker, LutRefresh{}), "results");
  EXPECT_EQ(rig.view.states, (std::vector<std::string>{"loading", "results"}));
  ASSERT_EQ(rig.view.rows.size(), 3U);  // warm, cold and warm again; two entries share one id
  EXPECT_EQ(rig.view.rows[1], (LutRow{"cold", "Name cold"}));
  const fs::path luts = rig.storage.cache(settings::CacheId::Luts);
  EXPECT_EQ(registry->find("warm"), luts / "warm.cube");
  EXPECT_EQ(registry->size(), 2U);
  EXPECT_FALSE(fs::exists(luts / "bad.cube"));  // wrong digest: deleted
  EXPECT_EQ(test_support::list_names(luts), "cold.cube,warm.cube");
  EXPECT_TRUE(log.contains(core::LogLevel::Warn, "LUT checksum mismatch, skipped"));
  std::size_t skipped = 0;
  for (const auto& r : log.records()) skipped += r.message.starts_with("LUT download skipped: server returned 404") ? 1U : 0U;
  EXPECT_EQ(skipped, 1U);

  // Files on disk with a matching digest are not fetched again.
  const std::size_t fetched = rig.cloud.count("/f/");
  EXPECT_EQ(rig.refresh(*worker, LutRefresh{}), "results");
  EXPECT_EQ(rig.cloud.count("/f/"), fetched + 2);  // only the bad and the missing ones
}

TEST(LutCatalog, NamesFromTheServiceAreCleanedForDisplay) {
  CatalogRig<LutView> rig;
  rig.cloud.put("/f/warm.cube", kCube);
  rig.cloud.put("/v1/assets/luts", catalog_json({R"({"id":"w\u202e","kind":"lut","name":"Warm\u202e\u0007","file_url":")" +
                                                 rig.cloud.url("/f/warm.cube") + "\"}"}));
  auto registry = std::make_shared<LutRegistry>();
  auto worker = std::move(*spawn_lut_catalog_worker(rig.env(), registry));
  EXPECT_EQ(rig.refresh(*worker, LutRefresh{}), "results");
  ASSERT_EQ(rig.view.rows.size(), 1U);
  EXPECT_EQ(rig.view.rows[0].name, "Warm\uFFFD\uFFFD");
  EXPECT_EQ(rig.view.rows[0].id, "w\u202e");  // the id stays as sent: it names the asset
}

TEST(LutCatalog, OfflineServesTheStoredCatalogAndErrorsKeepTheRegistry) {
  CatalogRig<LutView> rig;
  rig.cloud.put("/f/warm.cube", kCube);
  rig.cloud.put("/v1/assets/luts", catalog_json({entry_json("warm", "lut", rig.cloud.url("/f/warm.cube"))}));
  auto registry = std::make_shared<LutRegistry>();
  auto worker = std::move(*spawn_lut_catalog_worker(rig.env(), registry));
  EXPECT_EQ(rig.refresh(*worker, LutRefresh{}), "results");
  rig.cloud.set_down(true);  // offline: the stored copy, the file already on disk
  EXPECT_EQ(rig.refresh(*worker, LutRefresh{}), "results");
  EXPECT_EQ(rig.view.rows.size(), 1U);
  rig.cloud.set_down(false);  // back
  EXPECT_EQ(rig.refresh(*worker, LutRefresh{}), "results");

  // No stored copy and a failing service: the sentence, the earlier registry and rows stay.
  fs::remove_all(rig.storage.cache(settings::CacheId::Catalog));
  rig.cloud.put("/v1/assets/luts", FakeCloud::Answer{404, "", true});
  EXPECT_EQ(rig.refresh(*worker, LutRefresh{}), "error");
  EXPECT_EQ(rig.view.message, "The LUT catalog rejected the request (404).");
  EXPECT_EQ(registry->size(), 1U);
  EXPECT_EQ(rig.view.rows.size(), 1U);
}

TEST(CatalogErrors, FourSentencesAndTheSharedOne) {
  using cloud::CloudError;
  EXPECT_EQ(catalog_error_message(CatalogNoun::Animation, CloudError::network("x")),
            "Couldn't reach the animation catalog \u2014 check your connection.");
  EXPECT_EQ(catalog_error_message(CatalogNoun::Sfx, CloudError::server("", 429)),
            "The SFX catalog is busy \u2014 try again in a moment.");
  EXPECT_EQ(catalog_error_message(CatalogNoun::Preset, CloudError::server("", 403)),
            "The preset catalog rejected the request (403).");
  EXPECT_EQ(catalog_error_message(CatalogNoun::Template, CloudError::bad_response("x")),
            "The template catalog sent an unexpected response.");
  EXPECT_EQ(catalog_error_message(CatalogNoun::Lut, CloudError::cancelled()), "The catalog fetch was interrupted.");
  EXPECT_FALSE(catalog_id_names_a_file("a\\b"));
  EXPECT_FALSE(catalog_id_names_a_file("c:x"));
  EXPECT_FALSE(catalog_id_names_a_file(std::string("n\0ul", 4)));
  EXPECT_TRUE(catalog_id_names_a_file("..."));
}

TEST(LottieCatalog, LoadsDrawsAndRemembersSizes) {
  CatalogRig<LottieView> rig;
  rig.cloud.put("/f/ok.json", lottie_json(200, 100));
  rig.cloud.put("/f/broken.json", "{ not lottie");
  rig.cloud.put("/f/huge.json", std::string(kLottieFileLimit + 1, ' '));
  rig.cloud.put("/v1/assets/lottie", catalog_json({entry_json("ok", "lottie", rig.cloud.url("/f/ok.json")),
                                                    entry_json("broken", "lottie", rig.cloud.url("/f/broken.json")),
                                                    entry_json("huge", "lottie", rig.cloud.url("/f/huge.json"))}));
  auto registry = std::make_shared<LottieRegistry>();
  auto worker = std::move(*spawn_lottie_worker(rig.env(), registry));
  core::LogCapture log;
  EXPECT_EQ(rig.refresh(*worker, LottieRefresh{}), "results");
  ASSERT_EQ(rig.view.rows.size(), 1U);
  ASSERT_TRUE(rig.view.rows[0].thumbnail);
  EXPECT_EQ(rig.view.rows[0].thumbnail->width, 200U);
  const fs::path folder = rig.storage.cache(settings::CacheId::Lottie);
  EXPECT_EQ(registry->find("ok"), (LottieAsset{folder / "ok.json", 200, 100}));
  EXPECT_EQ(test_support::list_names(folder), "ok.json");  // the two that failed to load are gone
  EXPECT_EQ(count_logs(log, "lottie asset skipped: the animation file is larger than 16777216 bytes"), 1U);
  // The file that loads is not fetched again.
  const std::size_t fetched = rig.cloud.count("/f/ok.json");
  EXPECT_EQ(rig.refresh(*worker, LottieRefresh{}), "results");
  EXPECT_EQ(rig.cloud.count("/f/ok.json"), fetched);
}

TEST(CatalogRefresh, NeverHoldsTheLayoutLockAcrossADownloadAndFollowsAMove) {
  CatalogRig<LutView> rig;
  rig.cloud.put("/f/warm.cube", kCube);
  rig.cloud.put("/v1/assets/luts", catalog_json({entry_json("warm", "lut", rig.cloud.url("/f/warm.cube"))}));
  auto registry = std::make_shared<LutRegistry>();
  auto worker = std::move(*spawn_lut_catalog_worker(rig.env(), registry));
  rig.cloud.hold("/f/warm.cube");
  ASSERT_TRUE(worker->sender().send(LutRefresh{}));
  ASSERT_TRUE(rig.cloud.wait_until_held());
  const fs::path moved = rig.storage.dir / "moved-luts";
  {
    // Taken at once although a download is running.
    auto guard = settings::storage_layout_write(*rig.storage.layout);
    ASSERT_TRUE(settings::storage_layout_set_override(guard.layout, settings::CacheId::Luts, moved));
    ++guard.generation;
  }
  rig.cloud.release();
  ASSERT_TRUE(rig.poster->pump_until([&] { return !rig.view.states.empty() && rig.view.states.back() == "results"; }));
  EXPECT_EQ(registry->find("warm"), moved / "warm.cube");
  EXPECT_TRUE(fs::exists(moved / "warm.cube"));
}

}  // namespace
}  // namespace velmora::library
