#pragma once
// LottieStickersState: animated sticker catalogue.

#include <QObject>
#include <QString>

#include "velmora/bridge/property_macros.hpp"
#include "velmora/bridge/rows.hpp"

namespace velmora::bridge {

class UiGlobals;

class LottieStickersState : public QObject {
  Q_OBJECT
  // catalogue rows
  VELMORA_LIST(velmora::bridge::StickerRow, sticker_rows)
  // catalogue state word
  VELMORA_PROPERTY(QString, sticker_catalogue_state, QStringLiteral("idle"))
  // error text
  VELMORA_PROPERTY(QString, sticker_catalogue_message)

 public:
  explicit LottieStickersState(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

 Q_SIGNALS:
  // ask the catalogue worker to fetch again
  void retry_sticker_catalogue();

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
