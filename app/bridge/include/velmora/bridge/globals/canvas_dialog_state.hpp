#pragma once
// CanvasDialogState: canvas settings dialog.

#include <QColor>
#include <QObject>
#include <QString>

#include "velmora/bridge/property_macros.hpp"

namespace velmora::bridge {

class UiGlobals;

class CanvasDialogState : public QObject {
  Q_OBJECT

 public:
  explicit CanvasDialogState(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

 Q_SIGNALS:
  // send SetCanvas with the ratio and the colour's red, green and blue
  void set_canvas(int ratio, const QColor& background);

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
