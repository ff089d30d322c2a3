#pragma once
// Starting and closing the preview worker: the thread "velmora-preview" that owns the open
// project's Engine. It builds the engine, reports the start-up project's duration and rate
// (that rate is its tick rate for life), publishes the first projection, then serves commands
// until every sender of its channel is gone.
//
//   auto worker = start_preview_worker(std::move(config)).value();
//   worker.sender().send(PreviewCommand{cmd::Undo{}});
//   worker.close();  // ends the thread once every sender is gone; a dirty bound project is saved

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "velmora/core/cancel.hpp"
#include "velmora/core/result.hpp"
#include "velmora/core/time.hpp"
#include "velmora/engine/services.hpp"
#include "velmora/models/project.hpp"
#include "velmora/render/export.hpp"
#include "velmora/worker/command.hpp"
#include "velmora/worker/preview_ui.hpp"

namespace velmora::worker {

inline constexpr std::size_t kDefaultHistoryLimit = 100;

// Runs one export on the export thread with a renderer of its own: the frames written, or the
// render error (ExportCancelled once `cancel` was set).
using ExportRunner = std::function<core::Result<std::uint64_t, render::RenderError>(
    const models::Project& project, const std::filesystem::path& destination, const render::ExportSettings& settings,
    const render::ExportProgress& progress, const core::CancelToken& cancel)>;
// The real one: a new GPU renderer and export_project_to_mp4.
ExportRunner gpu_export_runner();

// Shared with the export thread: an export is running; stop it.
struct ExportFlags {
  std::shared_ptr<std::atomic<bool>> busy = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<core::CancelToken> cancel = std::make_shared<core::CancelToken>();
};

struct StartupReport {
  std::int64_t duration_ticks = 0;
  core::Rational rate;
};

struct PreviewWorkerConfig {
  std::size_t history_limit = kDefaultHistoryLimit;
  engine::EngineServices services;  // the real ones: render::engine_services()
  ExportRunner export_runner;       // empty: gpu_export_runner()
  ExportFlags export_flags;
  PublishContext context;
};

// The thread body, for starters of their own. Ends when `commands` disconnects; before it does,
// a project that is bound and has unsaved changes (a pending or failed autosave) is saved, and
// that save's outcome is returned. Nothing when there was nothing to save or start-up failed.
std::optional<SaveResult> preview_worker_loop(CommandReceiver commands, core::Sender<StartupReport> ready,
                                              PreviewWorkerConfig config);

class PreviewWorker {
 public:
  PreviewWorker(PreviewWorker&&) noexcept = default;
  PreviewWorker& operator=(PreviewWorker&&) = delete;
  PreviewWorker(const PreviewWorker&) = delete;
  PreviewWorker& operator=(const PreviewWorker&) = delete;
  ~PreviewWorker();  // close() unless closed

  // Clone freely; the worker ends once every clone and this handle's own are gone.
  const CommandSender& sender() const { return *sender_; }
  const StartupReport& report() const noexcept { return report_; }

  // Drops this handle's sender and waits for the thread to end, which it does once every other
  // sender is gone too (drop those first) and the closing save is done. That save's outcome;
  // nothing when there was nothing to save or the worker is already closed.
  std::optional<SaveResult> close();

 private:
  friend core::Result<PreviewWorker, std::string> start_preview_worker(PreviewWorkerConfig config);
  using ExitSlot = std::shared_ptr<std::optional<SaveResult>>;  // written by the thread before it ends
  PreviewWorker(std::thread thread, CommandSender sender, StartupReport report, ExitSlot exit);
  std::thread thread_;
  ExitSlot exit_;
  std::optional<CommandSender> sender_;
  StartupReport report_;
};

// Spawns the thread and blocks until it reports; the text "preview worker failed to start"
// when it ends without reporting (its own log says why).
core::Result<PreviewWorker, std::string> start_preview_worker(PreviewWorkerConfig config);

}  // namespace velmora::worker
