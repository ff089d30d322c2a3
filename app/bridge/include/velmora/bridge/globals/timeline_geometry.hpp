#pragma once
// TimelineGeometry: pure timeline geometry callbacks (handlers: the timeline geometry routines).

#include <QObject>
#include <QString>

#include "velmora/bridge/property_macros.hpp"

namespace velmora::bridge {

class UiGlobals;

class TimelineGeometry : public QObject {
  Q_OBJECT

 public:
  explicit TimelineGeometry(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
