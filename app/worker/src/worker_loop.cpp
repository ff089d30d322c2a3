// The preview worker's thread body: start-up, then the receive loop with its two coalescing
// drains (frame requests, live previews), the re-render once the queue is empty after anything
// changed the picture, the delayed catch-up-off render and the debounced autosave.

#include "command_queue.hpp"
#include "dispatch_arms.hpp"
#include "export_job.hpp"
#include "velmora/core/format.hpp"
#include "handlers_overrides.hpp"
#include "handlers_project.hpp"
#include "handlers_timeline.hpp"
#include "preview_render.hpp"
#include "publish.hpp"
#include "texts_worker.hpp"
#include "velmora/core/log.hpp"
#include "velmora/core/time.hpp"
#include "worker_state.hpp"

namespace velmora::worker {

namespace {

constexpr auto kAutosaveDelay = std::chrono::milliseconds(300);
constexpr auto kCatchUpDelay = std::chrono::milliseconds(250);
constexpr std::int64_t kMaxPrefetchStep = 8;

bool is_live_preview(const PreviewCommand& c) {
  return std::holds_alternative<cmd::PreviewGeneratorDrag>(c.value) || std::holds_alternative<cmd::LookOverride>(c.value) ||
         std::holds_alternative<cmd::TransformOverride>(c.value) || std::holds_alternative<cmd::GeneratorOverride>(c.value);
}

std::int64_t live_tick(const PreviewCommand& c) {
  return std::visit(
      [](const auto& v) -> std::int64_t {
        if constexpr (requires { v.tick; }) {
          return v.tick;
        } else {
          return 0;
        }
      },
      c.value);
}

// Applies a live preview without rendering.
void apply_live(WorkerState& s, const PreviewCommand& c) {
  if (const auto* t = std::get_if<cmd::TransformOverride>(&c.value)) {
    preview_apply_transform_override(s.engine, t->clip, t->transform);
  } else if (const auto* l = std::get_if<cmd::LookOverride>(&c.value)) {
    preview_apply_look_override(s.engine, *l);
  } else if (const auto* g = std::get_if<cmd::GeneratorOverride>(&c.value)) {
    preview_apply_generator_override(s.engine, g->clip, g->generator);
  } else if (const auto* d = std::get_if<cmd::PreviewGeneratorDrag>(&c.value)) {
    if (auto content = generator_drag_content(s.engine.project(), d->clip, d->width, d->height)) {
      preview_apply_generator_override(s.engine, d->clip, *content);
    }
  }
}

class Loop {
 public:
  Loop(WorkerState& s, CommandQueue& q) : s_(s), q_(q) {}

  void run() {
    for (;;) {
      if (s_.preview_stale() && q_.empty()) {
        deliver_frame(s_, s_.last_tick, false);
        s_.catch_up_deadline.reset();
      }
      const bool catch_up_first =
          s_.catch_up_deadline && (!s_.autosave_deadline || *s_.catch_up_deadline <= *s_.autosave_deadline);
      const auto deadline = catch_up_first ? s_.catch_up_deadline : s_.autosave_deadline;
      auto command = q_.take(deadline);
      if (!command) {
        if (q_.disconnected()) return;
        if (catch_up_first) {
          s_.catch_up_deadline.reset();
          deliver_frame(s_, s_.last_tick, false);
        } else {
          s_.autosave_deadline.reset();
          (void)save_project(s_.engine, std::nullopt, s_.ctx, true);
        }
        continue;
      }
      handle(std::move(*command));
    }
  }

 private:
  void handle(PreviewCommand command) {
    const std::size_t index = command.index();
    if (auto* frame = std::get_if<cmd::RenderFrame>(&command.value)) {
      frame_drain(frame->tick);
      return;  // frame requests change nothing: no autosave check
    }
    if (is_live_preview(command)) {
      live_drain(std::move(command));
    } else if (auto* size = std::get_if<cmd::SetViewportSize>(&command.value)) {
      if (set_preview_viewport_size(s_.fit, size->width, size->height)) {
        deliver_frame(s_, s_.last_tick, false);
        s_.catch_up_deadline.reset();
      }
    } else if (auto* begin = std::get_if<cmd::BeginTransformGesture>(&command.value)) {
      arm_begin_gesture(s_, *begin);
    } else if (std::holds_alternative<cmd::EndTransformGesture>(command.value)) {
      arm_end_gesture(s_);
    } else {
      preview_dispatch_command(s_, std::move(command));
    }
    if (index != kCommandIndex<cmd::FrameCacheStats> && index != kCommandIndex<cmd::ClearFrameCache> &&
        index != kCommandIndex<cmd::ProjectMaintenance>) {
      autosave_check();
    }
  }

  void autosave_check() {
    if (s_.engine.revision() != s_.engine.saved_revision()) {
      s_.autosave_deadline = Clock::now() + kAutosaveDelay;
    } else {
      s_.autosave_deadline.reset();
    }
  }

  void frame_drain(std::int64_t tick) {
    std::int64_t newest = tick;
    std::uint64_t extra = 0;
    while (auto next = q_.try_take()) {
      if (auto* f = std::get_if<cmd::RenderFrame>(&next->value)) {
        newest = f->tick;
        ++extra;
      } else if (auto* t = std::get_if<cmd::TransformOverride>(&next->value)) {
        preview_apply_transform_override(s_.engine, t->clip, t->transform);
      } else {
        preview_dispatch_command(s_, std::move(*next));
      }
    }
    const bool behind = extra > 0 || !q_.empty();
    deliver_frame(s_, newest, behind);
    if (behind) {
      s_.catch_up_deadline = Clock::now() + kCatchUpDelay;
      s_.last_tick = newest;
      return;
    }
    const std::int64_t step = newest - s_.last_tick;
    s_.last_tick = newest;
    s_.catch_up_deadline.reset();
    if (step >= 1 && step <= kMaxPrefetchStep && q_.empty() && !engine_has_live_override(s_.engine)) {
      (void)render_preview_frame(s_.engine, s_.at(newest + step), s_.fit, s_.cache, false);
    }
  }

  void live_drain(PreviewCommand first) {
    const std::size_t kind = first.index();
    PreviewCommand pending = std::move(first);
    s_.last_tick = live_tick(pending);
    bool apply_needed = true;
    while (auto next = q_.try_take()) {
      if (auto* f = std::get_if<cmd::RenderFrame>(&next->value)) {
        s_.last_tick = f->tick;
      } else if (next->index() == kind) {
        s_.last_tick = live_tick(*next);
        pending = std::move(*next);
        apply_needed = true;
      } else {
        if (apply_needed) apply_live(s_, pending);
        apply_needed = false;
        preview_dispatch_command(s_, std::move(*next));
      }
    }
    if (apply_needed) apply_live(s_, pending);
    if (kind == kCommandIndex<cmd::LookOverride>) {
      deliver_frame(s_, s_.last_tick, false);
    } else if (kind != kCommandIndex<cmd::TransformOverride> || !s_.sprite_mode) {
      // While the UI shows a transform drag as sprites, the override only keeps the engine in step.
      deliver_frame(s_, s_.last_tick, false);
      s_.catch_up_deadline.reset();
    }
  }

  WorkerState& s_;
  CommandQueue& q_;
};

// A bound project with unsaved changes (a pending or failed autosave) is saved before the
// worker ends, so closing never loses the last edits.
std::optional<SaveResult> closing_save(WorkerState& s) {
  if (!s.engine.is_dirty() || !s.engine.bound_path()) return std::nullopt;
  SaveResult saved = save_project(s.engine, std::nullopt, s.ctx, false);
  if (saved) core::log_info(texts::kTargetLoop, texts::kClosingSave, {{"path", saved.value().string()}});
  return saved;
}

}  // namespace

std::optional<SaveResult> preview_worker_loop(CommandReceiver commands, core::Sender<StartupReport> ready,
                                              PreviewWorkerConfig config) {
  std::shared_ptr<engine::MediaProbe> probe = config.services.probe;
  auto built = engine::engine_new_untitled(config.history_limit, std::move(config.services));
  if (!built) {
    core::log_error(texts::kTargetLoop, core::fill(texts::kWorkerExited, {built.error().display()}));
    return std::nullopt;
  }
  WorkerState s(std::move(built).value());
  s.ctx = std::move(config.context);
  s.probe = std::move(probe);
  s.export_flags = std::move(config.export_flags);
  s.export_runner = config.export_runner ? std::move(config.export_runner) : gpu_export_runner();

  const models::Timeline& timeline = s.engine.project().timeline;
  const StartupReport report{models::timeline_duration(timeline).value, timeline.frame_rate};
  core::log_debug(texts::kTargetLoop, texts::kWorkerReady,
                  {{"duration_ticks", report.duration_ticks}, {"tl_rate", core::debug_string(report.rate)}});
  if (!ready.send(report)) {
    core::log_error(texts::kTargetLoop, core::fill(texts::kWorkerExited, {texts::kDisconnected}));
    return std::nullopt;
  }
  publish_project_projection(s.engine, s.ctx);
  s.mark_shown();

  CommandQueue queue(std::move(commands));
  Loop(s, queue).run();
  stop_export(s.export_flags, s.export_thread);
  return closing_save(s);
}

}  // namespace velmora::worker
