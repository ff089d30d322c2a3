#pragma once
// Exports run on their own thread, "velmora-export", one at a time, from a snapshot of the
// project: editing goes on meanwhile. The worker and the job share only two atomic flags (busy,
// cancel) and post ExportState copies to the UI.

#include <thread>

#include "velmora/engine/engine.hpp"
#include "velmora/render/export.hpp"
#include "velmora/worker/command.hpp"
#include "velmora/worker/preview_ui.hpp"
#include "velmora/worker/worker.hpp"

namespace velmora::worker {

// Export size and rate: the canvas and timeline rate, a requested height keeping the aspect
// (width at least 2), a requested whole rate, both sides even and at least 2.
render::ExportSettings export_settings_for(const models::Project& project, const ExportRequest& request);

// Whether `destination` is a file of the project's media pool, by name or (when both exist) as
// the same file under another name.
bool is_project_media_file(const models::Project& project, const std::filesystem::path& destination);

void publish_export_state(const PublishContext& ctx, ExportState state);
// Refused (WARN) while an export runs, and refused with a failed state when the destination is
// one of the project's media files; otherwise clears cancel, snapshots the project, publishes
// the start state and starts the thread into `thread` (joining the finished previous one). The
// worker never waits for a running export.
void preview_start_export(const engine::Engine& engine, const PublishContext& ctx, const ExportFlags& flags,
                          const ExportRunner& runner, const ExportRequest& request, std::thread& thread);
void preview_cancel_export(const ExportFlags& flags);
// When the worker ends: a running export is cancelled and waited for, so no job outlives it.
void stop_export(const ExportFlags& flags, std::thread& thread);

}  // namespace velmora::worker
