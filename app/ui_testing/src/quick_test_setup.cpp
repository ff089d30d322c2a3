#include "velmora/ui_testing/quick_test_setup.hpp"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QQmlEngine>

#include "velmora/bridge/ui_runtime.hpp"

namespace velmora::ui_testing {
namespace {

// A fresh record's value of every writable property of `object`.
void copy_writable_properties(const QObject& from, QObject& to) {
  const QMetaObject& mo = *from.metaObject();
  for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
    const QMetaProperty p = mo.property(i);
    if (p.isWritable()) p.write(&to, p.read(&from));
  }
}

void clear_models(bridge::UiGlobals& globals);

std::vector<SuiteSetup>& suite_setups() {
  static std::vector<SuiteSetup> setups;
  return setups;
}

}  // namespace

bool register_suite_setup(SuiteSetup setup) {
  suite_setups().push_back(setup);
  return true;
}

TestHarness::TestHarness(bridge::UiGlobals& globals)
    : globals_(globals), routers_(bridge::route_all_callbacks(globals, worker_)) {
  globals_.appearance_state().set_accent_source([this] { return accent_; });
  globals_.appearance_state().set_scheme_source([this] { return scheme_; });
  accent_ = QColor(Qt::transparent);
}

void TestHarness::reset_globals() {
  const bridge::UiGlobals fresh;
  for (std::size_t i = 0; i < globals_.entries().size(); ++i) {
    copy_writable_properties(*fresh.entries()[i].object, *globals_.entries()[i].object);
  }
  clear_models(globals_);
  set_accent_color(Qt::transparent);
  set_color_scheme(0);
  worker_.clear();
}

void TestHarness::set_accent_color(const QColor& accent) {
  accent_ = accent;
  globals_.appearance_state().refresh();
}

void TestHarness::set_color_scheme(int scheme) {
  scheme_ = scheme;
  globals_.appearance_state().refresh();
}

QStringList TestHarness::member_names(const QString& global) const {
  QStringList out;
  const QObject* object = globals_.find(global);
  if (object == nullptr) return out;
  const QMetaObject& mo = *object->metaObject();
  for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) out.append(QString::fromLatin1(mo.property(i).name()));
  for (int i = mo.methodOffset(); i < mo.methodCount(); ++i) {
    const QMetaMethod m = mo.method(i);
    const QString name = QString::fromLatin1(m.name());
    if (!name.endsWith(QLatin1String("_changed")) && m.access() == QMetaMethod::Public) out.append(name);
  }
  return out;
}

namespace {

void clear_models(bridge::UiGlobals& globals) {
  for (const bridge::UiGlobals::Entry& e : globals.entries()) {
    const QMetaObject& mo = *e.object->metaObject();
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
      auto* model = qobject_cast<bridge::RowListModel*>(mo.property(i).read(e.object).value<QObject*>());
      if (model != nullptr) model->clear();
    }
  }
}

}  // namespace

QuickTestSetup::QuickTestSetup() = default;
QuickTestSetup::~QuickTestSetup() = default;

void QuickTestSetup::applicationAvailable() {
  globals_ = std::make_unique<bridge::UiGlobals>();
  harness_ = std::make_unique<TestHarness>(*globals_);
  bridge::register_qml_singletons(*globals_);
  qmlRegisterSingletonInstance<TestHarness>("Velmora.Testing", 1, 0, "TestHarness", harness_.get());
  for (SuiteSetup setup : suite_setups()) setup(*harness_);
}

void QuickTestSetup::qmlEngineAvailable(QQmlEngine* engine) { bridge::prepare_engine(*engine); }

}  // namespace velmora::ui_testing
