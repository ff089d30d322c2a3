#pragma once
// The fake worker of UI tests: records every UI callback that reaches it, in order.
//
//   RecordingPort worker;
//   auto routers = route_all_callbacks(globals, worker);
//   ... click "Split" ...
//   EXPECT_EQ(worker.last().callback, "split_clip");

#include <QObject>
#include <QVariantList>
#include <vector>

#include "velmora/bridge/ports.hpp"

namespace velmora::ui_testing {

class RecordingPort final : public QObject, public bridge::CallbackPort {
  Q_OBJECT
  // Every call so far as {global, callback, args} objects, for QML tests.
  Q_PROPERTY(QVariantList calls READ calls NOTIFY calls_changed)
  Q_PROPERTY(int count READ count NOTIFY calls_changed)

 public:
  void call(const bridge::UiCall& call) override;

  const std::vector<bridge::UiCall>& recorded() const { return calls_; }
  const bridge::UiCall& last() const { return calls_.back(); }
  QVariantList calls() const;
  int count() const { return static_cast<int>(calls_.size()); }
  // The calls of one callback, e.g. calls_of("ProjectState", "split_clip").
  Q_INVOKABLE QVariantList calls_of(const QString& global, const QString& callback) const;
  Q_INVOKABLE void clear();

 Q_SIGNALS:
  void calls_changed();

 private:
  std::vector<bridge::UiCall> calls_;
};

}  // namespace velmora::ui_testing
