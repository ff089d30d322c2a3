#pragma once
// The globals page of the Quick tests in a real window, for the C++ UI tests (accessibility walk,
// screenshots). One record of UI globals per process, as in the program.

#include <QQuickView>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

#include "velmora/bridge/ui_globals.hpp"
#include "velmora/bridge/ui_runtime.hpp"

namespace velmora::ui_testing {

inline bridge::UiRuntime& shared_runtime() {
  static bridge::UiGlobals globals;
  static bridge::UiRuntime runtime(globals);
  return runtime;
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
