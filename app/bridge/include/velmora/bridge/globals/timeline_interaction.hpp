#pragma once
// TimelineInteraction: ruler.

#include <QObject>
#include <QString>

#include "velmora/bridge/property_macros.hpp"

namespace velmora::bridge {

class UiGlobals;

class TimelineInteraction : public QObject {
  Q_OBJECT

 public:
  explicit TimelineInteraction(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
