#pragma once
// InspectorState: inspector lists and the clip-property edits.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "velmora/bridge/handler.hpp"
#include "velmora/bridge/property_macros.hpp"
#include "velmora/bridge/records.hpp"
#include "velmora/bridge/rows.hpp"

namespace velmora::bridge {

class UiGlobals;

class InspectorState : public QObject {
  Q_OBJECT
  // built-in text-only combo animations
  VELMORA_LIST(velmora::bridge::CatalogRow, text_animation_presets)
  // built-in entrance animations
  VELMORA_LIST(velmora::bridge::CatalogRow, entrance_animation_presets)
  // built-in exit animations
  VELMORA_LIST(velmora::bridge::CatalogRow, exit_animation_presets)
  // built-in combo animations, text-only ones included
  VELMORA_LIST(velmora::bridge::CatalogRow, combo_animation_presets)
  // built-in filter presets
  VELMORA_LIST(velmora::bridge::CatalogRow, filter_presets)
  // font families of the system
  VELMORA_PROPERTY(QStringList, system_fonts)
  // LUT catalogue rows for the colour section
  VELMORA_LIST(velmora::bridge::CatalogRow, lut_rows)
  // catalogue state word
  VELMORA_PROPERTY(QString, lut_catalogue_state, QStringLiteral("idle"))
  // error text of the LUT catalogue
  VELMORA_PROPERTY(QString, lut_catalogue_message)

 public:
  explicit InspectorState(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

  // Another audio track is a ducking source.
  Q_INVOKABLE bool has_other_duck_source(const velmora::bridge::TimelineSnapshot& timeline,
                                         const QString& track_id) const {
    return has_other_duck_source_handler(timeline, track_id);
  }
  // The clip `clip_id` on the track `track_id`; not found unless that track holds it.
  Q_INVOKABLE velmora::bridge::ClipLookup lookup_clip(const velmora::bridge::TimelineSnapshot& timeline,
                                                     const QString& track_id, const QString& clip_id) const {
    return lookup_clip_handler(timeline, track_id, clip_id);
  }
  // The font names offered for a filter text.
  Q_INVOKABLE QStringList filter_fonts(const QString& filter, const QStringList& fonts) const {
    return filter_fonts_handler(filter, fonts);
  }

  Handler<bool(const TimelineSnapshot&, const QString&)> has_other_duck_source_handler;
  Handler<QStringList(const QString&, const QStringList&)> filter_fonts_handler;
  Handler<ClipLookup(const TimelineSnapshot&, const QString&, const QString&)> lookup_clip_handler;

 Q_SIGNALS:
  // Composite arguments (look, audio, crop, generator, transform values, group moves) travel as
  // objects keyed by field name until the issue that builds their section gives them a record.
  // send ClearBeats
  void clear_beats(const QString& clip_id);
  // send DetectBeats
  void detect_beats(const QString& clip_id);
  // send DuckUnderVoice
  void duck_under_voice(const QString& clip_id);
  // send ClearOverride
  void clear_override(int tick);
  // send ClearOverride (second callback, same handler)
  void clear_shape_override(int tick);
  // send FitFill
  void fit_fill(const QString& clip_id, bool fill, const QString& mode);
  // send LookOverride (live, coalesced)
  void look_override(const QString& clip_id, const QVariantMap& look);
  // send PreviewGeneratorDrag (live)
  void preview_generator_drag(const QString& clip_id, double first, double second, int tick);
  // send CommitGeneratorDrag
  void commit_generator_drag(const QString& clip_id, double first, double second, int tick);
  // send GeneratorOverride (live)
  void generator_override(const QVariantMap& generator);
  // send SetGenerator
  void set_generator(const QVariantMap& generator);
  // ask the LUT catalogue worker to fetch again
  void retry_lut_catalogue();
  // send SetParamKeyframe
  void set_param_keyframe(const QString& clip_id, const QString& param, int tick, double value, double value_b, int easing);
  // send RemoveParamKeyframe
  void remove_param_keyframe(const QString& clip_id, const QString& param, int tick);
  // send SetClipAdjust
  void set_clip_adjust(const QString& clip_id, double brightness, double contrast, double saturation, double exposure, double temperature);
  // send SetClipAnimation
  void set_clip_animation(const QString& clip_id, const QString& slot, const QString& preset_id);
  // send SetClipAudio
  void set_clip_audio(const QString& clip_id, const QVariantMap& audio);
  // send SetClipAudio with both fades, the volume left as it is
  void set_clip_audio_from_timeline(const QString& clip_id, double fade_in, double fade_out);
  // send SetClipCrop
  void set_clip_crop(const QString& clip_id, const QVariantMap& crop, bool flip_h, bool flip_v);
  // send SetClipFilter
  void set_clip_filter(const QString& clip_id, const QString& filter_id, double intensity);
  // send SetClipLut
  void set_clip_lut(const QString& clip_id, const QString& lut_id, double intensity);
  // send SetClipPitch
  void set_clip_pitch(const QString& clip_id, bool keep_pitch);
  // send SetClipSpeed
  void set_clip_speed(const QString& clip_id, int rate_num, int rate_den, bool reverse);
  // send SetDenoise
  void set_denoise(const QString& clip_id, bool on);
  // send SetSpeedCurve
  void set_speed_curve(const QString& clip_id, const QString& preset);
  // send SetSpeedCurvePoint
  void set_speed_curve_point(const QString& clip_id, int index, double value);

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
