#pragma once
// Connects every fire-and-forget callback of a UI global (each signal its class declares, change
// notifications excepted) to a CallbackPort, without a hand-written connect per callback: a new
// callback on a global reaches the port as soon as it is declared.

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "velmora/bridge/ports.hpp"

namespace velmora::bridge {

class UiGlobals;

class CallbackRouter final : public QObject {
 public:
  // Routes `global`'s callbacks to `port` while the router lives.
  CallbackRouter(QObject& global, CallbackPort& port);

  // The callbacks routed, by canonical name.
  QStringList callbacks() const;

  // Signal dispatch: Qt calls this for each connected signal; the arguments become a UiCall.
  int qt_metacall(QMetaObject::Call call, int id, void** args) override;

 private:
  QObject& global_;
  CallbackPort& port_;
  std::vector<int> signal_indices_;  // slot k of this router serves signal_indices_[k]
};

// One router per global, every global to the same port (what a test's fake worker wants).
std::vector<std::unique_ptr<CallbackRouter>> route_all_callbacks(UiGlobals& globals, CallbackPort& port);

}  // namespace velmora::bridge
