#pragma once
// The Qt application and QML engine set-up that the program and the UI tests share:
//
//   velmora::bridge::prepare_ui_platform();          // before the application object
//   QGuiApplication app(argc, argv);
//   velmora::bridge::UiGlobals globals;               // the UI's state, before QML loads
//   velmora::bridge::UiRuntime runtime(globals);
//   runtime.load(velmora::bridge::ui_file_url("Main.qml"));
//
// Qt 6.4 has no loadFromModule: QML files compiled into the program are loaded by their resource
// URL (ui_file_url).

#include <QQmlApplicationEngine>
#include <QString>
#include <QUrl>

#include "velmora/core/result.hpp"

namespace velmora::bridge {

class UiGlobals;

// Process-wide settings that must precede the application object: the Basic style for Qt Quick
// Controls (no platform style plugin to look for, unless QT_QUICK_CONTROLS_STYLE says otherwise)
// and the high-DPI rounding policy.
void prepare_ui_platform();

// qrc URL of a file of the Velmora.Ui module, for example "ThemedText.qml".
QUrl ui_file_url(const QString& file);

// Readies an engine for the Velmora.Ui module (its import path). Quick Test engines go through it.
void prepare_engine(QQmlEngine& engine);

class UiRuntime {
 public:
  // Registers the globals as QML singletons (once per process) and builds the engine.
  explicit UiRuntime(UiGlobals& globals);

  QQmlApplicationEngine& engine() { return engine_; }
  UiGlobals& globals() { return globals_; }

  // Loads a top-level QML file and returns its root object, or the engine's errors as one text.
  core::Result<QObject*, QString> load(const QUrl& url);

 private:
  UiGlobals& globals_;
  QQmlApplicationEngine engine_;
};

}  // namespace velmora::bridge
