#pragma once
// What the agent host asks of the preview worker, the one owner of the open project: a copy of
// the project for the sandbox, replaying a plan, and the project tools' open, save and import.
// The worker-backed implementation lives in one file (worker_link); tests plug in their own.
//
// snapshot_project and apply_agent_plan wait without a time limit; none means the worker did
// not answer (it is gone or dropped the reply). open, save and import wait at most 30 s, polling
// the cancel flag every 25 ms while the worker has not claimed the request, and fail with the
// request's texts ("open project request cancelled before worker claim; not started", ...).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "velmora/core/cancel.hpp"
#include "velmora/ai/wire/commands.hpp"
#include "velmora/core/result.hpp"
#include "velmora/models/project.hpp"

namespace velmora::agent {

// One edit applied to the sandbox. `kind` says what it created, so that replay can translate
// the sandbox's new ids into the editor's: 0 a clip, 1 a track, 2 a marker, -1 nothing.
struct PlanEntry {
  std::int64_t kind = -1;
  std::uint64_t created_id = 0;
  ai::WireCommand command;
};
inline constexpr std::int64_t kPlanCreatedClip = 0;
inline constexpr std::int64_t kPlanCreatedTrack = 1;
inline constexpr std::int64_t kPlanCreatedMarker = 2;
inline constexpr std::int64_t kPlanCreatedNothing = -1;

// A run of plan entries the editor applies as one undo step.
using PlanBatch = std::vector<PlanEntry>;

struct OpenProjectAck {
  std::filesystem::path project;
  std::string name;
  std::uint64_t missing_media = 0;
};
struct SaveProjectAck {
  std::filesystem::path project;
  bool dirty = false;
};
struct ImportMediaAck {
  std::filesystem::path source;
  std::uint64_t media_id = 0;
};

class EditorLink {
 public:
  virtual ~EditorLink() = default;
  virtual std::optional<models::Project> snapshot_project() = 0;
  // Each batch inside one history group of the editor's engine; the first failing batch is
  // rolled back and its error is the answer (earlier batches stay applied).
  virtual std::optional<core::Result<void, std::string>> apply_agent_plan(std::vector<PlanBatch> batches) = 0;
  virtual core::Result<OpenProjectAck, std::string> open_project(const std::filesystem::path& project,
                                                                 const core::CancelToken& cancel) = 0;
  virtual core::Result<SaveProjectAck, std::string> save_project(const core::CancelToken& cancel) = 0;
  virtual core::Result<ImportMediaAck, std::string> import_media(const std::filesystem::path& path,
                                                                 const core::CancelToken& cancel) = 0;
};

}  // namespace velmora::agent
