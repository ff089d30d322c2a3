#pragma once
// The rows of the UI globals' lists. Field names are the role names delegates read. Image fields
// hold pictures the workers decoded (empty when there is none).

#include <QColor>
#include <QImage>
#include <QMetaType>
#include <QString>

#include "velmora/bridge/field_macros.hpp"

namespace velmora::bridge {

// A saved draft of the launch screen (ProjectState.projects).
struct ProjectCardRow {
  Q_GADGET
  VELMORA_FIELD(QString, modified_label)
  VELMORA_FIELD(QString, name)
  VELMORA_FIELD(QString, draft_id)
  // why the draft cannot be used as it is (its folder or meta.json); empty when it can
  VELMORA_FIELD(QString, problem)
 public:
  bool operator==(const ProjectCardRow&) const = default;
};

// One media of the project's pool as the library's bins show it (ProjectState.media_items and
// audio_items). `id` is the media id as decimal text; `thumbnail` is empty until the thumbnail
// worker has drawn one for the file the row shows.
struct MediaBinItem {
  Q_GADGET
  VELMORA_FIELD(QImage, thumbnail)
  VELMORA_FIELD(QString, id)
  VELMORA_FIELD(QString, name)
  VELMORA_FIELD(QString, path)
  VELMORA_FIELD(QString, duration_text)  // "" when the media has no length
  VELMORA_FIELD(int, duration_ticks, 0)  // its length in timeline frames
  VELMORA_FIELD(int, clip_count, 0)      // timeline clips that use it
  VELMORA_FIELD(int, width, 0)
  VELMORA_FIELD(int, height, 0)
  VELMORA_FIELD(bool, has_audio, false)
  VELMORA_FIELD(bool, audio_only, false)  // sound and no picture
  VELMORA_FIELD(bool, is_image, false)    // a still image
  VELMORA_FIELD(bool, missing, false)     // its file cannot be found
  VELMORA_FIELD(bool, has_thumbnail, false)  // `thumbnail` holds a picture
 public:
  bool operator==(const MediaBinItem&) const = default;
};

// One entry of the assistant transcript: "user", "assistant", "reasoning", "image", "action",
// "status", "applied" or "error" (AssistantState.transcript_rows).
struct TranscriptRow {
  Q_GADGET
  VELMORA_FIELD(QString, kind)
  VELMORA_FIELD(QString, text)
  VELMORA_FIELD(QImage, image)
  VELMORA_FIELD(double, image_aspect, 0.0)
 public:
  bool operator==(const TranscriptRow&) const = default;
};

// An AI image, video or voice-over job: state "generating", "ready", "imported" or "failed".
struct GenerationResultItem {
  Q_GADGET
  VELMORA_FIELD(QImage, thumbnail)
  VELMORA_FIELD(QString, id)
  VELMORA_FIELD(QString, kind)
  VELMORA_FIELD(QString, prompt)
  VELMORA_FIELD(QString, state)
 public:
  bool operator==(const GenerationResultItem&) const = default;
};

// A stock search hit; state "", "downloading", "imported" or "failed".
struct StockResultItem {
  Q_GADGET
  VELMORA_FIELD(QImage, thumbnail)
  VELMORA_FIELD(QString, id)
  VELMORA_FIELD(QString, detail)
  VELMORA_FIELD(QString, attribution)
  VELMORA_FIELD(QString, state)
  VELMORA_FIELD(double, progress, 0.0)
  VELMORA_FIELD(bool, has_thumbnail, false)
 public:
  bool operator==(const StockResultItem&) const = default;
};

// A sound effect of the catalogue; state "", "downloading", "imported" or "failed".
struct SoundEffectItem {
  Q_GADGET
  VELMORA_FIELD(QString, id)
  VELMORA_FIELD(QString, name)
  VELMORA_FIELD(QString, duration)
  VELMORA_FIELD(QString, detail)
  VELMORA_FIELD(QString, state)
  VELMORA_FIELD(double, progress, 0.0)
 public:
  bool operator==(const SoundEffectItem&) const = default;
};

// A text preset tile: `label` is the sample text, or the name when that is empty.
struct TextPresetRow {
  Q_GADGET
  VELMORA_FIELD(QString, id)
  VELMORA_FIELD(QString, name)
  VELMORA_FIELD(QString, label)
  VELMORA_FIELD(QColor, fill)
  VELMORA_FIELD(bool, animated, false)
 public:
  bool operator==(const TextPresetRow&) const = default;
};

// A sticker, shape or Lottie sticker tile with its preview picture.
struct StickerRow {
  Q_GADGET
  VELMORA_FIELD(QImage, image)
  VELMORA_FIELD(QString, id)
  VELMORA_FIELD(QString, name)
 public:
  bool operator==(const StickerRow&) const = default;
};

// A template card; state "", "unsupported", "downloading", "installing", "picking" or "failed".
struct TemplateCardRow {
  Q_GADGET
  VELMORA_FIELD(QImage, thumbnail)
  VELMORA_FIELD(QString, id)
  VELMORA_FIELD(QString, name)
  VELMORA_FIELD(QString, category)
  VELMORA_FIELD(QString, meta)
  VELMORA_FIELD(QString, author)
  VELMORA_FIELD(QString, state)
  VELMORA_FIELD(double, progress, 0.0)
  VELMORA_FIELD(bool, has_thumbnail, false)
 public:
  bool operator==(const TemplateCardRow&) const = default;
};

// One cache of the storage page; tier "memory" or "disk".
struct CacheRowView {
  Q_GADGET
  VELMORA_FIELD(QString, cache_id)
  VELMORA_FIELD(QString, label)
  VELMORA_FIELD(QString, tier)
  VELMORA_FIELD(QString, folder)
  VELMORA_FIELD(QString, size_text)
  VELMORA_FIELD(QString, count_text)
  VELMORA_FIELD(bool, can_clear, false)
  VELMORA_FIELD(bool, can_move, false)
 public:
  bool operator==(const CacheRowView&) const = default;
};

// A catalogue entry shown by id and display name: animation and filter presets, effects,
// transitions, LUTs ("fade_in", "Fade in").
struct CatalogRow {
  Q_GADGET
  VELMORA_FIELD(QString, id)
  VELMORA_FIELD(QString, name)
 public:
  bool operator==(const CatalogRow&) const = default;
};

}  // namespace velmora::bridge
