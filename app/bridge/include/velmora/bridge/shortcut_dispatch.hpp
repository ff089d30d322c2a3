#pragma once
// The main window's key handler: a key press that no focused element took, looked up in the
// shortcut table (rules/shortcut_table.hpp) against what the globals say is on screen, and the
// action run. Returns whether the key is accepted (stops at the handler).

#include <QString>

#include "velmora/bridge/rules/shortcut_table.hpp"

namespace velmora::bridge {

class UiGlobals;

// Qt's key code (Qt::Key) as a key of the table; letters by code, whatever the letter case.
rules::ShortcutKey shortcut_key(int qt_key) noexcept;

// What is on screen, read from the globals.
rules::ShellState shell_state(UiGlobals& globals);

bool dispatch_shortcut(UiGlobals& globals, int qt_key, Qt::KeyboardModifiers modifiers);

// Moves the selected clip by (dx, dy) canvas pixels at the playhead as one transform edit;
// false when nothing is selected or the clip cannot be moved on the canvas.
bool nudge_selection(UiGlobals& globals, double dx, double dy);

}  // namespace velmora::bridge
