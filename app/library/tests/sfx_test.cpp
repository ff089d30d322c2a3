// Sound effects against the fake cloud: rows, imports confirmed by the preview worker, reuse of a
// verified copy, failures, progress, and requests whose row moved.

#include "cloud_fixture.hpp"
#include "velmora/cloud/download.hpp"
#include "velmora/library/sfx.hpp"

namespace velmora::library {
namespace {

using namespace testing;

struct SfxView final : SoundEffectsView {
  void set_catalog_status(const std::string& state, const std::string& text) override {
    states.push_back(state);
    message = text;
  }
  void set_catalog_rows(std::vector<SfxRow> r, const std::string& state) override {
    rows = std::move(r);
    row_states.assign(rows.size(), {});
    progress.assign(rows.size(), {});
    states.push_back(state);
  }
  std::optional<std::string> row_id(std::size_t i) const override {
    if (i >= rows.size()) return std::nullopt;
    return rows[i].id;
  }
  void set_row_state(std::size_t i, const std::string& s) override { row_states[i].push_back(s); }
  void set_row_progress(std::size_t i, float f) override { progress[i].push_back(f); }
  std::vector<std::string> states;
  std::string message;
  std::vector<SfxRow> rows;
  std::vector<std::vector<std::string>> row_states;
  std::vector<std::vector<float>> progress;
};

struct SfxRig {
  FakeCloud cloud;
  Storage storage;
  std::shared_ptr<FakePoster> poster = std::make_shared<FakePoster>();
  SfxView view;
  std::shared_ptr<cloud::DownloadCache> cache =
      cloud::download_cache_new(storage.cache(settings::CacheId::Download), 1ULL << 30);
  std::mutex mutex;
  std::vector<fs::path> imported;
  std::optional<std::string> import_refusal;
  std::unique_ptr<SfxWorker> worker;

  SfxRig() {
    SfxWorkerEnv env{{poster, &view, storage.layout, [b = cloud.base()] { return b; }}, cache,
                     [this](const fs::path& f, const core::CancelToken&) -> core::Result<void, std::string> {
                       std::lock_guard lock(mutex);
                       if (import_refusal) return core::err(*import_refusal);
                       imported.push_back(f);
                       return {};
                     }};
    worker = std::move(*spawn_sfx_worker(std::move(env)));
  }
  void refresh() {
    const std::size_t before = view.states.size();
    ASSERT_TRUE(worker->sender().send(SfxRefresh{}));
    ASSERT_TRUE(poster->pump_until([&] { return view.states.size() >= before + 2; }));
  }
  // Sends an import and runs the posts until the row shows an outcome.
  std::vector<std::string> import(std::int32_t row, const std::string& id) {
    auto request = sfx_import_request(row, id);
    if (!request) return {};
    const std::size_t i = static_cast<std::size_t>(row);
    const std::size_t before = view.row_states[i].size();
    EXPECT_TRUE(worker->sender().send(*request));
    EXPECT_TRUE(poster->pump_until([&] {
      const auto& s = view.row_states[i];
      return s.size() > before && (s.back() == "imported" || s.back() == "failed");
    }));
    return {view.row_states[i].begin() + static_cast<std::ptrdiff_t>(before), view.row_states[i].end()};
  }
};

TEST(SfxRows, Texts) {
  EXPECT_EQ(sfx_duration_text(4.4), "0:04");
  EXPECT_EQ(sfx_duration_text(59.5), "1:00");
  EXPECT_EQ(sfx_duration_text(125.0), "2:05");
  EXPECT_EQ(sfx_duration_text(std::nullopt), "");
  EXPECT_EQ(sfx_subtitle("CC0", "Ann"), "CC0 \u00b7 Ann");
  EXPECT_EQ(sfx_subtitle("CC0", ""), "CC0");
  EXPECT_EQ(sfx_subtitle("", "Ann"), "Ann");
  EXPECT_EQ(cloud::url_file_extension("https://h/a/boom.MP3?x=1.2.3"), "mp3");
  EXPECT_EQ(cloud::url_file_extension("https://h.io/a/boom"), std::nullopt);  // the only dot is in the host
  EXPECT_EQ(cloud::url_file_extension("https://h/a/boom.flacc"), std::nullopt);
  EXPECT_EQ(cloud::url_file_extension("https://h/a/boom.m-4"), std::nullopt);
  EXPECT_FALSE(sfx_import_request(-1, "x"));  // a negative row is dropped, never taken as row 0
}

TEST(SfxWorker, ImportsConfirmedByThePreviewWorkerAndReusesAVerifiedCopy) {
  SfxRig rig;
  const std::string wav(200'000, 'w');
  rig.cloud.put("/f/boom.WAV", wav);
  rig.cloud.put("/f/hiss.ogg", FakeCloud::Answer{200, "hiss", false});  // no Content-Length
  rig.cloud.put("/v1/assets/sfx",
                catalog_json({entry_json("boom", "sfx", rig.cloud.url("/f/boom.WAV"),
                                         R"(,"checksum_sha256":")" + sha256_hex(wav) + R"(","duration_seconds":4.4,"license":"CC0","author":"Ann")"),
                              entry_json("hiss", "sfx", rig.cloud.url("/f/hiss.ogg"))}));
  rig.refresh();
  EXPECT_EQ(rig.view.states, (std::vector<std::string>{"loading", "results"}));
  EXPECT_EQ(rig.view.rows[0], (SfxRow{"boom", "Name boom", "0:04", "CC0 \u00b7 Ann"}));

  EXPECT_EQ(rig.import(0, "boom"), (std::vector<std::string>{"downloading", "imported"}));
  ASSERT_EQ(rig.imported.size(), 1U);
  EXPECT_EQ(rig.imported[0], rig.storage.cache(settings::CacheId::Download) / "sfx/boom.wav");
  ASSERT_FALSE(rig.view.progress[0].empty());
  EXPECT_FLOAT_EQ(rig.view.progress[0].back(), 1.0F);
  // Imported again: the verified copy, no download, "imported" at once.
  const std::size_t fetched = rig.cloud.count("/f/boom.WAV");
  EXPECT_EQ(rig.import(0, "boom"), (std::vector<std::string>{"imported"}));
  EXPECT_EQ(rig.cloud.count("/f/boom.WAV"), fetched);
  // Without a length: no progress between "downloading" and "imported".
  EXPECT_EQ(rig.import(1, "hiss"), (std::vector<std::string>{"downloading", "imported"}));
  EXPECT_TRUE(rig.view.progress[1].empty());
}

TEST(SfxWorker, FailuresArePostedAsFailures) {
  SfxRig rig;
  rig.cloud.put("/f/a.wav", "bytes");
  rig.cloud.put("/v1/assets/sfx",
                catalog_json({entry_json("a", "sfx", rig.cloud.url("/f/a.wav"), R"(,"checksum_sha256":")" + std::string(64, '0') + "\""),
                              entry_json("b", "sfx", rig.cloud.url("/f/a.wav")),
                              entry_json("../x", "sfx", rig.cloud.url("/f/a.wav")),
                              entry_json("c", "sfx", rig.cloud.url("/f/missing.wav"))}));
  rig.refresh();
  core::LogCapture log;
  EXPECT_EQ(rig.import(0, "a"), (std::vector<std::string>{"downloading", "failed"}));  // wrong digest
  EXPECT_TRUE(log.contains(core::LogLevel::Warn, "sfx checksum mismatch"));
  EXPECT_FALSE(fs::exists(rig.storage.cache(settings::CacheId::Download) / "sfx/a.wav"));
  EXPECT_EQ(rig.import(2, "../x"), (std::vector<std::string>{"failed"}));  // the cache refuses the key
  EXPECT_EQ(rig.import(3, "c"), (std::vector<std::string>{"downloading", "failed"}));
  {
    std::lock_guard lock(rig.mutex);
    rig.import_refusal = "the project is closing";
  }
  EXPECT_EQ(rig.import(1, "b"), (std::vector<std::string>{"downloading", "failed"}));  // the worker said no
  EXPECT_TRUE(log.contains(core::LogLevel::Warn, "sfx import failed: the project is closing"));
  EXPECT_TRUE(rig.imported.empty());
}

TEST(SfxWorker, ARequestForARowThatMovedIsDropped) {
  SfxRig rig;
  rig.cloud.put("/f/a.wav", "bytes");
  rig.cloud.put("/v1/assets/sfx", catalog_json({entry_json("a", "sfx", rig.cloud.url("/f/a.wav")),
                                                 entry_json("b", "sfx", rig.cloud.url("/f/a.wav"))}));
  rig.refresh();
  core::LogCapture log;
  ASSERT_TRUE(rig.worker->sender().send(*sfx_import_request(0, "b")));  // row 0 holds "a" now
  ASSERT_TRUE(rig.worker->sender().send(*sfx_import_request(7, "a")));  // past the list
  rig.worker->finish();
  rig.poster->run_all();
  EXPECT_TRUE(rig.view.row_states[0].empty());
  EXPECT_TRUE(log.contains(core::LogLevel::Warn, "sfx import refused: row 0 no longer holds b"));
  EXPECT_TRUE(rig.imported.empty());
}

}  // namespace
}  // namespace velmora::library
