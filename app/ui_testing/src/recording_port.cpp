#include "velmora/ui_testing/recording_port.hpp"

#include <QVariantMap>

namespace velmora::ui_testing {
namespace {

QVariantMap as_map(const bridge::UiCall& c) {
  return QVariantMap{{QStringLiteral("global"), c.global},
                     {QStringLiteral("callback"), c.callback},
                     {QStringLiteral("args"), c.args}};
}

}  // namespace

void RecordingPort::call(const bridge::UiCall& call) {
  calls_.push_back(call);
  Q_EMIT calls_changed();
}

QVariantList RecordingPort::calls() const {
  QVariantList out;
  for (const bridge::UiCall& c : calls_) out.append(as_map(c));
  return out;
}

QVariantList RecordingPort::calls_of(const QString& global, const QString& callback) const {
  QVariantList out;
  for (const bridge::UiCall& c : calls_) {
    if (c.global == global && c.callback == callback) out.append(as_map(c));
  }
  return out;
}

void RecordingPort::clear() {
  calls_.clear();
  Q_EMIT calls_changed();
}

}  // namespace velmora::ui_testing
