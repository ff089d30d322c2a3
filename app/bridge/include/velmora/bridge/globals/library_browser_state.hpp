#pragma once
// LibraryBrowserState: private: library tab and section selections.

#include <QObject>
#include <QString>

#include "velmora/bridge/property_macros.hpp"

namespace velmora::bridge {

class UiGlobals;

class LibraryBrowserState : public QObject {
  Q_OBJECT
  // selected library tab: "media", "audio", "text", "stickers", "effects", "transitions"
  VELMORA_PROPERTY(QString, library_tab, QStringLiteral("media"))
  // Media tab section: "local", "stock", "ai"
  VELMORA_PROPERTY(QString, media_section, QStringLiteral("local"))
  // Audio tab section: "local", "sfx", "stock", "ai"
  VELMORA_PROPERTY(QString, audio_section, QStringLiteral("local"))
  // Stickers tab section: "shapes" or "lottie"
  VELMORA_PROPERTY(QString, stickers_section, QStringLiteral("shapes"))
  // Text tab section
  VELMORA_PROPERTY(QString, text_section, QStringLiteral("titles"))

 public:
  explicit LibraryBrowserState(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
