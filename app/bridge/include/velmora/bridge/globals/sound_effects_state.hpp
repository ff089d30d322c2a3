#pragma once
// SoundEffectsState: sound-effect catalogue.

#include <QObject>
#include <QString>

#include "velmora/bridge/property_macros.hpp"
#include "velmora/bridge/rows.hpp"

namespace velmora::bridge {

class UiGlobals;

class SoundEffectsState : public QObject {
  Q_OBJECT
  // rows with their download state
  VELMORA_LIST(velmora::bridge::SoundEffectItem, sfx_rows)
  // catalogue state word
  VELMORA_PROPERTY(QString, sfx_catalogue_state, QStringLiteral("idle"))
  // error text
  VELMORA_PROPERTY(QString, sfx_catalogue_message)

 public:
  explicit SoundEffectsState(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

 Q_SIGNALS:
  // ask the worker to fetch the catalogue again
  void retry_sfx_catalogue();
  // download and import that row (negative index sent as 0)
  void import_sound_effect(int index);

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
