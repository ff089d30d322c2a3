#pragma once
// What comes back from the preview worker: the answers of its reply-carrying commands and the
// claim that settles, without a lock, whether a request its sender stopped waiting for ran.
//
//   requester                          worker
//   claim = RequestClaim{}   ──send──▶  claim.claim()?  yes: do the work, reply
//   claim.abandon() on give-up          no (abandoned): drop it, no work, no reply
//
// Both sides change the claim only from Unclaimed, so exactly one wins and it never changes
// again. A claimed request always runs to its end, even when nobody reads its reply.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "velmora/core/result.hpp"
#include "velmora/models/ids.hpp"

namespace velmora::worker {

class RequestClaim {
 public:
  enum class State : std::uint8_t { Unclaimed = 0, Claimed = 1, Abandoned = 2 };

  // A fresh shared cell, Unclaimed. Copies share the cell.
  RequestClaim();
  // Worker side: Unclaimed → Claimed; false when the requester abandoned it first.
  bool claim() const noexcept;
  // Requester side: Unclaimed → Abandoned; false when the worker claimed it first.
  bool abandon() const noexcept;
  State state() const noexcept;

 private:
  std::shared_ptr<std::atomic<std::uint8_t>> cell_;
};

// ImportMediaWithReply: the stored path and id of the media now in the pool.
struct ImportedMedia {
  std::filesystem::path path;
  models::MediaId media;
};
using ImportResult = core::Result<ImportedMedia, std::string>;

// SaveProjectWithReply: the path the project is bound to after the save.
using SaveResult = core::Result<std::filesystem::path, std::string>;

// RelinkMediaWithReply and RelinkFolderWithReply: each media relinked, with its stored path.
struct RelinkedMedia {
  std::filesystem::path path;
  models::MediaId media;
};
using RelinkResult = core::Result<RelinkedMedia, std::string>;
using FolderRelinkResult = core::Result<std::vector<RelinkedMedia>, std::string>;

// NewSessionWithReply, OpenProjectWithReply, ApplyTemplateWithReply.
struct ProjectSessionSummary {
  std::string name;
  std::optional<std::filesystem::path> path;  // absent after a new session
  std::uint64_t missing_media = 0;            // pool entries whose file cannot be found
  bool unbound = false;                       // new session only: no path is bound
};
struct SessionFailure {
  std::string log_message;   // the technical text, logged at error level
  std::string user_message;  // the text shown to the user
  bool changed = false;      // the project was replaced although the operation failed
};
using SessionOutcome = std::variant<ProjectSessionSummary, SessionFailure>;

// FrameCacheStats: what the cache holds; ClearFrameCache: what it held.
struct FrameCacheCounts {
  std::uint64_t entries = 0;
  std::uint64_t bytes = 0;
  friend bool operator==(const FrameCacheCounts&, const FrameCacheCounts&) = default;
};

// ApplyAgentPlan: success, or the sentence saying which step failed and what stays applied.
using PlanResult = core::Result<void, std::string>;

}  // namespace velmora::worker
