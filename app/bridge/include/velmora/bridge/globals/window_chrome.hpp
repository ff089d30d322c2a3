#pragma once
// WindowChrome: custom title bar.

#include <QObject>
#include <QString>

#include "velmora/bridge/property_macros.hpp"

namespace velmora::bridge {

class UiGlobals;

class WindowChrome : public QObject {
  Q_OBJECT
  // the window is maximized; written by the maximize handlers
  VELMORA_PROPERTY(bool, maximized, false)

 public:
  explicit WindowChrome(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

 Q_SIGNALS:
  // minimize the window
  void minimize();
  // flip the maximized state
  void toggle_maximized();
  // maximize or restore the window (set_maximized is the setter of `maximized`)
  void set_window_maximized(bool maximized);
  // start a native window move
  void start_window_drag();
  // title bar close: quits on the launch screen, else saves and returns to the launch screen
  void close();

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
