#include "velmora/bridge/shortcut_dispatch.hpp"

#include <QVariantMap>
#include <array>
#include <utility>

#include "velmora/bridge/ui_globals.hpp"

namespace velmora::bridge {

namespace {

using rules::ShortcutAction;
using rules::ShortcutKey;

constexpr std::array kKeys = std::to_array<std::pair<int, ShortcutKey>>({
    {Qt::Key_B, ShortcutKey::B},          {Qt::Key_C, ShortcutKey::C},
    {Qt::Key_D, ShortcutKey::D},          {Qt::Key_I, ShortcutKey::I},
    {Qt::Key_J, ShortcutKey::J},          {Qt::Key_K, ShortcutKey::K},
    {Qt::Key_L, ShortcutKey::L},          {Qt::Key_M, ShortcutKey::M},
    {Qt::Key_N, ShortcutKey::N},          {Qt::Key_O, ShortcutKey::O},
    {Qt::Key_S, ShortcutKey::S},          {Qt::Key_V, ShortcutKey::V},
    {Qt::Key_X, ShortcutKey::X},          {Qt::Key_Z, ShortcutKey::Z},
    {Qt::Key_Escape, ShortcutKey::Escape}, {Qt::Key_Return, ShortcutKey::Return},
    {Qt::Key_Enter, ShortcutKey::Return},  {Qt::Key_Delete, ShortcutKey::Delete},
    {Qt::Key_Backspace, ShortcutKey::Backspace}, {Qt::Key_Space, ShortcutKey::Space},
    {Qt::Key_Left, ShortcutKey::Left},     {Qt::Key_Right, ShortcutKey::Right},
    {Qt::Key_Up, ShortcutKey::Up},         {Qt::Key_Down, ShortcutKey::Down},
    {Qt::Key_Home, ShortcutKey::Home},     {Qt::Key_End, ShortcutKey::End},
    {Qt::Key_Plus, ShortcutKey::Plus},     {Qt::Key_Equal, ShortcutKey::Equal},
    {Qt::Key_Minus, ShortcutKey::Minus},   {Qt::Key_Underscore, ShortcutKey::Underscore},
});

// Runs one action; false only for a nudge that did not apply.
bool run(UiGlobals& g, ShortcutAction action, int amount, bool shift) {
  TimelineActions& t = g.timeline_actions();
  AppShellState& shell = g.app_shell_state();
  switch (action) {
    case ShortcutAction::None: return true;
    case ShortcutAction::CloseSettings:
      // The dialog closes only once its settings are saved.
      if (g.cache_settings_state().save_settings()) shell.set_settings_dialog_open(false);
      return true;
    case ShortcutAction::ClearError: g.project_state().set_project_message(QString()); return true;
    case ShortcutAction::CloseRemoveMedia: shell.set_confirm_delete_media_open(false); return true;
    case ShortcutAction::CloseRelink: shell.set_relink_dialog_open(false); return true;
    case ShortcutAction::CloseExport:
      g.export_dialog_state().reset();
      shell.set_export_dialog_open(false);
      return true;
    case ShortcutAction::CloseCanvas: shell.set_canvas_dialog_open(false); return true;
    case ShortcutAction::NewProject: Q_EMIT g.project_state().new_project(); return true;
    case ShortcutAction::OpenProjectFile: Q_EMIT g.project_state().import_project_file(); return true;
    case ShortcutAction::SaveProject: Q_EMIT g.project_state().save_project(shift); return true;
    case ShortcutAction::ZoomToFit: t.zoom_to_fit(); return true;
    case ShortcutAction::ZoomIn: t.zoom_in_step(); return true;
    case ShortcutAction::ZoomOut: t.zoom_out_step(); return true;
    case ShortcutAction::ClearInOut: t.clear_in_out(); return true;
    case ShortcutAction::MarkIn: t.mark_in(); return true;
    case ShortcutAction::MarkOut: t.mark_out(); return true;
    case ShortcutAction::DeleteSelection: t.delete_selection(); return true;
    case ShortcutAction::ClearSelection: t.clear_selection(); return true;
    case ShortcutAction::TogglePlay: t.toggle_play(); return true;
    case ShortcutAction::ShuttleReverse: t.shuttle_reverse(); return true;
    case ShortcutAction::Pause: t.pause(); return true;
    case ShortcutAction::ShuttleForward: t.shuttle_forward(); return true;
    case ShortcutAction::AddMarker: t.add_marker_at_playhead(); return true;
    case ShortcutAction::SeekToStart: t.seek_to_start(); return true;
    case ShortcutAction::SeekToEnd: t.seek_to_end(); return true;
    case ShortcutAction::NudgeOrStepBack:
      if (!nudge_selection(g, -amount, 0)) t.step_playhead(-1);  // one frame per press, with Shift too
      return true;
    case ShortcutAction::NudgeOrStepForward:
      if (!nudge_selection(g, amount, 0)) t.step_playhead(1);
      return true;
    case ShortcutAction::NudgeUp: return nudge_selection(g, 0, -amount);
    case ShortcutAction::NudgeDown: return nudge_selection(g, 0, amount);
    case ShortcutAction::Split: t.split_at_playhead(); return true;
    case ShortcutAction::Undo: t.undo(); return true;
    case ShortcutAction::Redo: t.redo(); return true;
    case ShortcutAction::Copy: t.copy_selection(); return true;
    case ShortcutAction::Paste: t.paste_at_playhead(); return true;
    case ShortcutAction::Duplicate: t.duplicate_selection(); return true;
    case ShortcutAction::ToggleLoop: t.toggle_loop(); return true;
  }
  return true;
}

}  // namespace

rules::ShortcutKey shortcut_key(int qt_key) noexcept {
  for (const auto& [code, key] : kKeys) {
    if (code == qt_key) return key;
  }
  return ShortcutKey::Other;
}

rules::ShellState shell_state(UiGlobals& g) {
  const AppShellState& s = g.app_shell_state();
  rules::ShellState state;
  state.settings_open = s.settings_dialog_open();
  state.launch_visible = s.launch_visible();
  state.error_open = !g.project_state().project_message().isEmpty();
  state.remove_media_open = s.confirm_delete_media_open();
  state.relink_open = s.relink_dialog_open();
  state.export_open = s.export_dialog_open();
  state.export_running = g.export_dialog_state().export_running();
  state.canvas_open = s.canvas_dialog_open();
  return state;
}

bool dispatch_shortcut(UiGlobals& globals, int qt_key, Qt::KeyboardModifiers modifiers) {
  rules::KeyPress press;
  press.key = shortcut_key(qt_key);
  press.command = modifiers.testAnyFlags(Qt::ControlModifier | Qt::MetaModifier);
  press.shift = modifiers.testFlag(Qt::ShiftModifier);
  press.alt = modifiers.testFlag(Qt::AltModifier);
  const rules::Shortcut shortcut = rules::route_shortcut(shell_state(globals), press);
  const bool applied = run(globals, shortcut.action, shortcut.amount, press.shift);
  switch (shortcut.acceptance) {
    case rules::Acceptance::Accept: return true;
    case rules::Acceptance::Reject: return false;
    case rules::Acceptance::IfApplied: return applied;
  }
  return false;
}

bool nudge_selection(UiGlobals& g, double dx, double dy) {
  const QString clip = g.timeline_state().selected_clip_id();
  if (clip.isEmpty()) return false;
  const int playhead = g.timeline_state().playhead();
  const TransformDragResult r = g.transform_geometry().nudge_clip(g.project_state().timeline(), clip, playhead, dx, dy);
  if (!r.valid) return false;
  // The seven transform values, named as the transform record names them.
  const QVariantMap transform{{QStringLiteral("anchor_x"), r.anchor_x},     {QStringLiteral("anchor_y"), r.anchor_y},
                              {QStringLiteral("opacity"), r.opacity},       {QStringLiteral("position_x"), r.position_x},
                              {QStringLiteral("position_y"), r.position_y}, {QStringLiteral("rotation"), r.rotation},
                              {QStringLiteral("scale"), r.scale}};
  Q_EMIT g.project_state().set_transform(clip, playhead, transform);
  return true;
}

}  // namespace velmora::bridge
