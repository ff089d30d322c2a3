// The walk over every saved draft's project.

#include "draft_scan.hpp"

#include <system_error>

#include "velmora/models/persist/project_file.hpp"
#include "velmora/session/draft_identity.hpp"
#include "velmora/session/media_protection.hpp"

namespace velmora::session::detail {

namespace fs = std::filesystem;

DraftScan scan_drafts(const fs::path& root, const std::function<bool(const models::Project&)>& visit) {
  DraftScan scan;
  std::error_code ec;
  const auto root_status = fs::symlink_status(root, ec);
  if (ec) {
    if (ec != std::errc::no_such_file_or_directory) scan.skipped = 1;
    return scan;
  }
  if (!fs::exists(root_status)) return scan;
  if (fs::is_symlink(root_status) || !fs::is_directory(root_status)) {
    scan.skipped = 1;
    return scan;
  }
  fs::directory_iterator it(root, ec);
  if (ec) {
    scan.skipped = 1;
    return scan;
  }
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) {
      ++scan.skipped;
      break;
    }
    if (scan.entries >= kScanMaxEntries) {
      ++scan.skipped;
      scan.draft_limit = true;
      break;
    }
    ++scan.entries;
    std::error_code entry_ec;
    const auto status = it->symlink_status(entry_ec);
    if (entry_ec || fs::is_symlink(status) || !fs::is_directory(status)) {
      ++scan.skipped;
      continue;
    }
    const fs::path project = it->path() / kProjectFileName;
    const auto file_status = fs::symlink_status(project, entry_ec);
    if (entry_ec || !fs::exists(file_status) || fs::is_symlink(file_status) || fs::is_directory(file_status)) {
      ++scan.skipped;
      continue;
    }
    const std::uint64_t size = fs::file_size(project, entry_ec);
    if (entry_ec) {
      ++scan.skipped;
      continue;
    }
    // Over the total, this one is skipped; a smaller one may still fit.
    if (size > kScanMaxBytes || scan.total_bytes > kScanMaxBytes - size) {
      scan.byte_limit = true;
      ++scan.skipped;
      continue;
    }
    scan.total_bytes += size;
    auto loaded = models::project_load_from_file(project);
    if (!loaded) {
      ++scan.skipped;
      continue;
    }
    ++scan.loaded;
    if (!visit(*loaded)) break;
  }
  return scan;
}

}  // namespace velmora::session::detail
