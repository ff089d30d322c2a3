#pragma once
// EffectsState: built-in effect, shape and transition lists (filled once at start-up); effect and transition edits.

#include <QObject>
#include <QString>

#include "velmora/bridge/property_macros.hpp"
#include "velmora/bridge/rows.hpp"

namespace velmora::bridge {

class UiGlobals;

class EffectsState : public QObject {
  Q_OBJECT
  // the built-in effects in catalogue order
  VELMORA_LIST(velmora::bridge::CatalogRow, effect_rows)
  // the built-in shapes / stickers
  VELMORA_LIST(velmora::bridge::StickerRow, shape_rows)
  // the built-in transitions
  VELMORA_LIST(velmora::bridge::CatalogRow, transition_rows)

 public:
  explicit EffectsState(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

 Q_SIGNALS:
  // send AddEffect
  void add_effect(const QString& clip_id, const QString& effect_id);
  // send RemoveEffect
  void remove_effect(const QString& clip_id, int index);
  // send SetEffectParam
  void set_effect_param(const QString& clip_id, const QString& param, int index, double value);
  // send AddTransition
  void add_transition(const QString& clip_id, const QString& transition_id);
  // send RemoveTransition
  void remove_transition(const QString& clip_id);
  // send SetTransition
  void set_transition(const QString& clip_id, int duration);

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
