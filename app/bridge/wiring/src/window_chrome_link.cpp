// The title bar's window requests.

#include "velmora/wiring/window_chrome_link.hpp"

#include <QScreen>
#include <QTimer>

namespace velmora::wiring {

namespace {

// How long the window system gets to honour a maximise before the window does it itself.
constexpr int kWindowManagerGraceMs = 150;

}  // namespace

WindowChromeLink::WindowChromeLink(bridge::UiGlobals& globals, QWindow& window)
    : globals_(globals), window_(&window), normal_geometry_(window.geometry()) {
  bridge::WindowChrome& chrome = globals_.window_chrome();
  connect(&chrome, &bridge::WindowChrome::minimize, this, [this] {
    if (window_) window_->showMinimized();
  });
  connect(&chrome, &bridge::WindowChrome::toggle_maximized, this,
          [this] { set_maximized(!globals_.window_chrome().maximized()); });
  connect(&chrome, &bridge::WindowChrome::set_window_maximized, this, [this](bool m) { set_maximized(m); });
  connect(&chrome, &bridge::WindowChrome::start_window_drag, this, [this] {
    if (window_) (void)window_->startSystemMove();  // refused without a window manager: nothing moves
  });
  connect(&globals_.app_shell_state(), &bridge::AppShellState::preview_maximized_changed, this,
          [this] { apply_fullscreen(globals_.app_shell_state().preview_maximized()); });
}

void WindowChromeLink::set_maximized(bool maximized) {
  globals_.window_chrome().set_maximized(maximized);
  if (!window_ || globals_.app_shell_state().preview_maximized()) return;
  QScreen* screen = window_->screen();
  if (maximized) {
    if (window_->windowStates() == Qt::WindowNoState) normal_geometry_ = window_->geometry();
    window_->showMaximized();
    QTimer::singleShot(kWindowManagerGraceMs, this, [this] { fall_back_if_ignored(); });
  } else {
    window_->showNormal();
    if (screen != nullptr && window_->geometry() == screen->availableGeometry() && normal_geometry_.isValid()) {
      window_->setGeometry(normal_geometry_);
    }
  }
}

void WindowChromeLink::fall_back_if_ignored() {
  if (!window_ || !globals_.window_chrome().maximized() || globals_.app_shell_state().preview_maximized()) return;
  QScreen* screen = window_->screen();
  if (screen != nullptr && window_->geometry() != screen->availableGeometry()) window_->setGeometry(screen->availableGeometry());
}

void WindowChromeLink::apply_fullscreen(bool fullscreen) {
  if (!window_) return;
  if (fullscreen) {
    window_->showFullScreen();
  } else if (globals_.window_chrome().maximized()) {
    set_maximized(true);
  } else {
    window_->showNormal();
    if (normal_geometry_.isValid()) window_->setGeometry(normal_geometry_);
  }
}

}  // namespace velmora::wiring
