#include "velmora/ui_testing/model_checks.hpp"

#include <QMetaProperty>

#include "velmora/bridge/ui_globals.hpp"

namespace velmora::ui_testing {

std::vector<NamedModel> global_models(bridge::UiGlobals& globals) {
  std::vector<NamedModel> out;
  for (const bridge::UiGlobals::Entry& e : globals.entries()) {
    const QMetaObject& mo = *e.object->metaObject();
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
      const QMetaProperty p = mo.property(i);
      auto* model = qobject_cast<bridge::RowListModel*>(p.read(e.object).value<QObject*>());
      if (model != nullptr) out.push_back({QString::fromLatin1(e.name) + u'.' + QString::fromLatin1(p.name()), model});
    }
  }
  return out;
}

}  // namespace velmora::ui_testing
