#pragma once
// FilmstripState: timeline filmstrip and waveform tiles.

#include <QObject>
#include <QString>

#include "velmora/bridge/property_macros.hpp"

namespace velmora::bridge {

class UiGlobals;

class FilmstripState : public QObject {
  Q_OBJECT
  // raised when new tiles arrived; the strip bindings pass it to re-ask
  VELMORA_PROPERTY(int, strip_revision, 0)

 public:
  explicit FilmstripState(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
