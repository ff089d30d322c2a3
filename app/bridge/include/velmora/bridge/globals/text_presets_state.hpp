#pragma once
// TextPresetsState: text preset catalogue.

#include <QObject>
#include <QString>

#include "velmora/bridge/property_macros.hpp"
#include "velmora/bridge/rows.hpp"

namespace velmora::bridge {

class UiGlobals;

class TextPresetsState : public QObject {
  Q_OBJECT
  // catalogue rows
  VELMORA_LIST(velmora::bridge::TextPresetRow, text_preset_rows)
  // catalogue state word
  VELMORA_PROPERTY(QString, text_preset_state, QStringLiteral("idle"))
  // error text
  VELMORA_PROPERTY(QString, text_preset_message)

 public:
  explicit TextPresetsState(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

 Q_SIGNALS:
  // ask the worker to fetch again
  void retry_text_presets();

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
