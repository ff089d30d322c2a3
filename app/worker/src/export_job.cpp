#include "export_job.hpp"

#include <atomic>
#include <chrono>
#include <exception>
#include <system_error>
#include <thread>

#include "velmora/core/format.hpp"
#include "publish.hpp"
#include "text_util.hpp"
#include "texts_worker.hpp"
#include "velmora/core/log.hpp"
#include "velmora/core/thread.hpp"

namespace velmora::worker {

namespace {

constexpr std::string_view T = texts::kTargetExport;
constexpr std::chrono::milliseconds kProgressSpacing{100};

ExportState final_state(std::string message, bool succeeded, std::uint64_t frames = 0) {
  return ExportState{std::move(message), frames, frames, false, succeeded, !succeeded};
}

struct ExportJob {
  models::Project project;
  std::filesystem::path destination;
  render::ExportSettings settings;
  PublishContext ctx;
  ExportFlags flags;
  ExportRunner runner;

  void run() {
    // Cleared however the job ends, and only after its last state went out: another export can
    // start once the dialog shows this one's outcome.
    struct BusyRelease {
      std::atomic<bool>& busy;
      ~BusyRelease() { busy.store(false, std::memory_order_release); }
    } release{*flags.busy};
    const std::string shown = path_text(destination);
    const std::string size = std::to_string(settings.width) + "x" + std::to_string(settings.height);
    core::log_info(T, texts::kExportJobStarted, {{"path", shown}, {"size", size}});
    auto last = std::chrono::steady_clock::time_point{};
    bool first = true;
    // At most about ten reports a second; the first and the last always go out.
    const render::ExportProgress progress = [&](std::uint64_t done, std::uint64_t total) {
      if (flags.cancel->is_cancelled()) return;
      const auto now = std::chrono::steady_clock::now();
      if (!first && done != total && now - last < kProgressSpacing) return;
      first = false;
      last = now;
      publish_export_state(ctx, ExportState{{}, done, total, true, false, false});
    };
    auto frames = run_guarded(progress);
    if (frames) {
      core::log_info(T, texts::kExportJobFinished,
                     {{"frames", frames.value()}, {"width", settings.width}, {"height", settings.height}, {"path", shown}});
      publish_export_state(ctx, final_state(core::fill(texts::kExportSaved, {std::to_string(settings.width),
                                                                       std::to_string(settings.height),
                                                                       std::to_string(frames.value()), shown}),
                                            true, frames.value()));
    } else if (std::holds_alternative<render::RenderError::ExportCancelled>(frames.error().variant())) {
      core::log_info(T, texts::kExportJobCancelled, {{"path", shown}});
      publish_export_state(ctx, final_state(std::string(texts::kExportCancelled), false));
    } else {
      const std::string e = frames.error().display();
      core::log_error(T, core::fill(texts::kExportJobFailed, {e}), {{"path", shown}});
      publish_export_state(ctx, final_state(core::fill(texts::kExportFailed, {e}), false));
    }
  }

  // A runner that throws (an allocation that fails deep in the renderer) ends the job as a
  // failure instead of ending the program.
  core::Result<std::uint64_t, render::RenderError> run_guarded(const render::ExportProgress& progress) {
    try {
      return runner(project, destination, settings, progress, *flags.cancel);
    } catch (const std::exception& e) {
      return core::err(render::RenderError::unsupported(e.what()));
    }
  }
};

}  // namespace

bool is_project_media_file(const models::Project& project, const std::filesystem::path& destination) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path wanted = fs::absolute(destination, ec).lexically_normal();
  for (const auto& [id, media] : project.media) {
    if (ec) break;
    std::error_code own;
    if (fs::absolute(media.path, own).lexically_normal() == wanted && !own) return true;
    // The same file under another name: a link, a hard link, a ".." step through a link.
    if (fs::equivalent(media.path, destination, own) && !own) return true;
  }
  return false;
}

render::ExportSettings export_settings_for(const models::Project& project, const ExportRequest& request) {
  const engine::CanvasSize canvas = engine::resolve_canvas_aspect(project);
  std::uint64_t width = canvas.width;
  std::uint64_t height = canvas.height;
  core::Rational rate = project.timeline.frame_rate;
  if (request.height && *request.height > 0 && canvas.height != 0) {
    const std::uint64_t h = *request.height;
    width = std::max<std::uint64_t>((canvas.height / 2 + h * canvas.width) / canvas.height, 2);
    height = h;
  }
  if (request.frame_rate && *request.frame_rate > 0) rate = core::Rational{*request.frame_rate, 1};
  auto even = [](std::uint64_t v) { return static_cast<std::uint32_t>(std::max<std::uint64_t>(std::min<std::uint64_t>(v, 0xFFFFFFFEu) & ~std::uint64_t{1}, 2)); };
  return render::ExportSettings{even(width), even(height), rate};
}

void publish_export_state(const PublishContext& ctx, ExportState state) {
  auto posted = post_ui(ctx, [s = std::move(state)](PreviewUi& ui) { ui.show_export_state(s); });
  if (!posted) core::log_error(T, core::fill(texts::kExportStateFailed, {posted.error()}));
}

void preview_start_export(const engine::Engine& engine, const PublishContext& ctx, const ExportFlags& flags,
                          const ExportRunner& runner, const ExportRequest& request, std::thread& thread) {
  if (flags.busy->exchange(true)) {
    core::log_warn(T, texts::kExportRefused);
    return;
  }
  if (thread.joinable()) thread.join();  // the previous job has published its end already
  // Exporting over a file the project reads would replace that media with the export itself.
  if (is_project_media_file(engine.project(), request.destination)) {
    const std::string shown = path_text(request.destination);
    core::log_warn(T, texts::kExportOverMediaLog, {{"path", shown}});
    flags.busy->store(false);
    publish_export_state(ctx, final_state(core::fill(texts::kExportOverMedia, {shown}), false));
    return;
  }
  flags.cancel->reset();
  ExportJob job{engine.project(), request.destination, export_settings_for(engine.project(), request), ctx, flags,
                runner};
  publish_export_state(ctx, ExportState{{}, 0, 0, true, false, false});
  try {
    thread = core::spawn_named(std::string(texts::kExportThreadName), [job = std::move(job)]() mutable { job.run(); });
  } catch (const std::system_error& e) {
    core::log_error(T, core::fill(texts::kExportSpawnFailed, {e.what()}));
    flags.busy->store(false);
    publish_export_state(ctx, final_state(core::fill(texts::kExportFailedToStart, {e.what()}), false));
  }
}

void stop_export(const ExportFlags& flags, std::thread& thread) {
  if (!thread.joinable()) return;
  flags.cancel->cancel();
  thread.join();
}

void preview_cancel_export(const ExportFlags& flags) {
  core::log_info(T, texts::kExportCancelRequested);
  flags.cancel->cancel();
}

}  // namespace velmora::worker
