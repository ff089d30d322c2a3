// The main of the Qt Quick Test suites of the UI (run with -input <folder of tst_*.qml>).
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include "velmora/bridge/ui_runtime.hpp"
#include "velmora/ui_testing/quick_test_setup.hpp"

Q_IMPORT_QML_PLUGIN(Velmora_UiPlugin)

namespace {

// The platform set-up has to precede the application object that quick_test_main creates.
const bool kPlatformPrepared = [] {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  velmora::bridge::prepare_ui_platform();
  return true;
}();

}  // namespace

QUICK_TEST_MAIN_WITH_SETUP(velmora_ui, velmora::ui_testing::QuickTestSetup)
