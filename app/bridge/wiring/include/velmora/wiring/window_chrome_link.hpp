#pragma once
// The window's own title bar reaching the window: WindowChrome's callbacks minimise, maximise or
// restore and move the window, and AppShellState.preview_maximized puts it in full screen. The
// window has no system frame (the launch screen and the editor draw their own title bars), so
// the window system only sees the requests made here.
//
// Maximising asks the window system first; where no window manager honours it (a bare X server),
// the window takes its screen's available area itself, and restoring gives back the size it had.
// WindowChrome.maximized always says what was asked last.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWindow>

#include "velmora/bridge/ui_globals.hpp"

namespace velmora::wiring {

class WindowChromeLink final : public QObject {
 public:
  WindowChromeLink(bridge::UiGlobals& globals, QWindow& window);

  void set_maximized(bool maximized);

 private:
  void apply_fullscreen(bool fullscreen);
  void fall_back_if_ignored();

  bridge::UiGlobals& globals_;
  QPointer<QWindow> window_;
  QRect normal_geometry_;
};

}  // namespace velmora::wiring
