#include "velmora/bridge/callback_router.hpp"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QSet>
#include <memory>

#include "velmora/bridge/ui_globals.hpp"

namespace velmora::bridge {
namespace {

QSet<int> notify_signals(const QMetaObject& mo) {
  QSet<int> out;
  for (int i = 0; i < mo.propertyCount(); ++i) {
    const QMetaProperty p = mo.property(i);
    if (p.hasNotifySignal()) out.insert(p.notifySignalIndex());
  }
  return out;
}

}  // namespace

CallbackRouter::CallbackRouter(QObject& global, CallbackPort& port) : global_(global), port_(port) {
  const QMetaObject& mo = *global_.metaObject();
  const QSet<int> notifies = notify_signals(mo);
  const int first_slot = QObject::staticMetaObject.methodCount();
  for (int i = QObject::staticMetaObject.methodCount(); i < mo.methodCount(); ++i) {
    if (mo.method(i).methodType() != QMetaMethod::Signal || notifies.contains(i)) continue;
    const auto k = static_cast<int>(signal_indices_.size());
    if (QMetaObject::connect(&global_, i, this, first_slot + k, Qt::DirectConnection)) signal_indices_.push_back(i);
  }
}

QStringList CallbackRouter::callbacks() const {
  QStringList out;
  for (int i : signal_indices_) out.append(QString::fromLatin1(global_.metaObject()->method(i).name()));
  return out;
}

int CallbackRouter::qt_metacall(QMetaObject::Call call, int id, void** args) {
  id = QObject::qt_metacall(call, id, args);
  if (id < 0 || call != QMetaObject::InvokeMetaMethod) return id;
  if (id < static_cast<int>(signal_indices_.size())) {
    const QMetaMethod method = global_.metaObject()->method(signal_indices_[static_cast<std::size_t>(id)]);
    UiCall c{global_.objectName(), QString::fromLatin1(method.name()), {}};
    for (int j = 0; j < method.parameterCount(); ++j) {
      c.args.append(QVariant(method.parameterMetaType(j), args[j + 1]));
    }
    port_.call(c);
  }
  return -1;
}

std::vector<std::unique_ptr<CallbackRouter>> route_all_callbacks(UiGlobals& globals, CallbackPort& port) {
  std::vector<std::unique_ptr<CallbackRouter>> out;
  for (const UiGlobals::Entry& e : globals.entries()) out.push_back(std::make_unique<CallbackRouter>(*e.object, port));
  return out;
}

}  // namespace velmora::bridge
