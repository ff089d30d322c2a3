#include "velmora/bridge/rules/shortcut_table.hpp"

#include <gtest/gtest.h>

namespace velmora::bridge::rules {
namespace {

using K = ShortcutKey;
using A = ShortcutAction;
using S = ShortcutScope;

constexpr ShellState kEditor{};

ShellState with(bool ShellState::*flag, ShellState s = kEditor) {
  s.*flag = true;
  return s;
}

KeyPress key(K k, bool command = false, bool shift = false, bool alt = false) { return {k, command, shift, alt}; }

struct Case {
  const char* what;
  ShellState state;
  KeyPress press;
  A action;
  Acceptance acceptance;
  int amount = 0;
};

void check(const Case& c) {
  const Shortcut got = route_shortcut(c.state, c.press);
  EXPECT_EQ(shortcut_action_name(got.action), shortcut_action_name(c.action)) << c.what;
  EXPECT_EQ(static_cast<int>(got.acceptance), static_cast<int>(c.acceptance)) << c.what;
  EXPECT_EQ(got.amount, c.amount) << c.what;
}

constexpr Acceptance kAccept = Acceptance::Accept;
constexpr Acceptance kReject = Acceptance::Reject;

TEST(ShortcutTable, EditorWithoutCommand) {
  for (const Case& c : {
           Case{"Space plays", kEditor, key(K::Space), A::TogglePlay, kAccept},
           Case{"Shift does not change a letter", kEditor, key(K::J, false, true), A::ShuttleReverse, kAccept},
           Case{"Alt does not change a letter", kEditor, key(K::L, false, false, true), A::ShuttleForward, kAccept},
           Case{"K pauses", kEditor, key(K::K), A::Pause, kAccept},
           Case{"I marks in", kEditor, key(K::I), A::MarkIn, kAccept},
           Case{"O marks out", kEditor, key(K::O), A::MarkOut, kAccept},
           Case{"M adds a marker", kEditor, key(K::M), A::AddMarker, kAccept},
           Case{"Delete", kEditor, key(K::Delete), A::DeleteSelection, kAccept},
           Case{"Backspace deletes too", kEditor, key(K::Backspace), A::DeleteSelection, kAccept},
           Case{"Escape clears the selection", kEditor, key(K::Escape), A::ClearSelection, kAccept},
           Case{"Shift+Z fits", kEditor, key(K::Z, false, true), A::ZoomToFit, kAccept},
           Case{"Z alone is not a shortcut", kEditor, key(K::Z), A::None, kReject},
           Case{"Alt+X clears the marks", kEditor, key(K::X, false, false, true), A::ClearInOut, kAccept},
           Case{"X alone is not a shortcut", kEditor, key(K::X), A::None, kReject},
           Case{"Home", kEditor, key(K::Home), A::SeekToStart, kAccept},
           Case{"End", kEditor, key(K::End), A::SeekToEnd, kAccept},
           Case{"Left nudges 1 or steps", kEditor, key(K::Left), A::NudgeOrStepBack, kAccept, 1},
           Case{"Shift+Left nudges 10", kEditor, key(K::Left, false, true), A::NudgeOrStepBack, kAccept, 10},
           Case{"Right", kEditor, key(K::Right), A::NudgeOrStepForward, kAccept, 1},
           Case{"Up is kept only when it nudged", kEditor, key(K::Up), A::NudgeUp, Acceptance::IfApplied, 1},
           Case{"Shift+Down", kEditor, key(K::Down, false, true), A::NudgeDown, Acceptance::IfApplied, 10},
           Case{"a key of no shortcut travels on", kEditor, key(K::Other), A::None, kReject},
           Case{"S without command is not save", kEditor, key(K::S), A::None, kReject},
       }) {
    check(c);
  }
}

TEST(ShortcutTable, EditorWithCommand) {
  for (const Case& c : {
           Case{"Ctrl+S saves", kEditor, key(K::S, true), A::SaveProject, kAccept},
           Case{"Ctrl+Shift+S saves the same way", kEditor, key(K::S, true, true), A::SaveProject, kAccept},
           Case{"Ctrl+O", kEditor, key(K::O, true), A::OpenProjectFile, kAccept},
           Case{"Ctrl+N", kEditor, key(K::N, true), A::NewProject, kAccept},
           Case{"Ctrl+B splits", kEditor, key(K::B, true), A::Split, kAccept},
           Case{"Ctrl+Z undoes", kEditor, key(K::Z, true), A::Undo, kAccept},
           Case{"Ctrl+Shift+Z redoes", kEditor, key(K::Z, true, true), A::Redo, kAccept},
           Case{"Ctrl+C", kEditor, key(K::C, true), A::Copy, kAccept},
           Case{"Ctrl+V", kEditor, key(K::V, true), A::Paste, kAccept},
           Case{"Ctrl+D", kEditor, key(K::D, true), A::Duplicate, kAccept},
           Case{"Ctrl+L loops, not shuttles", kEditor, key(K::L, true), A::ToggleLoop, kAccept},
           Case{"Ctrl+= zooms in", kEditor, key(K::Equal, true), A::ZoomIn, kAccept},
           Case{"Ctrl++ zooms in", kEditor, key(K::Plus, true, true), A::ZoomIn, kAccept},
           Case{"Ctrl+- zooms out", kEditor, key(K::Minus, true), A::ZoomOut, kAccept},
           Case{"Ctrl+_ zooms out", kEditor, key(K::Underscore, true, true), A::ZoomOut, kAccept},
           Case{"Ctrl+Space is not play", kEditor, key(K::Space, true), A::None, kReject},
           Case{"Ctrl+Delete is not delete", kEditor, key(K::Delete, true), A::None, kReject},
       }) {
    check(c);
  }
}

TEST(ShortcutTable, LaunchScreenTakesEveryKeyAndActsOnNewAndOpen) {
  const ShellState launch = with(&ShellState::launch_visible);
  for (const Case& c : {
           Case{"Ctrl+N", launch, key(K::N, true), A::NewProject, kAccept},
           Case{"Ctrl+O", launch, key(K::O, true), A::OpenProjectFile, kAccept},
           Case{"Ctrl+S does nothing there", launch, key(K::S, true), A::None, kAccept},
           Case{"Space is swallowed", launch, key(K::Space), A::None, kAccept},
           Case{"Delete is swallowed", launch, key(K::Delete), A::None, kAccept},
           Case{"N without command", launch, key(K::N), A::None, kAccept},
       }) {
    check(c);
  }
}

TEST(ShortcutTable, DialogsKeepEveryKeyButTheirOwn) {
  const ShellState settings = with(&ShellState::settings_open);
  const ShellState error = with(&ShellState::error_open);
  const ShellState relink = with(&ShellState::relink_open);
  const ShellState remove = with(&ShellState::remove_media_open);
  const ShellState canvas = with(&ShellState::canvas_open);
  const ShellState exporting = with(&ShellState::export_running, with(&ShellState::export_open));
  const ShellState export_idle = with(&ShellState::export_open);
  for (const Case& c : {
           Case{"Escape with the settings dialog open", settings, key(K::Escape), A::CloseSettings, kAccept},
           Case{"Space with the settings dialog open", settings, key(K::Space), A::None, kAccept},
           Case{"Delete with the settings dialog open", settings, key(K::Delete), A::None, kAccept},
           Case{"Ctrl+Z with the settings dialog open", settings, key(K::Z, true), A::None, kAccept},
           Case{"Ctrl+N with settings over the launch screen",
                with(&ShellState::launch_visible, settings), key(K::N, true), A::None, kAccept},
           Case{"error: Escape", error, key(K::Escape), A::ClearError, kAccept},
           Case{"error: Return", error, key(K::Return), A::ClearError, kAccept},
           Case{"error: Space", error, key(K::Space), A::None, kAccept},
           Case{"error over the launch screen: Ctrl+N", with(&ShellState::launch_visible, error), key(K::N, true),
                A::None, kAccept},
           Case{"remove-media: Escape", remove, key(K::Escape), A::CloseRemoveMedia, kAccept},
           Case{"remove-media: Return is not its key", remove, key(K::Return), A::None, kAccept},
           Case{"remove-media: Delete", remove, key(K::Delete), A::None, kAccept},
           Case{"relink: Return", relink, key(K::Return), A::CloseRelink, kAccept},
           Case{"canvas: Escape", canvas, key(K::Escape), A::CloseCanvas, kAccept},
           Case{"canvas: Space", canvas, key(K::Space), A::None, kAccept},
           Case{"export idle: Escape", export_idle, key(K::Escape), A::CloseExport, kAccept},
           Case{"export running: Escape does not close", exporting, key(K::Escape), A::None, kAccept},
           Case{"export running: Space", exporting, key(K::Space), A::None, kAccept},
       }) {
    check(c);
  }
}

TEST(ShortcutTable, EscapeWithTwoDialogsOpenClosesOneAtATime) {
  // The error message and the relink dialog: the first Escape clears the message, the second
  // (now with only the relink dialog) closes it.
  ShellState both = with(&ShellState::relink_open, with(&ShellState::error_open));
  check({"first Escape", both, key(K::Escape), A::ClearError, kAccept});
  both.error_open = false;
  check({"second Escape", both, key(K::Escape), A::CloseRelink, kAccept});

  // Settings and canvas: Escape asks the settings dialog first; Return belongs to neither.
  const ShellState settings_canvas = with(&ShellState::canvas_open, with(&ShellState::settings_open));
  check({"settings and canvas: Escape", settings_canvas, key(K::Escape), A::CloseSettings, kAccept});
  check({"settings and canvas: Return", settings_canvas, key(K::Return), A::None, kAccept});

  // Settings and an error: Return still clears the error, Escape closes the settings.
  const ShellState settings_error = with(&ShellState::error_open, with(&ShellState::settings_open));
  check({"settings and error: Return", settings_error, key(K::Return), A::ClearError, kAccept});
  check({"settings and error: Escape", settings_error, key(K::Escape), A::CloseSettings, kAccept});
}

TEST(ShortcutTable, ScopeOrder) {
  struct ScopeCase {
    ShellState state;
    K key;
    S scope;
  };
  ShellState all{true, true, true, true, true, true, false, true};
  for (const ScopeCase& c : {
           ScopeCase{all, K::Escape, S::SettingsEscape},
           ScopeCase{all, K::Space, S::ErrorDialog},
           ScopeCase{with(&ShellState::relink_open, with(&ShellState::remove_media_open)), K::Space,
                     S::RemoveMediaDialog},
           ScopeCase{with(&ShellState::canvas_open, with(&ShellState::export_open)), K::Space, S::ExportDialog},
           ScopeCase{with(&ShellState::launch_visible, with(&ShellState::canvas_open)), K::Space, S::CanvasDialog},
           ScopeCase{with(&ShellState::launch_visible), K::Space, S::LaunchScreen},
           ScopeCase{kEditor, K::Space, S::Editor},
       }) {
    EXPECT_EQ(shortcut_scope_name(shortcut_scope(c.state, {c.key})), shortcut_scope_name(c.scope));
  }
}

}  // namespace
}  // namespace velmora::bridge::rules
