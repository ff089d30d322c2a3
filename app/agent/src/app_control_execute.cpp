// Carrying an app-control command out on the UI thread, and the bounded wait for its answer on
// the agent thread.

#include <cmath>

#include "fmt.hpp"
#include "texts.hpp"
#include "velmora/agent/app_control.hpp"
#include "velmora/core/format.hpp"

namespace velmora::agent {

using core::Json;
using core::fill;

namespace {

bool rate_valid(const AppUiState& s) { return s.fps_num >= 1 && s.fps_den >= 1; }

std::int32_t seconds_to_ticks(double seconds, const AppUiState& s) {
  const double ticks = std::round(seconds * s.fps_num / s.fps_den);  // std::round: halves away from zero
  if (std::isnan(ticks) || ticks < 0) return 0;
  if (ticks >= 2147483647.0) return 2147483647;
  return static_cast<std::int32_t>(ticks);
}

double ticks_to_seconds(std::int64_t ticks, const AppUiState& s) {
  if (!rate_valid(s)) return 0.0;
  return static_cast<double>(ticks) * s.fps_den / s.fps_num;
}

Json selection_reply(const AppSelection& sel) {
  Json ids = Json::array();
  for (const auto& id : sel.clip_ids) ids.push_back(id);
  return Json{{"selected_track_id", sel.track_id}, {"selected_clip_id", sel.clip_id}, {"selected_clip_ids", std::move(ids)}};
}

std::optional<std::string> timeline_control_guard(const AppUiState& s) {
  if (s.launch_visible) return std::string(texts::kGuardLaunchScreen);
  const bool dialog = s.panels[static_cast<int>(PanelId::Settings)] || s.panels[static_cast<int>(PanelId::Export)] ||
                      s.panels[static_cast<int>(PanelId::Canvas)] || s.relink_dialog || s.confirm_delete_media_dialog;
  if (dialog || !s.session_error.empty()) return std::string(texts::kGuardDialog);
  return std::nullopt;
}

AppControlReply loop_range(AppControlSurface& ui, const app::LoopRange& cmd) {
  AppUiState s = ui.read();
  switch (cmd.action) {
    case LoopRangeAction::Set: {
      if (!rate_valid(s)) return core::err(std::string(texts::kLoopInvalidRate));
      const std::int64_t length = std::max<std::int64_t>(ui.measure_sequence(), 0);
      const std::int32_t in = seconds_to_ticks(cmd.start_seconds, s);
      const std::int32_t out = seconds_to_ticks(cmd.end_seconds, s);
      if (in >= out) return core::err(std::string(texts::kLoopCollapsed));
      if (out > length) {
        return core::err(fill(texts::kLoopPastEnd,
                              {core::fmt_fixed(cmd.end_seconds, 3), core::fmt_fixed(ticks_to_seconds(length, s), 3)}));
      }
      ui.set_loop(true, in, out);
      break;
    }
    case LoopRangeAction::Enable:
      if (s.in_mark < 0 || s.in_mark >= s.out_mark) {
        return core::err(std::string(texts::kLoopEnableWithoutRange));
      }
      ui.set_loop(true, s.in_mark, s.out_mark);
      break;
    case LoopRangeAction::Disable: ui.set_loop(false, s.in_mark, s.out_mark); break;
    case LoopRangeAction::Clear: ui.set_loop(false, -1, -1); break;
  }
  s = ui.read();
  return Json{{"action", app_value_name(cmd.action)},
              {"loop_enabled", s.loop_enabled},
              {"range_in_tick", s.in_mark},
              {"range_out_tick", s.out_mark}};
}

AppControlReply select_clip(AppControlSurface& ui, const app::SelectClip& cmd) {
  const AppUiState s = ui.read();
  if (cmd.action == ClipSelectAction::Clear) {
    ui.set_selection(AppSelection{});
    return selection_reply(ui.read().selection);
  }
  const AppTrackRow* track = nullptr;
  for (const AppTrackRow& t : s.tracks) {
    for (const std::string& c : t.clips) {
      if (track == nullptr && c == cmd.clip) track = &t;
    }
  }
  if (track == nullptr) return core::err(fill(texts::kUnknownClip, {cmd.clip}));
  if (track->locked) {
    return core::err(fill(texts::kClipLocked, {cmd.clip, track->id}));
  }
  const AppSelection next = cmd.action == ClipSelectAction::Select
                                ? ui.select_clip(track->id, cmd.clip, s.link_following)
                                : ui.toggle_clip(s.selection.clip_ids, track->id, cmd.clip, s.link_following);
  ui.set_selection(next);
  return selection_reply(ui.read().selection);
}

AppControlReply run(AppControlSurface& ui, const AppControlCommand& command) {
  const AppUiState s = ui.read();
  const bool guarded = std::holds_alternative<app::Playback>(command) || std::holds_alternative<app::Seek>(command) ||
                       std::holds_alternative<app::LoopRange>(command) ||
                       std::holds_alternative<app::TimelineZoom>(command) ||
                       std::holds_alternative<app::SelectClip>(command);
  if (guarded) {
    if (auto refusal = timeline_control_guard(s)) return core::err(std::move(*refusal));
  }
  if (const auto* p = std::get_if<app::Playback>(&command)) {
    switch (p->action) {
      case PlaybackAction::Play: if (!s.playing) ui.play(); break;
      case PlaybackAction::Pause: if (s.playing) ui.pause(); break;
      case PlaybackAction::Toggle: ui.toggle_play(); break;
      case PlaybackAction::Stop: ui.pause(); ui.seek_to_start(); break;
    }
    const AppUiState after = ui.read();
    return Json{{"action", app_value_name(p->action)}, {"playing", after.playing}, {"playhead_tick", after.playhead}};
  }
  if (const auto* seek = std::get_if<app::Seek>(&command)) {
    if (!rate_valid(s)) return core::err(std::string(texts::kSeekInvalidRate));
    std::int64_t tick = std::min<std::int64_t>(seconds_to_ticks(seek->seconds, s), ui.sequence_end());
    if (tick < 0) tick = 0;
    ui.set_playhead(static_cast<std::int32_t>(tick));
    const AppUiState after = ui.read();
    return Json{{"playhead_tick", after.playhead}, {"playhead_seconds", ticks_to_seconds(after.playhead, after)}};
  }
  if (const auto* loop = std::get_if<app::LoopRange>(&command)) return loop_range(ui, *loop);
  if (const auto* zoom = std::get_if<app::TimelineZoom>(&command)) {
    switch (zoom->action) {
      case ZoomAction::Set: ui.set_zoom(zoom->value); break;
      case ZoomAction::In: ui.zoom_in_step(); break;
      case ZoomAction::Out: ui.zoom_out_step(); break;
      case ZoomAction::Fit: ui.zoom_to_fit(); break;
    }
    return Json{{"action", app_value_name(zoom->action)}, {"zoom", static_cast<double>(ui.read().zoom)}};
  }
  if (const auto* sel = std::get_if<app::SelectClip>(&command)) return select_clip(ui, *sel);
  if (const auto* panel = std::get_if<app::Panel>(&command)) {
    const bool current = s.panels[static_cast<int>(panel->panel)];
    const bool visible = panel->action == PanelAction::Show ? true : panel->action == PanelAction::Hide ? false : !current;
    ui.set_panel(panel->panel, visible);
    return Json{{"panel", app_value_name(panel->panel)}, {"visible", visible}};
  }
  if (const auto* theme = std::get_if<app::Theme>(&command)) {
    ui.set_theme_index(static_cast<std::int32_t>(theme->theme));
    return Json{{"theme", app_value_name(theme->theme)}, {"status", "applied-and-saved"}};
  }
  if (const auto* window = std::get_if<app::Window>(&command)) {
    switch (window->action) {
      case WindowAction::Minimize: ui.window_minimize(); break;
      case WindowAction::Restore:
        ui.window_set_minimized(false);
        ui.set_panel(PanelId::Preview, false);
        ui.window_set_maximized(false);
        break;
      case WindowAction::Maximize: ui.window_set_maximized(true); break;
      case WindowAction::Fullscreen: ui.set_panel(PanelId::Preview, true); break;
      case WindowAction::ExitFullscreen: ui.set_panel(PanelId::Preview, false); break;
    }
    return Json{{"status", "requested"}, {"action", app_value_name(window->action)}};
  }
  if (const auto* move = std::get_if<app::WindowMove>(&command)) {
    ui.window_move(move->x, move->y);
    return Json{{"status", "requested"}, {"position", Json{{"x", move->x}, {"y", move->y}}}};
  }
  if (const auto* size = std::get_if<app::WindowResize>(&command)) {
    ui.window_resize(size->width, size->height);
    return Json{{"status", "requested"}, {"size", Json{{"width", size->width}, {"height", size->height}}}};
  }
  ui.close_request();
  return Json{{"status", "requested"}, {"action", "close"}};
}

}  // namespace

Json app_state_snapshot(AppControlSurface& surface) {
  const AppUiState s = surface.read();
  const std::int64_t length = std::max<std::int64_t>(surface.measure_sequence(), 0);
  const auto mark = [&s](std::int32_t m) { return m < 0 ? Json(nullptr) : Json(ticks_to_seconds(m, s)); };
  Json ids = Json::array();
  for (const auto& id : s.selection.clip_ids) ids.push_back(id);
  const auto panel = [&s](PanelId p) { return s.panels[static_cast<int>(p)]; };
  return Json{
      {"transport", Json{{"playing", s.playing},
                         {"playhead_tick", s.playhead},
                         {"playhead_seconds", ticks_to_seconds(s.playhead, s)},
                         {"speed_num", s.speed_num},
                         {"speed_den", s.speed_den},
                         {"loop_enabled", s.loop_enabled},
                         {"range_in_tick", s.in_mark},
                         {"range_out_tick", s.out_mark},
                         {"range_in_seconds", mark(s.in_mark)},
                         {"range_out_seconds", mark(s.out_mark)}}},
      {"timeline", Json{{"zoom", static_cast<double>(s.zoom)},
                        {"scroll_x", static_cast<double>(s.scroll_x)},
                        {"scroll_y", static_cast<double>(s.scroll_y)},
                        {"selected_track_id", s.selection.track_id},
                        {"selected_clip_id", s.selection.clip_id},
                        {"selected_clip_ids", std::move(ids)}}},
      {"sequence", Json{{"fps_num", s.fps_num},
                        {"fps_den", s.fps_den},
                        {"duration_ticks", length},
                        {"duration_seconds", ticks_to_seconds(length, s)}}},
      {"theme", s.theme_index == 0 ? "default" : s.theme_index == 1 ? "ember" : "dark-blue"},
      {"panels", Json{{"library", panel(PanelId::Library)},
                      {"inspector", panel(PanelId::Inspector)},
                      {"assistant", panel(PanelId::Assistant)},
                      {"timeline", panel(PanelId::Timeline)},
                      {"preview", panel(PanelId::Preview)},
                      {"library_width", static_cast<double>(s.library_width)},
                      {"inspector_width", static_cast<double>(s.inspector_width)},
                      {"assistant_width", static_cast<double>(s.assistant_width)},
                      {"timeline_height", static_cast<double>(s.timeline_height)}}},
      {"dialogs", Json{{"settings", panel(PanelId::Settings)},
                       {"export", panel(PanelId::Export)},
                       {"canvas", panel(PanelId::Canvas)},
                       {"relink", s.relink_dialog},
                       {"confirm_delete_media", s.confirm_delete_media_dialog}}},
      {"launch_visible", s.launch_visible},
      {"window", Json{{"position", Json{{"x", s.window_x}, {"y", s.window_y}}},
                      {"size", Json{{"width", s.window_width}, {"height", s.window_height}}},
                      {"minimized", s.window_minimized},
                      {"maximized", s.window_maximized},
                      {"fullscreen", s.window_fullscreen}}},
  };
}

AppControlReply app_control_execute(AppControlSurface& surface, const AppControlCommand& command) {
  if (std::holds_alternative<app::State>(command)) return app_state_snapshot(surface);
  auto result = run(surface, command);
  if (!result) return result;
  return Json{{"result", std::move(*result)}, {"state", app_state_snapshot(surface)}};
}

void run_app_control_closure(const AppControlUi& ui, const AppControlCommand& command,
                             const core::Sender<AppControlReply>& reply, const std::atomic<bool>& abandoned) {
  if (abandoned.load(std::memory_order_acquire)) return;
  std::shared_ptr<AppControlSurface> surface;
  if (std::this_thread::get_id() == ui.ui_thread) surface = ui.surface.lock();
  AppControlReply answer = surface ? app_control_execute(*surface, command)
                                   : AppControlReply(core::err(std::string(texts::kWindowClosed)));
  if (abandoned.load(std::memory_order_acquire)) return;
  (void)reply.try_send(std::move(answer));
}

AppControlReply wait_for_app_control_reply(core::Receiver<AppControlReply>& reply, const core::CancelToken& cancel,
                                           std::atomic<bool>& abandoned) {
  const auto start = std::chrono::steady_clock::now();
  const auto give_up = [&abandoned](std::string_view text) {
    abandoned.store(true, std::memory_order_release);
    return AppControlReply(core::err(std::string(text)));
  };
  while (true) {
    if (cancel.is_cancelled()) return give_up(texts::kWaitCancelled);
    const auto now = std::chrono::steady_clock::now();
    if (now - start >= kAppControlWait) {
      return give_up(texts::kWaitTimeout);
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(start + kAppControlWait - now);
    auto got = reply.recv_timeout(std::min(kAppControlSlice, left));
    if (!got) {
      if (got.error() == core::RecvError::Disconnected) {
        return give_up(texts::kWaitChannelClosed);
      }
      continue;
    }
    if (cancel.is_cancelled()) return give_up(texts::kWaitCancelled);
    return std::move(*got);
  }
}

}  // namespace velmora::agent
