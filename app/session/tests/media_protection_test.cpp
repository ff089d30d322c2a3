#include <gtest/gtest.h>

#include "draft_fixture.hpp"
#include "velmora/cloud/download_cache.hpp"
#include "velmora/core/log.hpp"
#include "velmora/models/error.hpp"
#include "velmora/session/media_protection.hpp"

namespace velmora::session {
namespace {

using test_support::write_file;

class MediaProtection : public ::testing::Test, public DraftsFixture {
 protected:
  fs::path cache_root = dir / "downloads";
  std::shared_ptr<cloud::DownloadCache> cache = cloud::download_cache_new(cache_root, 1 << 20);

  models::Project project_with(const std::vector<fs::path>& paths) {
    models::Project p = engine::project_new("P", 30, 1);
    for (const auto& path : paths) {
      models::MediaSource m;
      m.id = models::id_allocate<models::MediaId>().value();
      m.path = path;
      m.duration = core::RationalTime(30, {30, 1});
      models::project_insert_media(p, m);
    }
    return p;
  }
  void save_draft(const std::string& id, const models::Project& p) {
    fs::create_directories(root / id);
    ASSERT_TRUE(models::project_save_to_file(p, root / id / "project.velmora"));
  }
};

TEST_F(MediaProtection, OnlyPathsStrictlyInsideTheCacheCount) {
  fs::create_directories(cache_root / "stock");
  write_file(cache_root / "stock" / "a.mp4", "a");
  const auto counts = protect_project_media_in_download_cache(
      *cache, project_with({cache_root / "stock" / "a.mp4", cache_root, cache_root / ".." / "x.mp4", "/videos/mine.mp4"}));
  EXPECT_EQ(counts.examined, 4u);
  EXPECT_EQ(counts.in_cache, 1u);
  EXPECT_EQ(counts.protected_media, 1u);
  EXPECT_EQ(counts.rejected_media, 0u);
}

TEST_F(MediaProtection, StartUpScanCountsEveryDraftAndWhatItSkipped) {
  EXPECT_TRUE(protect_draft_media_at_startup(*cache, root).complete());  // no root: nothing to do
  fs::create_directories(cache_root / "stock");
  save_draft("a-1", project_with({cache_root / "stock" / "a.mp4"}));
  save_draft("b-1", project_with({"/videos/mine.mp4"}));
  fs::create_directories(root / "c-1");                  // never saved: skipped
  write_file(root / "d-1" / "project.velmora", "{");     // unreadable: skipped
  const DraftMediaProtectionReport report = protect_draft_media_at_startup(*cache, root);
  EXPECT_EQ(report.entries, 4u);
  EXPECT_EQ(report.loaded, 2u);
  EXPECT_EQ(report.skipped, 2u);
  EXPECT_EQ(report.counts.protected_media, 1u);
  EXPECT_FALSE(report.complete());
}

TEST_F(MediaProtection, AnUnreadableTargetBlocksEviction) {
  write_file(dir / "bad.velmora", "{");
  core::LogCapture log;
  protect_target_project_media(*cache, dir / "bad.velmora");
  EXPECT_TRUE(cloud::download_cache_inventory_pending(*cache));
  EXPECT_TRUE(log.contains(core::LogLevel::Warn, "download cache maintenance blocked: target project could not be inventoried"));
}

}  // namespace
}  // namespace velmora::session

#include "velmora/session/protected_media.hpp"

namespace velmora::session {
namespace {

TEST_F(MediaProtection, TheMaintenanceInventoryFilesPathsUnderTheirCache) {
  auto layout = settings::storage_layout_new(dir / "cache").value();
  const fs::path downloads = *settings::storage_layout_cache_dir(layout, settings::CacheId::Download);
  save_draft("a-1", project_with({downloads / "stock" / "a.mp4", "/videos/mine.mp4"}));
  save_draft("b-1", project_with({downloads / "gen" / "b.png"}));
  const settings::ProtectedMediaInventory inventory = protected_media_of_drafts(root, layout);
  EXPECT_TRUE(inventory.roots_resolved);
  EXPECT_EQ(inventory.loaded, 2u);
  EXPECT_EQ(inventory.collected, 3u);
  EXPECT_EQ(inventory.files.at(settings::CacheId::Download),
            (std::set<fs::path>{downloads / "stock" / "a.mp4", downloads / "gen" / "b.png"}));
  EXPECT_TRUE(inventory.files.at(settings::CacheId::Luts).empty());
  EXPECT_TRUE(settings::saved_inventory_complete(inventory));
  // No drafts at all: complete and empty, with every cache named.
  const auto none = protected_media_of_drafts(dir / "nowhere", layout);
  EXPECT_TRUE(settings::saved_inventory_complete(none));
  EXPECT_EQ(none.files.size(), 4u);
}

}  // namespace
}  // namespace velmora::session
