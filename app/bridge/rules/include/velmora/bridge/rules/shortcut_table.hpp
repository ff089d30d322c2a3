#pragma once
// The editor's keyboard shortcuts as one table of (scope, key, modifiers) -> action, without Qt.
// The main window's key handler gets every key press that no focused element took; the bridge
// turns the platform's key code into a ShortcutKey, reads which screens and dialogs are up into a
// ShellState and runs the action route_shortcut returns.
//
// The scope is the first entry of this list whose condition holds, except that the first
// settings entry only claims its own key (Escape) and lets every other key go on down the list:
//
//   settings dialog     Escape: close it (once its settings are saved)
//   error dialog        Escape, Return: clear the message          everything else swallowed
//   remove-media        Escape: close                              everything else swallowed
//   relink dialog       Escape, Return: close                      everything else swallowed
//   export (idle)       Escape: reset the dialog and close         everything else swallowed
//   export (running)    nothing: Escape does not close a running export
//   canvas dialog       Escape: close                              everything else swallowed
//   settings dialog     (still open) everything swallowed
//   launch screen       command+N, command+O                       everything else swallowed
//   editor              the editor's table                         other keys rejected
//
// So under any open dialog, settings included, only the dialog's own keys act: Space never plays
// and Delete never deletes behind a dialog. Keys match by key code, so Shift and the layout's
// letter case do not change a letter; "command" is Control or Meta, either or both.

#include <cstdint>
#include <string_view>

namespace velmora::bridge::rules {

enum class ShortcutKey : std::uint8_t {
  Other,
  B, C, D, I, J, K, L, M, N, O, S, V, X, Z,
  Escape, Return, Delete, Backspace, Space, Left, Right, Up, Down, Home, End,
  Plus, Equal, Minus, Underscore,
};

struct KeyPress {
  ShortcutKey key = ShortcutKey::Other;
  bool command = false;  // Control or Meta held
  bool shift = false;
  bool alt = false;
};

// What is on screen when the key arrives.
struct ShellState {
  bool settings_open = false;
  bool launch_visible = false;
  bool error_open = false;  // the error dialog: a project message is shown
  bool remove_media_open = false;
  bool relink_open = false;
  bool export_open = false;
  bool export_running = false;
  bool canvas_open = false;
};

enum class ShortcutScope : std::uint8_t {
  SettingsEscape,
  ErrorDialog,
  RemoveMediaDialog,
  RelinkDialog,
  ExportDialog,
  ExportRunning,
  CanvasDialog,
  SettingsDialog,
  LaunchScreen,
  Editor,
};

enum class ShortcutAction : std::uint8_t {
  None,  // swallowed or rejected without effect
  CloseSettings,
  ClearError,
  CloseRemoveMedia,
  CloseRelink,
  CloseExport,
  CloseCanvas,
  NewProject,
  OpenProjectFile,
  SaveProject,
  ZoomToFit,
  ZoomIn,
  ZoomOut,
  ClearInOut,
  MarkIn,
  MarkOut,
  DeleteSelection,
  ClearSelection,
  TogglePlay,
  ShuttleReverse,
  Pause,
  ShuttleForward,
  AddMarker,
  SeekToStart,
  SeekToEnd,
  NudgeOrStepBack,     // nudge the selected clip left; when that does not apply, one frame back
  NudgeOrStepForward,  // nudge it right; else one frame forward
  NudgeUp,
  NudgeDown,
  Split,
  Undo,
  Redo,
  Copy,
  Paste,
  Duplicate,
  ToggleLoop,
};

// Whether the key stops at the handler: always, never, or only when a nudge applied.
enum class Acceptance : std::uint8_t { Accept, Reject, IfApplied };

struct Shortcut {
  ShortcutAction action = ShortcutAction::None;
  Acceptance acceptance = Acceptance::Reject;
  int amount = 0;  // nudge distance in canvas pixels
  friend bool operator==(const Shortcut&, const Shortcut&) = default;
};

// The scope that answers `key` while `state` holds (the list above).
ShortcutScope shortcut_scope(const ShellState& state, const KeyPress& key) noexcept;

// The action for a key press in `state`.
Shortcut route_shortcut(const ShellState& state, const KeyPress& key) noexcept;

// For test messages and logs: "TogglePlay", "Editor".
std::string_view shortcut_action_name(ShortcutAction action) noexcept;
std::string_view shortcut_scope_name(ShortcutScope scope) noexcept;

}  // namespace velmora::bridge::rules
