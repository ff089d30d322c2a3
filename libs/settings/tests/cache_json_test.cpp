#include <gtest/gtest.h>

#include "velmora/core/log.hpp"
#include "velmora/settings/cache_json.hpp"
#include "velmora/settings/ui_updates.hpp"

namespace velmora::settings {
namespace {

CacheInventoryRow row(CacheId id, std::optional<fs::path> path, std::uint64_t bytes, std::uint64_t entries, std::uint64_t files) {
  const auto& kind = cache_kind(id);
  return CacheInventoryRow{id, std::string(kind.label), kind.on_disk, kind.tier, std::move(path), bytes, entries, files};
}

std::string compact(const core::Json& j) { return *system_cache_tool_answer(j); }

TEST(CacheJson, Rows) {
  EXPECT_EQ(compact(cache_inventory_row_json(row(CacheId::PreviewFrames, std::nullopt, 10, 2, 0))),
            R"({"bytes":10,"cache_id":"preview_frames","entries":2,"files":0,"kind":"memory","label":"Preview frames","tier":"disposable"})");
  EXPECT_EQ(compact(cache_inventory_row_json(row(CacheId::Download, fs::path("/d/download-cache"), 7, 0, 3))),
            R"({"bytes":7,"cache_id":"download","entries":0,"files":3,"kind":"disk","label":"Downloads","path":"/d/download-cache","tier":"redownloadable"})");
  // Bytes that are not UTF-8 become U+FFFD.
  EXPECT_EQ(cache_inventory_row_json(row(CacheId::Luts, fs::path("/a\xFF" "b"), 0, 0, 0))["path"], "/a\xEF\xBF\xBD" "b");
}

TEST(CacheJson, Reports) {
  CacheClearReport clear{CacheId::Proxies, std::nullopt, 5, 0, 2};
  EXPECT_EQ(compact(cache_clear_report_json(clear)),
            R"({"cache_id":"proxies","removed_bytes":5,"removed_entries":0,"removed_files":2})");
  clear.cache = row(CacheId::Proxies, fs::path("/p"), 0, 0, 0);
  EXPECT_TRUE(cache_clear_report_json(clear).contains("cache"));

  CacheRelocationReport move{CacheId::Analysis, "/old", "/new", 9, 1, false, std::nullopt, 3, std::nullopt};
  EXPECT_EQ(compact(cache_relocation_report_json(move)),
            R"({"bytes":9,"cache_id":"analysis","files":1,"generation":3,"new_path":"/new","old_path":"/old","used_copy_fallback":false})");
  move.used_copy_fallback = true;
  move.cleanup_warning = "cache relocation committed, but old-copy cleanup did not finish: x";
  auto j = cache_relocation_report_json(move);
  EXPECT_EQ(j["used_copy_fallback"], true);
  EXPECT_EQ(j["cleanup_warning"], "cache relocation committed, but old-copy cleanup did not finish: x");
}

TEST(CacheJson, ListAnswerKeepsTheRegistryOrder) {
  std::vector<CacheInventoryRow> rows;
  for (const auto& kind : kCacheKinds) rows.push_back(row(kind.id, std::nullopt, 0, 0, 0));
  auto j = system_cache_list_json(rows);
  ASSERT_EQ(j["caches"].size(), 12u);
  EXPECT_EQ(j["caches"][0]["cache_id"], "preview_frames");
  EXPECT_EQ(j["caches"][11]["cache_id"], "templates");
}

class ScriptedProxy : public core::UiPoster {
 public:
  bool ended = false;
  int posted = 0;
  core::Result<void, std::string> post(std::function<void()>) override {
    if (ended) return core::err(std::string("the event loop has ended"));
    ++posted;
    return {};
  }
};

TEST(CatalogueUiUpdates, FailedPostsAreOneWarningEach) {
  core::LogCapture logs;
  ScriptedProxy proxy;
  post_sfx_ui_update(&proxy, [] {});
  EXPECT_EQ(proxy.posted, 1);
  EXPECT_TRUE(logs.records().empty());
  proxy.ended = true;
  post_sfx_ui_update(&proxy, [] {});
  post_templates_ui_update(&proxy, [] {});
  post_templates_ui_update(nullptr, [] {});
  auto records = logs.records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].target, "velmora_desktop::sfx");
  EXPECT_EQ(records[0].level, core::LogLevel::Warn);
  EXPECT_EQ(records[0].message, "sfx UI update failed: the event loop has ended");
  EXPECT_EQ(records[1].message, "templates UI update failed: the event loop has ended");
  EXPECT_EQ(records[2].target, "velmora_desktop::templates");
  EXPECT_EQ(records[2].message, "templates UI update failed: the UI event loop is not running");
}

}  // namespace
}  // namespace velmora::settings
