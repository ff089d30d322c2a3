// The preview worker's requests behind the editor link: plan batches become the worker's
// phases (each one undo step), the sandbox ids a step created travel with it.

#include "velmora/agent/worker_link.hpp"

#include "velmora/worker/request.hpp"

namespace velmora::agent {

namespace {

std::optional<worker::CreatedEntity> created_of(const PlanEntry& entry) {
  switch (entry.kind) {
    case kPlanCreatedClip: return worker::CreatedEntity{worker::CreatedKind::Clip, entry.created_id};
    case kPlanCreatedTrack: return worker::CreatedEntity{worker::CreatedKind::Track, entry.created_id};
    case kPlanCreatedMarker: return worker::CreatedEntity{worker::CreatedKind::Marker, entry.created_id};
    default: return std::nullopt;
  }
}

class WorkerLink final : public EditorLink {
 public:
  explicit WorkerLink(worker::CommandSender sender) : sender_(std::move(sender)) {}

  std::optional<models::Project> snapshot_project() override { return worker::preview_request_project_snapshot(sender_); }

  std::optional<core::Result<void, std::string>> apply_agent_plan(std::vector<PlanBatch> batches) override {
    worker::AgentPlan plan;
    for (PlanBatch& batch : batches) {
      std::vector<worker::PlanStep> phase;
      for (PlanEntry& entry : batch) phase.push_back(worker::PlanStep{std::move(entry.command), created_of(entry)});
      plan.phases.push_back(std::move(phase));
    }
    return worker::preview_request_apply_agent_plan(sender_, std::move(plan));
  }

  core::Result<OpenProjectAck, std::string> open_project(const std::filesystem::path& project,
                                                         const core::CancelToken& cancel) override {
    auto summary = worker::preview_request_open_project(sender_, project, cancel);
    if (!summary) return core::err(std::move(summary).error());
    return OpenProjectAck{summary->path.value_or(std::filesystem::path()), summary->name, summary->missing_media};
  }

  core::Result<SaveProjectAck, std::string> save_project(const core::CancelToken& cancel) override {
    // The worker answers a save only once its project is written: it is clean then.
    auto saved = worker::preview_request_save_project(sender_, std::nullopt, cancel);
    if (!saved) return core::err(std::move(saved).error());
    return SaveProjectAck{std::move(*saved), false};
  }

  core::Result<ImportMediaAck, std::string> import_media(const std::filesystem::path& path,
                                                         const core::CancelToken& cancel) override {
    auto imported = worker::preview_request_import_media(sender_, path, cancel);
    if (!imported) return core::err(std::move(imported).error());
    return ImportMediaAck{imported->path, imported->media.value};
  }

 private:
  worker::CommandSender sender_;
};

}  // namespace

std::shared_ptr<EditorLink> worker_editor_link(worker::CommandSender sender) {
  return std::make_shared<WorkerLink>(std::move(sender));
}

}  // namespace velmora::agent
