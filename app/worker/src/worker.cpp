// Starting the preview worker thread and closing it.

#include "velmora/worker/worker.hpp"

#include "texts_worker.hpp"
#include "velmora/core/thread.hpp"
#include "velmora/render/renderer.hpp"

namespace velmora::worker {

namespace {

constexpr std::string_view kThreadName = "velmora-preview";

}  // namespace

ExportRunner gpu_export_runner() {
  return [](const models::Project& project, const std::filesystem::path& destination,
            const render::ExportSettings& settings,
            const render::ExportProgress& progress,
            const core::CancelToken& cancel) -> core::Result<std::uint64_t, render::RenderError> {
    auto renderer = render::renderer_new();
    if (!renderer) return core::err(std::move(renderer).error());
    return render::export_project_to_mp4(renderer.value(), project, destination, settings, progress, cancel);
  };
}

PreviewWorker::PreviewWorker(std::thread thread, CommandSender sender, StartupReport report, ExitSlot exit)
    : thread_(std::move(thread)), exit_(std::move(exit)), sender_(std::move(sender)), report_(report) {}

PreviewWorker::~PreviewWorker() { (void)close(); }

std::optional<SaveResult> PreviewWorker::close() {
  sender_.reset();
  if (!thread_.joinable()) return std::nullopt;
  thread_.join();
  return exit_ ? std::move(*exit_) : std::nullopt;
}

core::Result<PreviewWorker, std::string> start_preview_worker(PreviewWorkerConfig config) {
  auto [tx, rx] = core::channel<PreviewCommand>();
  auto [ready_tx, ready_rx] = core::reply_channel<StartupReport>();
  auto exit = std::make_shared<std::optional<SaveResult>>();
  std::thread thread = core::spawn_named(
      std::string(kThreadName),
      [rx = std::move(rx), ready = std::move(ready_tx), config = std::move(config), exit]() mutable {
        *exit = preview_worker_loop(std::move(rx), std::move(ready), std::move(config));
      });
  auto report = ready_rx.recv();
  if (!report) {
    thread.join();
    return core::err(std::string(texts::kWorkerFailedToStart));
  }
  return PreviewWorker(std::move(thread), std::move(tx), *report, std::move(exit));
}

}  // namespace velmora::worker
