// The download cache: keys, destinations that never cross a link, the gate between downloads
// and maintenance, eviction order, protection, lookups and clearing.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <future>
#include <thread>

#include "velmora/cloud/testing/scoped_env.hpp"
#include "velmora/cloud/download_cache.hpp"
#include "velmora/core/log.hpp"

namespace velmora::cloud {
namespace {

using test_support::TempDir;
using namespace std::chrono_literals;

void set_mtime(const fs::path& p, std::time_t secs) {
  const struct timespec t[2] = {{secs, 0}, {secs, 0}};
  ::utimensat(AT_FDCWD, p.c_str(), t, 0);
}

TEST(DownloadCacheKey, Validation) {
  const struct {
    std::string key;
    const char* normal;  // nullptr: refused
  } cases[] = {
      {"", nullptr},
      {std::string(1025, 'a'), nullptr},
      {std::string(1024, 'a'), nullptr},  // one component of 1024 bytes: longer than a file name
      {std::string(200, 'a') + "/" + std::string(200, 'b'), "ok"},
      {"/etc/passwd", nullptr},
      {"\\share\\x", nullptr},
      {"C:/x", nullptr},
      {"a/../b", nullptr},
      {"./a", nullptr},
      {"..", nullptr},
      {std::string("a\0b", 3), nullptr},
      {"a//b", "a/b"},
      {"a/./b", "a/b"},
      {"a\\b", "a/b"},
      {"stock/pexels:123.mp4", "stock/pexels:123.mp4"},
  };
  for (const auto& c : cases) {
    auto r = download_cache_validate_key(c.key);
    if (c.normal == nullptr) {
      ASSERT_FALSE(r) << c.key;
      EXPECT_EQ(cloud_error_fmt(r.error()), "bad response: invalid download cache key");
    } else {
      ASSERT_TRUE(r) << c.key;
      if (std::string(c.normal) != "ok") {
        EXPECT_EQ(*r, c.normal);
      }
    }
  }
  for (const std::string& id : {std::string(), std::string("."), std::string(".."), std::string("a/b"), std::string("a\\b"), std::string("a:b"), std::string(256, 'x')}) {
    EXPECT_FALSE(file_name_part_is_safe(id)) << id;
  }
  EXPECT_TRUE(file_name_part_is_safe("123"));
  EXPECT_FALSE(file_name_part_is_safe(std::string("a\0b", 3)));
}

TEST(DownloadCache, DestinationsNeverCrossLinksOrFiles) {
  TempDir dir;
  auto cache = download_cache_new(dir / "root", 1000);
  auto permit = download_cache_begin_download(*cache, "stock/a.mp4");
  ASSERT_TRUE(permit);  // the missing root and folder are created
  EXPECT_EQ(permit->destination(), dir / "root/stock/a.mp4");
  EXPECT_TRUE(fs::is_directory(dir / "root/stock"));
  download_cache_end_download(std::move(*permit));

  test_support::write_file(dir / "root/blocked", "x");
  auto blocked = download_cache_begin_download(*cache, "blocked/a.mp4");
  ASSERT_FALSE(blocked);
  EXPECT_EQ(cloud_error_fmt(blocked.error()), "io: download cache path crosses an unsafe filesystem entry");
  EXPECT_TRUE(download_cache_begin_exclusive(*cache, 0ns));  // the active count went back to 0

  fs::create_directories(dir / "elsewhere");
  fs::create_directory_symlink(dir / "elsewhere", dir / "root/linked");
  EXPECT_FALSE(download_cache_begin_download(*cache, "linked/a.mp4"));
  EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));

  fs::create_directory_symlink(dir / "elsewhere", dir / "rootlink");
  auto link_root = download_cache_new(dir / "rootlink", 1000);
  auto refused = download_cache_begin_download(*link_root, "a.mp4");
  ASSERT_FALSE(refused);
  EXPECT_EQ(cloud_error_fmt(refused.error()), "io: download cache root must be an absolute, real directory");
}

TEST(DownloadCache, DownloadsAndMaintenanceWaitForEachOther) {
  TempDir dir;
  auto cache = download_cache_new(dir.path(), 1000);
  {
    auto permit = download_cache_begin_download(*cache, "a");
    ASSERT_TRUE(permit);
    auto refused = download_cache_begin_exclusive(*cache, 50ms);
    ASSERT_FALSE(refused);
    EXPECT_EQ(cloud_error_fmt(refused.error()), "io: download cache files are still in use");
  }
  auto guard = download_cache_begin_exclusive(*cache, 0ns);
  ASSERT_TRUE(guard);
  auto waiting = std::async(std::launch::async, [&] { return download_cache_begin_download(*cache, "b").has_value(); });
  EXPECT_EQ(waiting.wait_for(100ms), std::future_status::timeout);
  download_cache_end_exclusive(std::move(*guard));
  EXPECT_TRUE(waiting.get());
}

TEST(DownloadCache, EvictionOldestFirstAndNeverProtected) {
  TempDir dir;
  auto cache = download_cache_new(dir.path(), 100);
  test_support::write_file(dir / "a/old", std::string(60, 'o'));
  test_support::write_file(dir / "b", std::string(30, 'b'));
  test_support::write_file(dir / "c", std::string(40, 'c'));
  set_mtime(dir / "a/old", 1000);
  set_mtime(dir / "b", 2000);
  set_mtime(dir / "c", 3000);
  core::LogCapture log;
  download_cache_evict_to_quota(*cache);
  EXPECT_FALSE(fs::exists(dir / "a/old"));
  EXPECT_TRUE(fs::exists(dir / "b"));
  EXPECT_TRUE(fs::exists(dir / "c"));
  EXPECT_TRUE(fs::exists(dir / "a"));  // emptied folders stay
  EXPECT_TRUE(log.contains(core::LogLevel::Debug, "cache evicted " + (dir / "a/old").string()));

  download_cache_set_quota(*cache, 10);
  ASSERT_TRUE(download_cache_protect_path(*cache, dir / "b"));
  ASSERT_TRUE(download_cache_protect_path(*cache, dir / "c"));
  download_cache_evict_to_quota(*cache);
  EXPECT_TRUE(fs::exists(dir / "b"));
  EXPECT_TRUE(fs::exists(dir / "c"));
}

TEST(DownloadCache, LookupTouchesAndIsEvictedLast) {
  TempDir dir;
  auto cache = download_cache_new(dir.path(), 50);
  test_support::write_file(dir / "k/first", std::string(40, '1'));
  test_support::write_file(dir / "k/second", std::string(40, '2'));
  set_mtime(dir / "k/first", 1000);
  set_mtime(dir / "k/second", 2000);
  EXPECT_EQ(download_cache_lookup(*cache, "k/first"), dir / "k/first");
  EXPECT_FALSE(download_cache_lookup(*cache, "k/none"));
  EXPECT_FALSE(download_cache_lookup(*cache, "../x"));
  download_cache_evict_to_quota(*cache);
  EXPECT_TRUE(fs::exists(dir / "k/first"));
  EXPECT_FALSE(fs::exists(dir / "k/second"));
}

TEST(DownloadCache, InventoryPendingBlocksMaintenance) {
  TempDir dir;
  auto cache = download_cache_new(dir.path(), 0);
  test_support::write_file(dir / "f", "x");
  download_cache_mark_inventory_pending(*cache);
  core::LogCapture log;
  download_cache_evict_to_quota(*cache);
  EXPECT_TRUE(fs::exists(dir / "f"));
  EXPECT_TRUE(log.contains(core::LogLevel::Debug, "download cache eviction blocked pending project inventory"));
  auto cleared = download_cache_clear(*cache);
  ASSERT_FALSE(cleared);
  EXPECT_EQ(cloud_error_fmt(cleared.error()), "io: download cache is protected until project media inventory completes");
  download_cache_mark_inventory_complete(*cache);
  EXPECT_TRUE(download_cache_clear(*cache));
}

TEST(DownloadCache, ClearKeepsProtectedFilesAndTheirFolders) {
  TempDir dir;
  auto cache = download_cache_new(dir / "root", 0);
  auto none = download_cache_clear(*cache);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->removed_files, 0U);
  test_support::write_file(dir / "root/keep/deep/p", "pp");
  test_support::write_file(dir / "root/gone/deep/x", "xxx");
  test_support::write_file(dir / "root/y", "y");
  ASSERT_TRUE(download_cache_protect_path(*cache, dir / "root/keep/deep/p"));
  auto stats = download_cache_clear(*cache);
  ASSERT_TRUE(stats);
  EXPECT_EQ(stats->removed_files, 2U);
  EXPECT_EQ(stats->removed_bytes, 4U);
  EXPECT_EQ(stats->skipped_protected, 1U);
  EXPECT_TRUE(fs::exists(dir / "root/keep/deep/p"));
  EXPECT_FALSE(fs::exists(dir / "root/gone"));
}

TEST(DownloadCache, Protection) {
  TempDir dir;
  auto cache = download_cache_new(dir.path(), 0);
  EXPECT_TRUE(download_cache_protect_path(*cache, dir / "not/yet/there.mp4"));
  fs::create_directories(dir / "folder");
  EXPECT_FALSE(download_cache_protect_path(*cache, dir / "folder"));
  EXPECT_FALSE(download_cache_protect_path(*cache, "/etc/passwd"));
  EXPECT_FALSE(download_cache_protect_path(*cache, dir / "a/../../x"));
  EXPECT_TRUE(path_is_filesystem_root("/"));
  EXPECT_FALSE(path_is_filesystem_root("/tmp"));
}

}  // namespace
}  // namespace velmora::cloud

#include "velmora/cloud/download_cache_link.hpp"

namespace velmora::cloud {
namespace {

// The cache registry's clear and root switch reach this cache through its link.
TEST(DownloadCacheLink, RegistryOperations) {
  TempDir dir;
  auto cache = download_cache_new(dir / "a", 0);
  DownloadCacheRegistryLink link(cache);
  test_support::write_file(dir / "a/keep", "k");
  test_support::write_file(dir / "a/drop", "dd");
  link.set_inventory_pending();
  EXPECT_TRUE(download_cache_inventory_pending(*cache));
  ASSERT_TRUE(link.protect_path(dir / "a/keep"));
  EXPECT_EQ(link.clear_unprotected().error(), "io: download cache is protected until project media inventory completes");
  link.clear_inventory_pending();
  auto removed = link.clear_unprotected();
  ASSERT_TRUE(removed);
  EXPECT_EQ(removed->files, 1U);
  EXPECT_EQ(removed->bytes, 2U);
  {
    auto guard = link.begin_exclusive(0ns);
    ASSERT_TRUE(guard);
    EXPECT_FALSE(link.begin_exclusive(10ns));
  }
  link.with_root_and_protected_set([&](fs::path& root, std::set<fs::path>& kept) {
    root = dir / "b";
    kept.clear();
  });
  EXPECT_EQ(link.root_snapshot(), dir / "b");
}

}  // namespace
}  // namespace velmora::cloud
