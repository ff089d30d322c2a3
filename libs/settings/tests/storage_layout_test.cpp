#include <gtest/gtest.h>

#include "test_support.hpp"
#include "velmora/settings/storage_layout.hpp"
#include "velmora/test_support/files.hpp"

namespace velmora::settings {
namespace {


TEST(CacheKinds, StringIdsMatchExactly) {
  EXPECT_EQ(cache_id_from_str("proxies"), CacheId::Proxies);
  EXPECT_EQ(cache_id_from_str("download"), CacheId::Download);
  EXPECT_EQ(*cache_kind(CacheId::Download).folder_name, "download-cache");
  for (const char* bad : {"Proxies", " proxies", "download_cache", ""}) EXPECT_FALSE(cache_id_from_str(bad)) << bad;
  for (std::size_t i = 0; i < kCacheCount; ++i) {
    const auto& row = kCacheKinds[i];
    EXPECT_EQ(cache_number(row.id), i);
    EXPECT_EQ(row.on_disk, row.folder_name.has_value());
    EXPECT_EQ(cache_id_from_str(cache_id_as_str(row.id)), row.id);
  }
}

TEST(PathRules, Normalize) {
  struct Case {
    const char* in;
    bool allow_root;
    const char* out;  // or the error text
  };
  const Case cases[] = {
      {"/a/./b/../c", false, "/a/c"},
      {"/../etc", false, "/etc"},
      {"//a///b/", false, "/a/b"},
      {"/a/..", false, "dangerous storage path: filesystem root is not allowed"},
      {"/a/..", true, "/"},
      {"", false, "dangerous storage path: path is empty"},
      {"relative/x", false, "storage root must be absolute"},
  };
  for (const auto& c : cases) {
    auto r = storage_normalize_path(c.in, "storage root", c.allow_root);
    EXPECT_EQ(r ? r->string() : r.error().display(), c.out) << c.in;
  }
}

TEST(PathRules, OverlapIsComponentWise) {
  EXPECT_TRUE(storage_paths_overlap("/caches", "/caches/proxies"));
  EXPECT_TRUE(storage_paths_overlap("/caches/proxies", "/caches/"));
  EXPECT_FALSE(storage_paths_overlap("/cache", "/caches"));
  EXPECT_TRUE(storage_paths_equal("/a//b/", "/a/b"));
}

TEST(StorageLayout, OverridesRespectOtherCachesDefaultFolders) {
  auto layout = storage_layout_new("/data/Velmora");
  ASSERT_TRUE(layout);
  EXPECT_FALSE(storage_layout_cache_dir(*layout, CacheId::PreviewFrames));
  EXPECT_EQ(storage_layout_cache_dir(*layout, CacheId::Download)->string(), "/data/Velmora/download-cache");

  ASSERT_TRUE(storage_layout_set_override(*layout, CacheId::Analysis, "/elsewhere/analysis"));
  auto bad = storage_layout_set_override(*layout, CacheId::Proxies, "/data/Velmora/analysis/p");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().display(), "cache paths for proxies and analysis must not overlap");
  auto into_moved = storage_layout_set_override(*layout, CacheId::Proxies, "/elsewhere");
  ASSERT_FALSE(into_moved);
  EXPECT_EQ(into_moved.error().display(), "cache paths for proxies and analysis must not overlap");

  auto ok = storage_layout_set_override(*layout, CacheId::Proxies, "/data/Velmora/proxies-2/./");
  ASSERT_TRUE(ok);
  EXPECT_FALSE(*ok);
  EXPECT_EQ(storage_layout_cache_dir(*layout, CacheId::Proxies)->string(), "/data/Velmora/proxies-2");
  auto again = storage_layout_set_override(*layout, CacheId::Proxies, "/data/Velmora/proxies-3");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->value().string(), "/data/Velmora/proxies-2");

  auto memory = storage_layout_set_override(*layout, CacheId::PreviewFrames, "/x");
  ASSERT_FALSE(memory);
  EXPECT_EQ(memory.error().display(), "cache preview_frames has no disk path");
}

TEST(StorageLayout, ValidateResolvesLinksAndReportsTheLowerCacheFirst) {
  test_support::TempDir tmp;
  auto layout = storage_layout_new(tmp / "root");
  ASSERT_TRUE(layout);
  EXPECT_TRUE(storage_layout_validate(*layout));

  // luts overridden into a folder that is physically inside templates, through a link.
  std::filesystem::create_directories(tmp / "root/templates/inner");
  std::filesystem::create_directory_symlink(tmp / "root/templates/inner", tmp / "alias");
  layout->overrides[CacheId::Luts] = tmp / "alias/luts";
  auto r = storage_layout_validate(*layout);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().display(), "cache paths for luts and templates must not overlap");
}

TEST(StorageLayout, PhysicalResolution) {
  test_support::TempDir tmp;
  std::filesystem::create_directories(tmp / "real");
  std::filesystem::create_directory_symlink(tmp / "real", tmp / "link");
  auto real = std::filesystem::canonical(tmp.path());

  auto through_parent = storage_resolve_physical_dir(tmp / "link/cache/deeper");
  ASSERT_TRUE(through_parent);
  EXPECT_EQ(through_parent->string(), (real / "real/cache/deeper").string());

  auto itself = storage_resolve_physical_dir(tmp / "link");
  ASSERT_FALSE(itself);
  EXPECT_EQ(itself.error().display(), "operation root must not be a symbolic link");

  test_support::write_file(tmp / "file", "x");
  auto under_file = storage_resolve_physical_dir(tmp / "file/x");
  ASSERT_FALSE(under_file);
  EXPECT_EQ(under_file.error().display(), "operation root must be a directory");

  auto missing = storage_resolve_physical_dir("/velmora-missing-a/b");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->string(), "/velmora-missing-a/b");
}

TEST(StorageError, Texts) {
  using K = StorageError::Kind;
  EXPECT_EQ(StorageError::of(K::Cancelled).display(), "storage operation cancelled");
  EXPECT_EQ(StorageError::caches(K::DuplicateOverride, CacheId::Luts).display(), "duplicate override for cache luts");
  EXPECT_EQ(StorageError::of(K::UnknownOverride).display(), "unknown cache override");
  EXPECT_EQ(StorageError::of(K::TempDirExhausted).display(), "could not allocate a temporary relocation directory");
  EXPECT_EQ(StorageError::io_error("read cache directory", std::error_code(ENOENT, std::system_category())).display(),
            "read cache directory failed: No such file or directory (os error 2)");
  StorageError persist = StorageError::of(K::PersistAndRollbackFailed);
  persist.message = "storage settings could not be saved";
  persist.second = "x";
  EXPECT_EQ(persist.display(), "persisting relocated cache failed: storage settings could not be saved; rollback failed: x");
  StorageError cleanup = StorageError::of(K::TempCleanupFailed);
  cleanup.message = "a";
  cleanup.second = "b";
  EXPECT_EQ(cleanup.display(), "a; temporary relocation cleanup failed: b");

  EXPECT_EQ((StorageGenerationError{StorageGenerationError::Kind::Stale, 4, 5}.display()),
            "stale storage layout generation: expected 4, current 5");
  EXPECT_EQ(StorageGenerationError{StorageGenerationError::Kind::CannotAdvance}.display(),
            "storage layout generation cannot advance");
}

TEST(StorageError, DetailTruncation) {
  std::string exact(256, 'a');
  EXPECT_EQ(storage_error_detail_truncate(exact), exact);
  std::string longer(257, 'a');
  EXPECT_EQ(storage_error_detail_truncate(longer), std::string(253, 'a') + "...");
  // A two-byte character straddling byte 253 is not split.
  std::string wide = std::string(252, 'a') + "\xC3\xA9" + std::string(10, 'b');
  EXPECT_EQ(storage_error_detail_truncate(wide), std::string(252, 'a') + "...");
}

TEST(SharedStorageLayout, SnapshotIsACopyWithGeneration) {
  auto shared = storage_layout_shared_new(*storage_layout_new("/r"));
  {
    auto w = shared->write();
    w.layout.overrides[CacheId::Proxies] = "/p";
    w.generation = 3;
  }
  auto snap = shared->snapshot();
  EXPECT_EQ(snap.generation, 3u);
  EXPECT_EQ(shared->cache_dir(CacheId::Proxies)->string(), "/p");
  snap.layout.overrides.clear();
  EXPECT_EQ(shared->read().layout.overrides.size(), 1u);
}

}  // namespace
}  // namespace velmora::settings

#include "velmora/settings/settings.hpp"

namespace velmora::settings {
namespace {

TEST(StorageLayout, FromSettings) {
  Settings s;
  auto defaults = storage_layout_from_settings(s, "/home/u/.local/share/Velmora");
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->root, "/home/u/.local/share/Velmora");
  EXPECT_TRUE(defaults->overrides.empty());
  s.storage.root = "/big/cache";
  s.storage.paths.luts = "/luts";
  s.storage.paths.proxies = "/big/cache/luts/p";  // inside the luts default folder
  auto bad = storage_layout_from_settings(s, "/unused");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().display(), "cache paths for proxies and luts must not overlap");
  s.storage.paths.proxies.reset();
  auto ok = storage_layout_from_settings(s, "/unused");
  ASSERT_TRUE(ok);
  EXPECT_EQ(storage_layout_cache_dir(*ok, CacheId::Luts)->string(), "/luts");
}

}  // namespace
}  // namespace velmora::settings
