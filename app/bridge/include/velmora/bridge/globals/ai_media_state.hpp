#pragma once
// AiMediaState: AI image, video and voice-over pages.

#include <QObject>
#include <QString>

#include "velmora/bridge/property_macros.hpp"
#include "velmora/bridge/rows.hpp"

namespace velmora::bridge {

class UiGlobals;

class AiMediaState : public QObject {
  Q_OBJECT
  // a generation back-end is usable (signed in, or a hosted-queue key)
  VELMORA_PROPERTY(bool, generation_available, false)
  // a generation runs
  VELMORA_PROPERTY(bool, ai_media_busy, false)
  // last generation or import error / status text
  VELMORA_PROPERTY(QString, ai_media_message)
  // image and video jobs shown by the AI media page
  VELMORA_LIST(velmora::bridge::GenerationResultItem, media_results)
  // kind to generate: "image" or "video"
  VELMORA_PROPERTY(QString, media_kind, QStringLiteral("image"))
  // image or video prompt, two-way with the prompt field
  VELMORA_PROPERTY(QString, prompt)
  // how generation is enabled (provider hint of the page)
  VELMORA_PROPERTY(QString, backend_note)
  // voice-over jobs (kind "tts") shown by the voice-over page
  VELMORA_LIST(velmora::bridge::GenerationResultItem, voice_over_results)
  // the voice-over text, two-way with "Text to speak…"
  VELMORA_PROPERTY(QString, voice_over_text)

 public:
  explicit AiMediaState(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

 Q_SIGNALS:
  // start a generation
  void generate_media(const QString& kind, const QString& text);
  // import one ready result (negative index sends nothing)
  void import_result(const QString& kind, int index);
  // a request to the AI media worker without arguments
  void load_more();

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
