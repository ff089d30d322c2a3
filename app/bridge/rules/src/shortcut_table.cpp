#include "velmora/bridge/rules/shortcut_table.hpp"

#include <array>
#include <cstddef>

namespace velmora::bridge::rules {

namespace {

// A modifier a row asks for: either state, held, or not held.
enum class Mod : std::uint8_t { Any, Held, Free };

constexpr bool matches(Mod m, bool held) noexcept {
  return m == Mod::Any || (m == Mod::Held) == held;
}

struct Row {
  ShortcutScope scope;
  ShortcutKey key;
  Mod command;
  Mod shift;
  Mod alt;
  ShortcutAction action;
  Acceptance acceptance = Acceptance::Accept;
  int amount = 0;
};

using K = ShortcutKey;
using A = ShortcutAction;
using S = ShortcutScope;
constexpr Mod any = Mod::Any;
constexpr Mod held = Mod::Held;
constexpr Mod free_ = Mod::Free;

// Rows are tried in order; the first match wins. Within a scope a row with a modifier condition
// comes before the row of the same key without one.
constexpr std::array kRows = std::to_array<Row>({
    {S::SettingsEscape, K::Escape, any, any, any, A::CloseSettings},

    {S::ErrorDialog, K::Escape, any, any, any, A::ClearError},
    {S::ErrorDialog, K::Return, any, any, any, A::ClearError},
    {S::RemoveMediaDialog, K::Escape, any, any, any, A::CloseRemoveMedia},
    {S::RelinkDialog, K::Escape, any, any, any, A::CloseRelink},
    {S::RelinkDialog, K::Return, any, any, any, A::CloseRelink},
    {S::ExportDialog, K::Escape, any, any, any, A::CloseExport},
    {S::CanvasDialog, K::Escape, any, any, any, A::CloseCanvas},

    {S::LaunchScreen, K::N, held, any, any, A::NewProject},
    {S::LaunchScreen, K::O, held, any, any, A::OpenProjectFile},

    // The editor without command (Shift and Alt may be held).
    {S::Editor, K::Z, free_, held, any, A::ZoomToFit},
    {S::Editor, K::X, free_, any, held, A::ClearInOut},
    {S::Editor, K::Delete, free_, any, any, A::DeleteSelection},
    {S::Editor, K::Backspace, free_, any, any, A::DeleteSelection},
    {S::Editor, K::Escape, free_, any, any, A::ClearSelection},
    {S::Editor, K::Space, free_, any, any, A::TogglePlay},
    {S::Editor, K::J, free_, any, any, A::ShuttleReverse},
    {S::Editor, K::K, free_, any, any, A::Pause},
    {S::Editor, K::L, free_, any, any, A::ShuttleForward},
    {S::Editor, K::I, free_, any, any, A::MarkIn},
    {S::Editor, K::O, free_, any, any, A::MarkOut},
    {S::Editor, K::M, free_, any, any, A::AddMarker},
    // Arrows nudge the selected clip on the canvas by 1 px (10 with Shift); left and right fall
    // back to a one-frame step, up and down are rejected when there was nothing to nudge.
    {S::Editor, K::Left, free_, held, any, A::NudgeOrStepBack, Acceptance::Accept, 10},
    {S::Editor, K::Left, free_, any, any, A::NudgeOrStepBack, Acceptance::Accept, 1},
    {S::Editor, K::Right, free_, held, any, A::NudgeOrStepForward, Acceptance::Accept, 10},
    {S::Editor, K::Right, free_, any, any, A::NudgeOrStepForward, Acceptance::Accept, 1},
    {S::Editor, K::Up, free_, held, any, A::NudgeUp, Acceptance::IfApplied, 10},
    {S::Editor, K::Up, free_, any, any, A::NudgeUp, Acceptance::IfApplied, 1},
    {S::Editor, K::Down, free_, held, any, A::NudgeDown, Acceptance::IfApplied, 10},
    {S::Editor, K::Down, free_, any, any, A::NudgeDown, Acceptance::IfApplied, 1},
    {S::Editor, K::Home, free_, any, any, A::SeekToStart},
    {S::Editor, K::End, free_, any, any, A::SeekToEnd},

    // The editor with command (Shift and Alt may be held).
    {S::Editor, K::S, held, any, any, A::SaveProject},
    {S::Editor, K::O, held, any, any, A::OpenProjectFile},
    {S::Editor, K::N, held, any, any, A::NewProject},
    {S::Editor, K::B, held, any, any, A::Split},
    {S::Editor, K::Z, held, held, any, A::Redo},
    {S::Editor, K::Z, held, any, any, A::Undo},
    {S::Editor, K::C, held, any, any, A::Copy},
    {S::Editor, K::V, held, any, any, A::Paste},
    {S::Editor, K::D, held, any, any, A::Duplicate},
    {S::Editor, K::L, held, any, any, A::ToggleLoop},
    {S::Editor, K::Plus, held, any, any, A::ZoomIn},
    {S::Editor, K::Equal, held, any, any, A::ZoomIn},
    {S::Editor, K::Minus, held, any, any, A::ZoomOut},
    {S::Editor, K::Underscore, held, any, any, A::ZoomOut},
});

constexpr std::array kActionNames = std::to_array<std::string_view>({
    "None", "CloseSettings", "ClearError", "CloseRemoveMedia", "CloseRelink", "CloseExport", "CloseCanvas",
    "NewProject", "OpenProjectFile", "SaveProject", "ZoomToFit", "ZoomIn", "ZoomOut", "ClearInOut", "MarkIn",
    "MarkOut", "DeleteSelection", "ClearSelection", "TogglePlay", "ShuttleReverse", "Pause", "ShuttleForward",
    "AddMarker", "SeekToStart", "SeekToEnd", "NudgeOrStepBack", "NudgeOrStepForward", "NudgeUp", "NudgeDown",
    "Split", "Undo", "Redo", "Copy", "Paste", "Duplicate", "ToggleLoop",
});
static_assert(kActionNames.size() == static_cast<std::size_t>(ShortcutAction::ToggleLoop) + 1);

constexpr std::array kScopeNames = std::to_array<std::string_view>({
    "SettingsEscape", "ErrorDialog", "RemoveMediaDialog", "RelinkDialog", "ExportDialog", "ExportRunning",
    "CanvasDialog", "SettingsDialog", "LaunchScreen", "Editor",
});
static_assert(kScopeNames.size() == static_cast<std::size_t>(ShortcutScope::Editor) + 1);

}  // namespace

ShortcutScope shortcut_scope(const ShellState& state, const KeyPress& key) noexcept {
  if (state.settings_open && key.key == ShortcutKey::Escape) return S::SettingsEscape;
  if (state.error_open) return S::ErrorDialog;
  if (state.remove_media_open) return S::RemoveMediaDialog;
  if (state.relink_open) return S::RelinkDialog;
  if (state.export_open) return state.export_running ? S::ExportRunning : S::ExportDialog;
  if (state.canvas_open) return S::CanvasDialog;
  if (state.settings_open) return S::SettingsDialog;
  if (state.launch_visible) return S::LaunchScreen;
  return S::Editor;
}

Shortcut route_shortcut(const ShellState& state, const KeyPress& key) noexcept {
  const ShortcutScope scope = shortcut_scope(state, key);
  for (const Row& row : kRows) {
    if (row.scope == scope && row.key == key.key && matches(row.command, key.command) &&
        matches(row.shift, key.shift) && matches(row.alt, key.alt)) {
      return Shortcut{row.action, row.acceptance, row.amount};
    }
  }
  // Only the editor lets an unknown key travel on; every other scope keeps it.
  return Shortcut{A::None, scope == S::Editor ? Acceptance::Reject : Acceptance::Accept, 0};
}

std::string_view shortcut_action_name(ShortcutAction action) noexcept {
  return kActionNames[static_cast<std::size_t>(action)];
}

std::string_view shortcut_scope_name(ShortcutScope scope) noexcept {
  return kScopeNames[static_cast<std::size_t>(scope)];
}

}  // namespace velmora::bridge::rules
