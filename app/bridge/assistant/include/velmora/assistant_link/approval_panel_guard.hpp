#pragma once
// Keeps the assistant panel on screen while a tool approval waits: hiding the panel then shows it
// again, and a request that arrives while it is hidden shows it. The agent waits for the answer
// until the user gives one or the run is cancelled, so the card must never be out of sight.
//
//   ApprovalPanelGuard guard(globals);   // on the UI thread, for as long as the globals live

#include <QObject>

#include "velmora/bridge/ui_globals.hpp"

namespace velmora::assistant_link {

class ApprovalPanelGuard final : public QObject {
 public:
  explicit ApprovalPanelGuard(bridge::UiGlobals& globals);

 private:
  void enforce();
  bridge::UiGlobals& globals_;
};

}  // namespace velmora::assistant_link
