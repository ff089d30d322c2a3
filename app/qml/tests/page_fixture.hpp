#pragma once
// The globals page of the Quick tests in a real window, for the C++ UI tests (accessibility walk,
// screenshots). One record of UI globals per process, as in the program.

#include <QCoreApplication>
#include <QQuickView>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

#include "velmora/bridge/ui_globals.hpp"
#include "velmora/bridge/ui_runtime.hpp"

namespace velmora::ui_testing {

inline std::unique_ptr<bridge::UiRuntime>& shared_runtime_slot() {
  static std::unique_ptr<bridge::UiRuntime> runtime;
  return runtime;
}

// The engine ends while the application still runs (a post routine of the application): the
// engine's image loading thread cannot be stopped once the application is gone, and a page with
// an image would hang the test at exit.
inline bridge::UiRuntime& shared_runtime() {
  static bridge::UiGlobals globals;
  std::unique_ptr<bridge::UiRuntime>& slot = shared_runtime_slot();
  if (!slot) {
    slot = std::make_unique<bridge::UiRuntime>(globals);
    qAddPostRoutine([] { shared_runtime_slot().reset(); });
  }
  return *slot;
}

// Shows GlobalsPage.qml at its own size and waits until the window is exposed.
inline std::unique_ptr<QQuickView> show_globals_page() {
  bridge::UiRuntime& runtime = shared_runtime();
  auto view = std::make_unique<QQuickView>(&runtime.engine(), nullptr);
  view->setResizeMode(QQuickView::SizeViewToRootObject);
  view->setSource(QUrl::fromLocalFile(QStringLiteral(VELMORA_QML_TEST_DIR "/GlobalsPage.qml")));
  EXPECT_EQ(view->status(), QQuickView::Ready) << view->errors().value(0).toString().toStdString();
  view->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  return view;
}

}  // namespace velmora::ui_testing
