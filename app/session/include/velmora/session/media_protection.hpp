#pragma once
// Keeping the downloaded media that projects use out of the download cache's eviction. Files a
// project got from the network (stock media, generated media) live in the download cache, which
// may trim itself; every path a project uses inside it goes into the cache's protected set: at
// start-up for every saved draft, and for a project right before it opens. Any doubt (a project
// that cannot be read, a path the cache refuses, a scan cut short) keeps eviction blocked.

#include <cstdint>
#include <filesystem>

#include "velmora/models/project.hpp"

namespace velmora::cloud {
class DownloadCache;
}

namespace velmora::session {

namespace fs = std::filesystem;

// Limits of the start-up scan.
inline constexpr std::uint64_t kScanMaxEntries = 10000;
inline constexpr std::uint64_t kScanMaxBytes = 268435456;  // 256 MiB of project files in total

// Saturating counters.
struct DownloadProtectionCounts {
  std::uint64_t examined = 0;        // media pool entries looked at
  std::uint64_t in_cache = 0;        // of those, inside the cache's root
  std::uint64_t protected_media = 0; // of those, accepted into the protected set
  std::uint64_t rejected_media = 0;  // of those, refused
};

struct DraftMediaProtectionReport {
  DownloadProtectionCounts counts;
  std::uint64_t entries = 0;      // entries of the drafts root looked at
  std::uint64_t loaded = 0;       // project files loaded
  std::uint64_t total_bytes = 0;  // their sizes
  std::uint64_t skipped = 0;      // entries or steps that were unusable
  bool draft_limit = false;       // the scan stopped at kScanMaxEntries
  bool byte_limit = false;        // a project was skipped for kScanMaxBytes
  // Nothing skipped, refused or cut short: eviction may run.
  bool complete() const { return skipped == 0 && counts.rejected_media == 0 && !draft_limit && !byte_limit; }
};

DownloadProtectionCounts protect_project_media_in_download_cache(cloud::DownloadCache& cache,
                                                                 const models::Project& project);
// Every folder of the drafts root holding a project file (not only canonical draft ids).
DraftMediaProtectionReport protect_draft_media_at_startup(cloud::DownloadCache& cache, const fs::path& drafts_root);
// Before a project opens. A project that cannot be read, or a path refused, blocks eviction.
void protect_target_project_media(cloud::DownloadCache& cache, const fs::path& project);

}  // namespace velmora::session
