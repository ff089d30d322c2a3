#pragma once
// TransformGeometry: pure preview geometry callbacks.

#include <QObject>
#include <QString>

#include "velmora/bridge/property_macros.hpp"

namespace velmora::bridge {

class UiGlobals;

class TransformGeometry : public QObject {
  Q_OBJECT

 public:
  explicit TransformGeometry(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
