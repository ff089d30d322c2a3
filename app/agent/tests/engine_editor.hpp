#pragma once
// The editor behind the editor link, as an engine in the test: snapshots, plan batches applied
// each as one history group (ids the sandbox created rewritten to the editor's own), and
// scripted answers for open, save and import.

#include <mutex>

#include "fakes.hpp"
#include "velmora/ai/validate/validate.hpp"
#include "velmora/ai/wire/remap.hpp"

namespace velmora::agent::testing {

class EngineEditor final : public EditorLink {
 public:
  explicit EngineEditor(models::Project project)
      : engine_(std::move(project), std::make_unique<QuietRenderer>(), engine::EngineServices{}, 100) {}

  std::optional<models::Project> snapshot_project() override {
    std::lock_guard lock(mutex_);
    ++snapshots;
    if (!responding) return std::nullopt;
    return engine_.project();
  }

  std::optional<core::Result<void, std::string>> apply_agent_plan(std::vector<PlanBatch> batches) override {
    std::lock_guard lock(mutex_);
    if (!responding) return std::nullopt;
    plans.push_back(batches.size());
    ai::SandboxIdMaps maps;
    for (PlanBatch& batch : batches) {
      engine_.begin_history_group();
      for (PlanEntry& entry : batch) {
        ai::remap_sandbox_ids(entry.command, maps);
        auto action = ai::validate_wire_command(entry.command, engine_.project());
        auto event = action ? engine_.apply(std::move(*action)) : engine::EngineResult<engine::EngineEvent>(core::err(
                                                                       engine::EngineError(engine::EngineError::Import{action.error()})));
        if (!event) {
          engine_.rollback_history_group();
          return core::Result<void, std::string>(core::err(event.error().display()));
        }
        if (entry.kind == kPlanCreatedClip) maps.clips[entry.created_id] = event->change.id;
        if (entry.kind == kPlanCreatedTrack) maps.tracks[entry.created_id] = event->change.id;
        if (entry.kind == kPlanCreatedMarker) maps.markers[entry.created_id] = event->change.id;
      }
      engine_.commit_history_group();
    }
    return core::Result<void, std::string>();
  }

  core::Result<OpenProjectAck, std::string> open_project(const std::filesystem::path& project, const core::CancelToken&) override {
    std::lock_guard lock(mutex_);
    opened.push_back(project);
    if (open_answer) return *open_answer;
    return OpenProjectAck{project, "Opened", 0};
  }
  core::Result<SaveProjectAck, std::string> save_project(const core::CancelToken&) override {
    std::lock_guard lock(mutex_);
    if (save_answer) return *save_answer;
    return core::err(std::string("save project failed: no current project path is bound"));
  }
  core::Result<ImportMediaAck, std::string> import_media(const std::filesystem::path& path, const core::CancelToken&) override {
    std::lock_guard lock(mutex_);
    imported.push_back(path);
    if (import_answer) return *import_answer;
    return ImportMediaAck{path, 77};
  }

  // Runs `fn` on the editor's engine under the lock.
  template <class F>
  auto with_engine(F&& fn) {
    std::lock_guard lock(mutex_);
    return fn(engine_);
  }

  bool responding = true;
  int snapshots = 0;
  std::vector<std::size_t> plans;
  std::vector<std::filesystem::path> opened;
  std::vector<std::filesystem::path> imported;
  std::optional<core::Result<OpenProjectAck, std::string>> open_answer;
  std::optional<core::Result<SaveProjectAck, std::string>> save_answer;
  std::optional<core::Result<ImportMediaAck, std::string>> import_answer;

 private:
  std::mutex mutex_;
  engine::Engine engine_;
};

}  // namespace velmora::agent::testing
