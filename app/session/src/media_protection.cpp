// Protecting the download-cache media that drafts use.

#include "velmora/session/media_protection.hpp"

#include <limits>
#include <system_error>

#include "draft_scan.hpp"
#include "path_inside.hpp"
#include "texts.hpp"
#include "velmora/cloud/download_cache.hpp"
#include "velmora/core/log.hpp"
#include "velmora/models/persist/project_file.hpp"
#include "velmora/session/draft_identity.hpp"

namespace velmora::session {

namespace {

void add(std::uint64_t& counter, std::uint64_t n) {
  counter = counter > std::numeric_limits<std::uint64_t>::max() - n ? std::numeric_limits<std::uint64_t>::max() : counter + n;
}

void add(DownloadProtectionCounts& into, const DownloadProtectionCounts& n) {
  add(into.examined, n.examined);
  add(into.in_cache, n.in_cache);
  add(into.protected_media, n.protected_media);
  add(into.rejected_media, n.rejected_media);
}

}  // namespace

DownloadProtectionCounts protect_project_media_in_download_cache(cloud::DownloadCache& cache,
                                                                 const models::Project& project) {
  DownloadProtectionCounts counts;
  for (const auto& [id, media] : models::project_media_iter(project)) {
    add(counts.examined, 1);
    const fs::path root = cloud::download_cache_root_snapshot(cache);
    if (!detail::strictly_inside(root, media.path)) continue;
    add(counts.in_cache, 1);
    if (cloud::download_cache_protect_path(cache, media.path)) {
      add(counts.protected_media, 1);
    } else {
      add(counts.rejected_media, 1);
    }
  }
  return counts;
}

DraftMediaProtectionReport protect_draft_media_at_startup(cloud::DownloadCache& cache, const fs::path& drafts_root) {
  DraftMediaProtectionReport report;
  const detail::DraftScan scan = detail::scan_drafts(drafts_root, [&](const models::Project& project) {
    add(report.counts, protect_project_media_in_download_cache(cache, project));
    return true;
  });
  report.entries = scan.entries;
  report.loaded = scan.loaded;
  report.total_bytes = scan.total_bytes;
  report.skipped = scan.skipped;
  report.draft_limit = scan.draft_limit;
  report.byte_limit = scan.byte_limit;
  return report;
}

void protect_target_project_media(cloud::DownloadCache& cache, const fs::path& project) {
  auto loaded = models::project_load_from_file(project);
  if (!loaded) {
    cloud::download_cache_mark_inventory_pending(cache);
    core::log_warn(texts::kTargetMedia, texts::kLogTargetUninventoried);
    return;
  }
  const DownloadProtectionCounts counts = protect_project_media_in_download_cache(cache, *loaded);
  if (counts.rejected_media > 0) {
    cloud::download_cache_mark_inventory_pending(cache);
    core::log_warn(texts::kTargetMedia, texts::kLogTargetIncomplete,
                   {{"rejected", counts.rejected_media}});
  }
}

}  // namespace velmora::session
