// Protecting the download-cache media that drafts use.

#include "velmora/session/media_protection.hpp"

#include <limits>
#include <system_error>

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

// Inside the root: something follows it, and all of it is normal components (no "..", no root).
bool strictly_inside(const fs::path& root, const fs::path& path) {
  if (!root.is_absolute() || !path.is_absolute()) return false;
  auto r = root.begin();
  auto p = path.begin();
  for (; r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // a trailing separator
    if (p == path.end() || *p != *r) return false;
  }
  if (p == path.end()) return false;
  for (; p != path.end(); ++p) {
    if (p->empty() || *p == ".." || *p == "." || p->has_root_directory()) return false;
  }
  return true;
}

}  // namespace

DownloadProtectionCounts protect_project_media_in_download_cache(cloud::DownloadCache& cache,
                                                                 const models::Project& project) {
  DownloadProtectionCounts counts;
  for (const auto& [id, media] : models::project_media_iter(project)) {
    add(counts.examined, 1);
    const fs::path root = cloud::download_cache_root_snapshot(cache);
    if (!strictly_inside(root, media.path)) continue;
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
  std::error_code ec;
  const auto root_status = fs::symlink_status(drafts_root, ec);
  if (ec) {
    if (ec != std::errc::no_such_file_or_directory) report.skipped = 1;
    return report;
  }
  if (!fs::exists(root_status)) return report;
  if (fs::is_symlink(root_status) || !fs::is_directory(root_status)) {
    report.skipped = 1;
    return report;
  }
  fs::directory_iterator it(drafts_root, ec);
  if (ec) {
    report.skipped = 1;
    return report;
  }
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) {
      add(report.skipped, 1);
      break;
    }
    if (report.entries >= kScanMaxEntries) {
      add(report.skipped, 1);
      report.draft_limit = true;
      break;
    }
    add(report.entries, 1);
    std::error_code entry_ec;
    const auto status = it->symlink_status(entry_ec);
    if (entry_ec || fs::is_symlink(status) || !fs::is_directory(status)) {
      add(report.skipped, 1);
      continue;
    }
    const fs::path project = it->path() / kProjectFileName;
    const auto file_status = fs::symlink_status(project, entry_ec);
    if (entry_ec || fs::is_symlink(file_status) || fs::is_directory(file_status) || !fs::exists(file_status)) {
      add(report.skipped, 1);
      continue;
    }
    const std::uint64_t size = fs::file_size(project, entry_ec);
    if (entry_ec) {
      add(report.skipped, 1);
      continue;
    }
    if (size > kScanMaxBytes || report.total_bytes > kScanMaxBytes - size) {
      report.byte_limit = true;
      add(report.skipped, 1);
      continue;
    }
    report.total_bytes += size;
    auto loaded = models::project_load_from_file(project);
    if (!loaded) {
      add(report.skipped, 1);
      continue;
    }
    add(report.loaded, 1);
    add(report.counts, protect_project_media_in_download_cache(cache, *loaded));
  }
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
