#include "velmora/bridge/ui_runtime.hpp"

#include <QGuiApplication>
#include <QQmlComponent>

#include "velmora/bridge/ui_globals.hpp"

namespace velmora::bridge {
namespace {

constexpr const char* kModuleImportPath = "qrc:/qt/qml";
constexpr const char* kModuleFolder = "qrc:/qt/qml/Velmora/Ui/";

void register_once(UiGlobals& globals) {
  static UiGlobals* registered = nullptr;
  // Registration is process-wide; a second record would leave QML bound to the first one.
  if (registered == &globals) return;
  if (registered != nullptr) qFatal("the UI globals are registered once per process");
  registered = &globals;
  register_qml_singletons(globals);
}

}  // namespace

void prepare_ui_platform() {
  // The environment variable, not QQuickStyle: the bridge stays free of Qt Quick.
  if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE")) qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

QUrl ui_file_url(const QString& file) { return QUrl(QString::fromLatin1(kModuleFolder) + file); }

void prepare_engine(QQmlEngine& engine) { engine.addImportPath(QString::fromLatin1(kModuleImportPath)); }

UiRuntime::UiRuntime(UiGlobals& globals) : globals_(globals) {
  register_once(globals_);
  prepare_engine(engine_);
}

core::Result<QObject*, QString> UiRuntime::load(const QUrl& url) {
  QQmlComponent component(&engine_, url);
  QObject* root = component.create();
  if (root == nullptr) return core::err(component.errorString());
  root->setParent(&engine_);
  return root;
}

}  // namespace velmora::bridge
