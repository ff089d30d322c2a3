// The program's entry: logging, the window, the start-up order, the event loop, the shut-down
// order. Start-up failures end the program with "Error: <message>" and status 1.

#include <QGuiApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <string>

#include "display_check.hpp"
#include "termination.hpp"
#include "velmora/bridge/rules/palette_table.hpp"
#include "velmora/bridge/ui_globals.hpp"
#include "velmora/bridge/ui_runtime.hpp"
#include "velmora/core/log.hpp"
#include "velmora/wiring/program.hpp"

Q_IMPORT_QML_PLUGIN(Velmora_UiPlugin)

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "Error: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  velmora::core::log_install();
  if (auto missing = velmora::app::missing_display()) return fail(*missing);

  velmora::bridge::prepare_ui_platform();
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("Velmora"));
  QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/qt/qml/Velmora/Ui/images/logo.png")));
  // The window's default text: the theme's body style (the same in every theme).
  const auto body = velmora::bridge::rules::palette_text_style(velmora::bridge::rules::PaletteTextStyle::text_13_regular);
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPixelSize(static_cast<int>(body.size));
  font.setWeight(static_cast<QFont::Weight>(body.weight));
  QGuiApplication::setFont(font);

  velmora::bridge::UiGlobals globals;
  velmora::bridge::UiRuntime runtime(globals);
  auto root = runtime.load(velmora::bridge::ui_file_url(QStringLiteral("Main.qml")));
  if (!root) return fail(root.error().toStdString());
  auto* window = qobject_cast<QQuickWindow*>(*root);
  if (window == nullptr) return fail("the main window could not be created");

  velmora::wiring::Program program(globals, runtime.engine(), *window);
  if (auto started = program.start(); !started) return fail(started.error());
  velmora::app::quit_on_termination_signals(app);
  window->show();
  const int status = QGuiApplication::exec();
  program.stop();
  return status;
}
