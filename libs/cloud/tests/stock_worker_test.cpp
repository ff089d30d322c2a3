// The stock thread against a fake cloud service and fake user's-key services.

#include <gtest/gtest.h>

#include <cstdlib>

#include "velmora/cloud/testing/fake_server.hpp"
#include "fake_ui.hpp"
#include "velmora/cloud/testing/scoped_env.hpp"
#include "velmora/cloud/stock_worker.hpp"
#include "velmora/core/log.hpp"
#include "velmora/media/image.hpp"
#include "velmora/settings/settings.hpp"

namespace velmora::cloud {
namespace {

using namespace std::chrono_literals;
using testing::FakeServer;
using testing::FakeStockView;
using testing::InlinePoster;
using test_support::TempDir;

std::string item_json(const std::string& id, const std::string& provider, const std::string& base,
                      const std::string& content_type = "video/mp4") {
  return R"({"id":")" + id + R"(","provider":")" + provider + R"(","kind":"video","duration_seconds":65.4,)" +
         R"("thumbnail_url":")" + base + R"(/thumb.png","attribution":"by \u202eX","files":[{"url":")" + base + "/files/" + id +
         R"(","content_type":")" + content_type + R"("}]})";
}

struct Harness {
  TempDir dir;
  testing::ScopedEnv home{"HOME", dir.path().string()};
  testing::ScopedEnv no_pexels{"PEXELS_API_KEY", std::nullopt};
  testing::ScopedEnv no_pixabay{"PIXABAY_API_KEY", std::nullopt};
  FakeServer svc;
  std::string png;
  std::shared_ptr<InlinePoster> poster = std::make_shared<InlinePoster>();
  FakeStockView view;
  std::vector<fs::path> imported;
  std::optional<std::string> refusal;  // the preview worker's answer to an import
  std::shared_ptr<DownloadCache> cache = download_cache_new(dir / "downloads", 1ULL << 30);
  std::unique_ptr<StockWorkerHandle> worker;
  std::string second_id = "9";

  Harness() {
    const fs::path png_path = dir / "thumb.png";
    const std::string cmd = "ffmpeg -loglevel error -f lavfi -i color=c=red:s=6x4 -frames:v 1 -y '" + png_path.string() + "'";
    if (std::system(cmd.c_str()) == 0) png = test_support::read_all(png_path);
    auto& h = svc.http();
    h.Get("/v1/stock/search", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string q = req.get_param_value("q");
      const std::string page = req.get_param_value("page");
      if (q == "busy") {
        res.status = 429;
        return;
      }
      if (q == "gone") {
        res.status = 404;
        return;
      }
      std::string items;
      if (q == "none") {
        items = "";
      } else if (q == "evil") {
        items = item_json("../../escape", "pexels", svc.base());
      } else if (page == "1") {
        items = item_json("123", "pexels", svc.base()) + "," + item_json("ABC", "shutter", svc.base(), "x/unknown");
      } else {
        items = item_json(second_id, "pixabay", svc.base());
      }
      res.set_content(R"({"items":[)" + items + R"(],"page":)" + page + R"(,"has_more":)" + (page == "1" ? "true" : "false") + "}",
                      "application/json");
    });
    h.Get(R"(/files/(.+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("media of " + req.matches[1].str(), "application/octet-stream");
    });
    h.Get("/thumb.png", [this](const httplib::Request&, httplib::Response& res) { res.set_content(png, "image/png"); });
    h.Get("/api/videos/", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"totalHits":30,"hits":[{"id":77,"user":"Di","duration":3,"videos":{"small":{"url":")" + svc.base() +
                          R"(/files/77","width":640,"height":360}}}]})",
                      "application/json");
    });
    svc.start();
  }

  void start() {
    StockWorkerEnv env;
    env.poster = poster;
    env.view = &view;
    env.import_media = [this](const fs::path& p) -> core::Result<void, std::string> {
      if (refusal) return core::err(*refusal);
      imported.push_back(p);
      return {};
    };
    env.cache = cache;
    env.layout = std::make_shared<settings::SharedStorageLayout>(*settings::storage_layout_new(dir / "caches"));
    env.decode_image = [](std::span<const std::uint8_t> bytes) -> core::Result<core::RgbaImage, std::string> {
      auto img = media::decode_embedded_image(bytes);
      if (!img) return core::err(img.error().display());
      return std::move(*img);
    };
    env.api_base = [this] { return svc.base(); };
    env.pixabay_base = svc.base();
    worker = std::move(*spawn_stock_worker(std::move(env)));
  }
  void send(StockRequest r) { ASSERT_TRUE(worker->sender().send(std::move(r))); }
  void settle() { worker->shutdown(); }
};

TEST(StockWorker, SearchPageThumbnailsAndImport) {
  Harness h;
  ASSERT_FALSE(h.png.empty());
  h.start();
  h.send(StockSearch{"cars", StockKind::Video});
  h.send(StockLoadMore{});
  h.send(StockImport{0, "pexels:123"});
  h.send(StockImport{0, "pexels:123"});  // the file is in the cache now: reused
  h.settle();
  EXPECT_EQ(h.view.status, "results");
  EXPECT_FALSE(h.view.has_more);
  ASSERT_EQ(h.view.rows.size(), 3U);
  EXPECT_EQ(h.view.rows[0].source, (StockRowSource{"pexels:123", "1:05", "by \uFFFDX"}));
  EXPECT_EQ(h.view.rows[1].source.key, "other:abc");
  EXPECT_EQ(h.view.rows[2].source.key, "pixabay:9");
  for (const auto& r : h.view.rows) EXPECT_EQ(r.thumbnail_width, 6U) << r.source.key;
  EXPECT_EQ(h.view.rows[0].state, "imported");
  const fs::path file = h.dir / "downloads/stock/pexels:123.mp4";
  EXPECT_EQ(test_support::read_all(file), "media of 123");
  EXPECT_EQ(h.imported, (std::vector<fs::path>{file, file}));
  EXPECT_EQ(h.svc.count("/files/123"), 1U);
  // The imported file is protected: a zero quota keeps it.
  download_cache_set_quota(*h.cache, 0);
  download_cache_evict_to_quota(*h.cache);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(h.svc.requests()[0].path, "/v1/stock/search?q=cars&kind=video&page=1");
}

TEST(StockWorker, AnImportAfterANewSearchIsRefused) {
  Harness h;
  h.start();
  h.send(StockSearch{"cars", StockKind::Video});
  h.send(StockSearch{"other cars", StockKind::Video});
  h.send(StockImport{1, "pexels:999"});  // row 1 holds another item now
  core::LogCapture log;
  h.settle();
  EXPECT_TRUE(h.imported.empty());
  EXPECT_TRUE(log.contains(core::LogLevel::Warn, "stock import refused: row 1 no longer holds pexels:999"));
}

TEST(StockWorker, AnImportThePreviewWorkerRefusesIsAFailure) {
  Harness h;
  h.refusal = "no project is open";
  h.start();
  h.send(StockSearch{"cars", StockKind::Video});
  h.send(StockImport{0, "pexels:123"});
  core::LogCapture log;
  h.settle();
  EXPECT_EQ(h.view.rows[0].state, "failed");
  EXPECT_TRUE(log.contains(core::LogLevel::Warn, "stock import failed: no project is open"));
}

TEST(StockWorker, UnsafeIdsNeverBecomeFileNames) {
  Harness h;
  h.start();
  h.send(StockSearch{"evil", StockKind::Video});
  h.send(StockImport{0, "pexels:../../escape"});
  core::LogCapture log;
  h.settle();
  EXPECT_TRUE(h.imported.empty());
  EXPECT_TRUE(log.contains(core::LogLevel::Warn, "stock cache path failed: bad response: invalid download cache key"));
  EXPECT_TRUE(log.contains(core::LogLevel::Warn, "thumb cache path failed: bad response: invalid download cache key"));
  EXPECT_FALSE(fs::exists(h.dir / "escape.mp4"));
}

TEST(StockWorker, SearchOutcomes) {
  const struct {
    const char* query;
    const char* status;
    const char* message;
  } cases[] = {{"none", "empty", ""},
               {"busy", "error", "The stock service is busy \u2014 try again in a moment."},
               {"gone", "error", "The stock service rejected the request (404)."}};
  for (const auto& c : cases) {
    Harness h;
    h.start();
    h.send(StockSearch{c.query, StockKind::Photo});
    h.settle();
    EXPECT_EQ(h.view.status, c.status) << c.query;
    EXPECT_EQ(h.view.message, c.message) << c.query;
    EXPECT_EQ(h.view.statuses.front(), "searching");
  }
}

TEST(StockWorker, OwnKeysGoToTheProviders) {
  Harness h;
  testing::ScopedEnv key("PIXABAY_API_KEY", "xk");
  core::LogCapture log;
  h.start();
  h.send(StockSearch{"waves", StockKind::Video});
  h.send(StockImport{0, "pixabay:77"});
  h.settle();
  EXPECT_TRUE(log.contains(core::LogLevel::Info, "stock search: using BYOK provider keys"));
  ASSERT_EQ(h.view.rows.size(), 1U);
  EXPECT_EQ(h.view.rows[0].source.detail, "0:03");
  EXPECT_EQ(h.view.rows[0].state, "imported");
  EXPECT_TRUE(fs::exists(h.dir / "downloads/stock/pixabay:77.mp4"));
  EXPECT_EQ(h.svc.count("/v1/stock"), 0U);
}

TEST(StockHelpers, ExtensionsAndKeys) {
  const struct {
    const char* type;
    const char* url;
    StockKind kind;
    const char* ext;
  } cases[] = {{"video/mp4", "x", StockKind::Video, "mp4"},
               {"video/quicktime", "x", StockKind::Video, "mov"},
               {"image/x", "https://h/p/IMG.JPEG?sig=1", StockKind::Photo, "jpeg"},
               {"", "https://h/p/file.longer?x", StockKind::Video, "mp4"},
               {"", "https://h/p/noext", StockKind::Audio, "mp3"}};
  for (const auto& c : cases) {
    EXPECT_EQ(stock_file_extension(StockFile{c.url, "", 0, 0, c.type, 0}, c.kind), c.ext) << c.url;
  }
  StockItem it;
  it.id = "123";
  it.provider = StockProvider::Pexels;
  EXPECT_EQ(stock_cache_stem(it), "pexels:123");
  it.width = 1920;
  it.height = 1080;
  EXPECT_EQ(stock_row_source(it).detail, "1920\u00d71080");
}

}  // namespace
}  // namespace velmora::cloud
