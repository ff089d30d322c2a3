#include <gtest/gtest.h>

#include "registry_fixture.hpp"
#include "velmora/core/log.hpp"
#include "velmora/test_support/files.hpp"

namespace velmora::settings {
namespace {

using testing::RegistryFixture;
namespace fs = std::filesystem;

TEST(ClearCache, PolicyAndConfirmationTexts) {
  RegistryFixture f;
  for (std::size_t i = 0; i < kCacheCount; ++i) {
    auto id = static_cast<CacheId>(i);
    EXPECT_EQ(cache_can_be_cleared(id), i <= 8) << i;
  }
  core::CancelToken cancel;
  auto luts = cache_registry_clear_cache(f.registry, CacheId::Luts, cancel);
  ASSERT_FALSE(luts);
  EXPECT_EQ(luts.error(), "cache clearing is unavailable because projects may reference its files");

  EXPECT_EQ(cache_clear_confirmation_text(f.registry, CacheId::Proxies),
            "Cache: Proxies\nLocation: " + (f.data / "proxies").string() +
                "\n\nClearing runs immediately and cannot be undone from Velmora.");
  EXPECT_EQ(cache_clear_confirmation_text(f.registry, CacheId::TimelineWaveforms),
            "Cache: Timeline waveforms\nLocation: In-memory only\n\nClearing runs immediately and cannot be undone from Velmora.");
  EXPECT_EQ(cache_clear_confirmation_text(f.registry, CacheId::Lottie),
            "Cache: Lottie assets\n\nClearing is blocked because existing projects may reference files in this cache.");
  EXPECT_EQ(cache_clear_confirmation_text(f.registry, CacheId::Download),
            "Cache: Downloads\nLocation: " + (f.data / "download-cache").string() +
                "\n\nUnreferenced downloads are removed. Source files still used by a project are retained.");
}

TEST(ClearCache, DiskCaches) {
  RegistryFixture f;
  core::CancelToken cancel;
  // Deleted by hand: made again, nothing removed.
  auto missing = cache_registry_clear_cache(f.registry, CacheId::Proxies, cancel);
  ASSERT_TRUE(missing) << missing.error();
  EXPECT_EQ(missing->removed_files, 0u);
  EXPECT_TRUE(fs::is_directory(f.data / "proxies"));
  ASSERT_TRUE(missing->cache);
  EXPECT_EQ(missing->cache->path, f.data / "proxies");

  test_support::write_file(f.data / "proxies/a", "1234");
  test_support::write_file(f.data / "proxies/d/b", "12");
  auto cleared = cache_registry_clear_cache(f.registry, CacheId::Proxies, cancel);
  ASSERT_TRUE(cleared) << cleared.error();
  EXPECT_EQ(cleared->removed_bytes, 6u);
  EXPECT_EQ(cleared->removed_files, 2u);
  EXPECT_EQ(cleared->removed_entries, 0u);
  EXPECT_EQ(cleared->cache->files, 0u);
  EXPECT_TRUE(fs::is_empty(f.data / "proxies"));
}

TEST(ClearCache, LinkedCacheFolderIsRefusedAndNothingRemoved) {
  RegistryFixture f;
  test_support::write_file(f.tmp / "victim/precious", "keep");
  fs::create_directories(f.data);
  fs::create_directory_symlink(f.tmp / "victim", f.data / "catalog-cache");
  core::CancelToken cancel;
  auto r = cache_registry_clear_disk_cache(f.layout->snapshot().layout, CacheId::Catalog, cancel);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "disk cache could not be cleared: operation root must not be a symbolic link");
  EXPECT_EQ(test_support::read_all(f.tmp / "victim/precious"), "keep");
}

TEST(ClearCache, MemoryCaches) {
  RegistryFixture f;
  core::CancelToken cancel;
  auto strips = cache_registry_clear_cache(f.registry, CacheId::TimelineFilmstrips, cancel);
  ASSERT_TRUE(strips) << strips.error();
  EXPECT_EQ(strips->removed_bytes, 200u);
  EXPECT_EQ(strips->removed_entries, 2u);
  ASSERT_TRUE(strips->cache);
  EXPECT_EQ(strips->cache->bytes, 0u);

  auto frames = cache_registry_clear_cache(f.registry, CacheId::PreviewFrames, cancel);
  ASSERT_TRUE(frames);
  EXPECT_EQ(frames->removed_bytes, 3000u);

  f.preview->failure = "preview cache clear request failed: preview worker is not running";
  auto failed = cache_registry_clear_cache(f.registry, CacheId::PreviewFrames, cancel);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "preview cache could not be cleared: preview cache clear request failed: preview worker is not running");

  f.ui->window = false;
  auto closed = cache_registry_clear_cache(f.registry, CacheId::LibraryThumbnails, cancel);
  ASSERT_FALSE(closed);
  EXPECT_EQ(closed.error(), "the Velmora window is closed");
  EXPECT_EQ(cache_registry_clear_memory_cache(f.registry, CacheId::Luts, cancel).error(), "disk cache was classified as memory");
  EXPECT_EQ(cache_registry_clear_disk_cache(f.layout->snapshot().layout, CacheId::PreviewFrames, cancel).error(),
            "memory cache cannot be cleared as a disk cache");
}

TEST(ClearCache, DownloadsKeepWhatProjectsUse) {
  RegistryFixture f;
  const fs::path used = f.data / "download-cache/stock/clip.mp4";
  test_support::write_file(used, "used by a draft");
  test_support::write_file(f.data / "download-cache/stock/old.mp4", "nobody");
  f.saved->result.files[CacheId::Download] = {used};
  core::CancelToken cancel;
  auto r = cache_registry_clear_cache(f.registry, CacheId::Download, cancel);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->removed_files, 1u);
  EXPECT_EQ(r->removed_bytes, 6u);
  EXPECT_EQ(r->removed_entries, 0u);
  EXPECT_EQ(test_support::read_all(used), "used by a draft");
  EXPECT_FALSE(fs::exists(f.data / "download-cache/stock/old.mp4"));
  EXPECT_FALSE(f.downloads->inventory_pending());
  EXPECT_EQ(f.preview->releases, std::vector<bool>{false});
}

TEST(ClearCache, DownloadRefusalsLeaveTheCacheBlocked) {
  struct Case {
    std::function<void(RegistryFixture&)> setup;
    std::string text;
  };
  const Case cases[] = {
      {[](RegistryFixture& f) { f.saved->result.draft_limit = true; },
       "saved project media inventory is incomplete; download clear was refused"},
      {[](RegistryFixture& f) { f.preview->open_project.rejected_media = 1; },
       "current project media inventory is incomplete; download clear was refused"},
      {[](RegistryFixture& f) { f.saved->result.files.erase(CacheId::Download); },
       "saved project media inventory omitted the download cache; download clear was refused"},
      {[](RegistryFixture& f) { f.preview->lease_failure = "project maintenance request timed out while still queued after 5000 ms"; },
       "project maintenance could not begin; download clear was refused: project maintenance request timed out while "
       "still queued after 5000 ms"},
      {[](RegistryFixture& f) { f.saved->result.files[CacheId::Download] = {"/outside/the/cache"}; },
       "project download could not be protected: download cache root must be an absolute, real directory"},
  };
  for (const auto& c : cases) {
    RegistryFixture f;
    test_support::write_file(f.data / "download-cache/x", "x");
    c.setup(f);
    core::CancelToken cancel;
    auto r = cache_registry_clear_cache(f.registry, CacheId::Download, cancel);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), c.text);
    EXPECT_TRUE(f.downloads->inventory_pending());
    EXPECT_TRUE(fs::exists(f.data / "download-cache/x"));
  }
}

TEST(ClearCache, CancelAfterTheClearKeepsTheCountsWithoutARow) {
  RegistryFixture f;
  core::CancelToken cancel;
  f.ui->on_clear = [&] { cancel.cancel(); };
  auto r = cache_registry_clear_cache(f.registry, CacheId::TimelineWaveforms, cancel);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->removed_bytes, 300u);
  EXPECT_FALSE(r->cache);

  // Cancelled right after protecting: nothing deleted, the cache stays blocked.
  test_support::write_file(f.data / "download-cache/x", "x");
  f.saved->result.files[CacheId::Download] = {f.data / "download-cache/x"};
  cancel.reset();
  f.downloads->on_protect = [&] { cancel.cancel(); };
  auto downloads = cache_registry_clear_cache(f.registry, CacheId::Download, cancel);
  ASSERT_FALSE(downloads);
  EXPECT_EQ(downloads.error(), "cancelled before clearing downloads");
  EXPECT_TRUE(f.downloads->inventory_pending());
  EXPECT_TRUE(fs::exists(f.data / "download-cache/x"));
}

TEST(RelocateCache, CancelDuringTheProjectScan) {
  RegistryFixture f;
  core::CancelToken cancel;
  f.saved->on_inventory = [&] { cancel.cancel(); };
  auto r = cache_registry_relocate_cache(f.registry, CacheId::Proxies, f.tmp / "new", f.settings_path, cancel);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "cache relocation could not be completed: cancelled while inventorying project references");
  EXPECT_EQ(f.preview->releases, std::vector<bool>{false});
  EXPECT_FALSE(fs::exists(f.tmp / "new"));
}

Settings settings_on_disk(const RegistryFixture& f) {
  auto s = load_settings(f.settings_path);
  EXPECT_TRUE(s);
  return s ? *s : Settings{};
}

TEST(RelocateCache, MovesProxiesAndRecordsTheNewFolder) {
  RegistryFixture f;
  test_support::write_file(f.settings_path, "# mine\n[ai]\nmodel = \"m\"\n");
  test_support::write_file(f.data / "proxies/p.mp4", "proxy");
  core::CancelToken cancel;
  auto r = cache_registry_relocate_cache(f.registry, CacheId::Proxies, f.tmp / "fast-disk/proxies", f.settings_path, cancel);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r->old_path, f.data / "proxies");
  EXPECT_EQ(r->new_path, f.tmp / "fast-disk/proxies");
  EXPECT_EQ(r->bytes, 5u);
  EXPECT_EQ(r->files, 1u);
  EXPECT_FALSE(r->used_copy_fallback);
  EXPECT_EQ(r->generation, 1u);
  ASSERT_TRUE(r->cache);
  EXPECT_EQ(r->cache->path, f.tmp / "fast-disk/proxies");
  EXPECT_EQ(test_support::read_all(f.tmp / "fast-disk/proxies/p.mp4"), "proxy");
  EXPECT_EQ(settings_on_disk(f).storage.paths.proxies, f.tmp / "fast-disk/proxies");
  EXPECT_EQ(test_support::read_all(f.settings_path).rfind("# mine\n", 0), 0u);
  EXPECT_EQ(f.layout->snapshot().generation, 1u);
  EXPECT_EQ(f.layout->cache_dir(CacheId::Proxies), f.tmp / "fast-disk/proxies");
  EXPECT_EQ(f.preview->releases, std::vector<bool>{true});

  auto analysis = cache_registry_relocate_cache(f.registry, CacheId::Analysis, f.tmp / "a2", f.settings_path, cancel);
  ASSERT_TRUE(analysis) << analysis.error();
  EXPECT_EQ(analysis->generation, 2u);
  EXPECT_EQ(f.preview->releases, (std::vector<bool>{true, false}));
}

TEST(RelocateCache, RefusalsBeforeAnythingMoves) {
  struct Case {
    CacheId id;
    std::string destination;  // relative to the temporary folder
    std::function<void(RegistryFixture&)> setup;
    std::string text;
  };
  const Case cases[] = {
      {CacheId::PreviewFrames, "x", nullptr, "memory cache cannot be relocated"},
      {CacheId::Proxies, "data/proxies/inner", nullptr, "cache relocation source and destination must not overlap"},
      {CacheId::Proxies, "exists", [](RegistryFixture& f) { fs::create_directories(f.tmp / "exists"); },
       "cache relocation destination already exists"},
      {CacheId::Proxies, "link", [](RegistryFixture& f) { fs::create_directory_symlink(f.tmp / "nowhere", f.tmp / "link"); },
       "cache relocation layout failed filesystem validation: operation root must not be a symbolic link"},
      {CacheId::Proxies, "data/analysis/p", nullptr,
       "cache relocation destination is unsafe: cache paths for proxies and analysis must not overlap"},
      {CacheId::Proxies, "new", [](RegistryFixture& f) { test_support::write_file(f.settings_path, "[broken"); },
       "cache relocation could not load the current settings"},
      {CacheId::Luts, "new", [](RegistryFixture& f) { f.saved->result.files[CacheId::Luts] = {f.data / "luts/look.cube"}; },
       "cache relocation could not be completed: project files reference this cache; cache relocation was refused"},
      {CacheId::Proxies, "new", [](RegistryFixture& f) { f.saved->result.draft_limit = true; },
       "cache relocation could not be completed: saved project reference inventory is incomplete; cache relocation was "
       "refused"},
      {CacheId::Proxies, "new",
       [](RegistryFixture& f) { f.preview->lease_failure = "project maintenance request timed out after worker claim after 5000 ms"; },
       "cache relocation could not be completed: project maintenance could not begin: project maintenance request timed "
       "out after worker claim after 5000 ms"},
  };
  for (const auto& c : cases) {
    RegistryFixture f;
    test_support::write_file(f.data / "proxies/p", "p");
    if (c.setup) c.setup(f);
    const std::string settings_before = fs::exists(f.settings_path) ? test_support::read_all(f.settings_path) : "";
    core::CancelToken cancel;
    auto r = cache_registry_relocate_cache(f.registry, c.id, f.tmp / c.destination, f.settings_path, cancel);
    ASSERT_FALSE(r) << c.text;
    EXPECT_EQ(r.error(), c.text);
    EXPECT_TRUE(fs::exists(f.data / "proxies/p"));
    EXPECT_EQ(f.layout->snapshot().generation, 0u);
    EXPECT_EQ(fs::exists(f.settings_path) ? test_support::read_all(f.settings_path) : "", settings_before);
    EXPECT_LE(f.preview->releases.size(), 1u);
  }
}

TEST(RelocateCache, StaleGenerationChangesNothing) {
  RegistryFixture f;
  test_support::write_file(f.data / "proxies/p", "p");
  f.layout->write().generation = 5;
  auto candidate = f.layout->snapshot().layout;
  ASSERT_TRUE(storage_layout_set_override(candidate, CacheId::Proxies, f.tmp / "new"));
  std::unique_ptr<ProjectMaintenanceLease> lease;
  std::optional<RelocationOutcome> outcome;
  core::CancelToken cancel;
  RelocationRequest request;
  request.cache_id = CacheId::Proxies;
  request.expected_source = f.data / "proxies";
  request.expected_destination = f.tmp / "new";
  request.lease_slot = &lease;
  request.registry = &f.registry;
  request.cancel = &cancel;
  request.persist = [] { return Result<void, std::string>(); };
  request.outcome_slot = &outcome;
  auto r = commit_cache_relocation(*f.layout, 4, candidate, request);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().display(), "stale storage layout generation: expected 4, current 5");
  EXPECT_TRUE(fs::exists(f.data / "proxies/p"));
  EXPECT_FALSE(lease);
}

TEST(RelocateCache, DownloadCacheSwitchesItsRootAndProtectedSet) {
  RegistryFixture f;
  test_support::write_file(f.data / "download-cache/stock/a.mp4", "a");
  ASSERT_TRUE(f.downloads->protect_path(f.data / "download-cache/stock/a.mp4"));
  core::CancelToken cancel;
  auto r = cache_registry_relocate_cache(f.registry, CacheId::Download, f.tmp / "dl", f.settings_path, cancel);
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(f.downloads->root_snapshot(), f.tmp / "dl");
  EXPECT_EQ(f.downloads->protected_paths(), std::set<fs::path>{f.tmp / "dl/stock/a.mp4"});
  EXPECT_EQ(test_support::read_all(f.tmp / "dl/stock/a.mp4"), "a");
  EXPECT_EQ(settings_on_disk(f).storage.paths.download, f.tmp / "dl");
}

TEST(DownloadRootSwitch, Refusals) {
  struct Case {
    std::function<void(testing::FakeDownloadCache&, const test_support::TempDir&)> setup;
    std::string destination;
    std::string text;
  };
  const std::string prefix = "download cache root could not be switched: ";
  const Case cases[] = {
      {[](auto& c, auto&) { c.set_inventory_pending(); }, "new",
       "download cache root switching is blocked until project media inventory completes"},
      {[](auto& c, auto&) { c.downloads_busy = true; }, "new",
       "download cache root switching timed out while cache files were in use"},
      {nullptr, "cache", "download cache root destination is already active"},
      {[](auto&, auto& t) { fs::create_directories(t / "empty"); }, "empty", "download cache root destination already exists"},
      {[](auto& c, auto&) { c.with_root_and_protected_set([](fs::path&, std::set<fs::path>& p) { p.insert("/elsewhere/x"); }); },
       "new", "a protected download cache path is outside the current root"},
      {[](auto& c, auto&) {
         c.with_root_and_protected_set([](fs::path& root, std::set<fs::path>& p) { p.insert(root / "../escape"); });
       },
       "new", "a protected download cache path is outside the current root"},
      {[](auto& c, auto&) { c.with_root_and_protected_set([](fs::path& root, std::set<fs::path>& p) { p.insert(root); }); },
       "new", "a protected download cache path is outside the current root"},
  };
  for (const auto& c : cases) {
    test_support::TempDir tmp;
    fs::create_directories(tmp / "cache");
    testing::FakeDownloadCache cache(tmp / "cache");
    if (c.setup) c.setup(cache, tmp);
    core::CancelToken cancel;
    auto r = switch_download_cache_root(cache, tmp / "cache", tmp / c.destination, cancel,
                                        [] { return Result<void, std::string>(); });
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), prefix + c.text);
    EXPECT_EQ(cache.root_snapshot(), tmp / "cache");
  }
  test_support::TempDir tmp;
  testing::FakeDownloadCache cache(tmp / "cache");
  core::CancelToken cancel;
  auto root = switch_download_cache_root(cache, tmp / "cache", "/", cancel, [] { return Result<void, std::string>(); });
  EXPECT_EQ(root.error(), prefix + "download cache root destination cannot be a filesystem root");
  auto changed = switch_download_cache_root(cache, tmp / "other", tmp / "new", cancel, [] { return Result<void, std::string>(); });
  EXPECT_EQ(changed.error(), prefix + "download cache root migration failed: download cache root changed before relocation");
}

}  // namespace
}  // namespace velmora::settings
