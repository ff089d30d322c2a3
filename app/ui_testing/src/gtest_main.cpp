// The main of the C++ UI tests: GoogleTest with a QGuiApplication, the compiled-in Velmora.Ui
// module and, unless the environment chose another platform (Xvfb tests use xcb), the offscreen
// platform, so the tests run on a machine without a display.
#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "velmora/bridge/ui_runtime.hpp"

Q_IMPORT_QML_PLUGIN(Velmora_UiPlugin)

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  velmora::bridge::prepare_ui_platform();
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
