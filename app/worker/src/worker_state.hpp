#pragma once
// Everything the preview worker thread owns, lent by reference to the dispatcher and handlers.
// Nothing here is shared with another thread except the export flags.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

#include "clipboard.hpp"
#include "frame_cache.hpp"
#include "frame_fit.hpp"
#include "velmora/engine/engine.hpp"
#include "velmora/worker/preview_ui.hpp"
#include "velmora/worker/worker.hpp"

namespace velmora::worker {

using Clock = std::chrono::steady_clock;

struct WorkerState {
  explicit WorkerState(engine::Engine e) : engine(std::move(e)) {}

  engine::Engine engine;
  PublishContext ctx;
  std::shared_ptr<engine::MediaProbe> probe;  // folder relinks probe before they change anything
  ExportFlags export_flags;
  ExportRunner export_runner;
  std::thread export_thread;

  std::optional<ClipboardBlock> clipboard;
  bool magnet = true;
  bool linkage = true;
  FrameFit fit;
  FrameCache cache;
  bool sprite_mode = false;

  std::int64_t last_tick = 0;
  std::optional<Clock::time_point> catch_up_deadline;
  std::optional<Clock::time_point> autosave_deadline;

  // What the preview last showed. The picture is stale once the engine's revision moved (any
  // change of the project, its undo and redo, a replaced project, a rolled-back group), the
  // renderer's media changed (a proxy bound, a maintenance run), or a look or generated-content
  // preview was set or ended (also by an edit that was then refused). Transform overrides are
  // left out: their drains render (or, in sprite mode, deliberately do not).
  std::uint64_t media_epoch = 0;
  std::uint64_t shown_revision = 0;
  std::uint64_t shown_media_epoch = 0;
  std::optional<engine::LookOverride> shown_look;
  std::optional<engine::GeneratorOverride> shown_generator;

  // Ticks of commands and frame requests are counted at the open project's timeline rate.
  core::RationalTime at(std::int64_t tick) const { return core::RationalTime{tick, engine.project().timeline.frame_rate}; }
  bool preview_stale() const;
  void mark_shown();
};

// Renders the frame at `tick`, posts it and records what the preview now shows (also after a
// failed render, which is logged and not retried until the picture changes again).
void deliver_frame(WorkerState& s, std::int64_t tick, bool catch_up);

void preview_dispatch_command(WorkerState& s, PreviewCommand command);

}  // namespace velmora::worker
