#include "velmora/models/edits/media.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "edits/messages.hpp"
#include "edits/support.hpp"

namespace velmora::models {

using namespace edits_detail;

namespace {

// The source range checks shared by inserting and replacing media: start at the media's rate,
// a positive duration, and inside the media unless it is a still image.
ModelResult<void> check_source(const MediaSource& media, const core::TimeRange& source,
                               const core::RationalTime* at, core::Rational timeline_rate) {
  if (source.start.rate != media.frame_rate) return err(ModelError::rate_mismatch(media.frame_rate, source.start.rate));
  if (at != nullptr && at->rate != timeline_rate) return err(ModelError::rate_mismatch(timeline_rate, at->rate));
  if (source.duration.value < 1) return err(ModelError::InvalidTimeRange{});
  const __int128 end = static_cast<__int128>(source.start.value) + source.duration.value;
  if (source.start.value < 0 || (!media.is_image && end > media.duration.value)) {
    return err(ModelError::SourceOutOfBounds{});
  }
  return {};
}

}  // namespace

Clip clip_new(ClipId id, ClipSource content, core::TimeRange timeline) {
  Clip clip;  // the record's defaults are the new-clip values
  clip.id = id;
  clip.content = std::move(content);
  clip.timeline = timeline;
  return clip;
}

ModelResult<ClipId> project_insert_media_clip(Project& project, TrackId track, MediaId media_id,
                                              const core::TimeRange& source, core::RationalTime at) {
  const MediaSource* media = project_media_by_id(project, media_id);
  if (media == nullptr) return err(ModelError::MediaNotFound{media_id});
  const core::Rational rate = project.timeline.frame_rate;
  if (ModelResult<void> ok = check_source(*media, source, &at, rate); !ok) return err(std::move(ok).error());
  ModelResult<std::int64_t> length = rescale_ticks(source.duration.value, source.duration.rate, rate);
  if (!length) return err(std::move(length).error());
  const core::TimeRange range(at, core::RationalTime(std::max<std::int64_t>(*length, 1), rate));
  if (ModelResult<std::int64_t> end = range_end_ticks(range); !end) return err(std::move(end).error());
  ModelResult<ClipId> id = id_allocate<ClipId>();
  if (!id) return id;
  return timeline_insert_clip(project.timeline, track,
                              clip_new(*id, ClipSource::Media{media_id, source}, range));
}

ModelResult<void> project_replace_clip_media(Project& project, ClipId id, MediaId media_id,
                                             const core::TimeRange& source) {
  ModelResult<ClipPlace> place = locate_clip(project, id);
  if (!place) return err(std::move(place).error());
  if (place->clip->freeze_frame) return err(invalid(std::string(msg::kReplaceFreezeMedia)));
  const MediaSource* media = project_media_by_id(project, media_id);
  if (media == nullptr) return err(ModelError::MediaNotFound{media_id});
  if (ModelResult<void> ok = check_source(*media, source, nullptr, project.timeline.frame_rate); !ok) return ok;
  const TrackKind kind = place->track->kind;
  if (kind != TrackKind::Video && kind != TrackKind::Audio) {
    return err(ModelError::TrackCannotHoldClip{place->track_id, kind});
  }
  place->clip->content = ClipSource::Media{media_id, source};
  return {};
}

ModelResult<Clip> clip_make_freeze_frame(const Clip& clip, core::RationalTime frame, const core::TimeRange& range) {
  const ClipSource::Media* media = clip.content.media();
  if (media == nullptr) return err(invalid(std::string(msg::kFreezeNeedsMedia)));
  if (clip.freeze_frame) return err(invalid(std::string(msg::kAlreadyFreeze)));
  const core::Rational source_rate = media->source.start.rate;
  if (frame.rate != source_rate) return err(ModelError::rate_mismatch(source_rate, frame.rate));
  const core::Rational clip_rate = clip.timeline.start.rate;
  if (range.start.rate != clip_rate) return err(ModelError::rate_mismatch(clip_rate, range.start.rate));
  if (range.duration.rate != range.start.rate) {
    return err(ModelError::rate_mismatch(range.start.rate, range.duration.rate));
  }
  const auto source_end = core::time_range_end(media->source);
  if (!source_end) return err(ModelError::from_time_error(source_end.error()));
  if (!frame.rate.is_valid() || !range.start.rate.is_valid() || range.duration.value < 1 ||
      frame.value < media->source.start.value || frame.value >= source_end->value) {
    return err(ModelError::InvalidTimeRange{});
  }
  if (ModelResult<std::int64_t> end = range_end_ticks(range); !end) return err(std::move(end).error());
  const std::int64_t sampled = clip_local_tick_clamped(clip, range.start.value);
  ModelResult<ClipId> id = id_allocate<ClipId>();
  if (!id) return err(std::move(id).error());

  Clip still = clip;
  still.id = *id;
  still.link.reset();
  still.content = ClipSource::Media{media->media, core::TimeRange(frame, core::RationalTime(1, frame.rate))};
  still.timeline = range;
  still.freeze_frame = true;
  animated_transform_set_constants(still.transform, animated_transform_at(clip.transform, sampled));
  for (EffectInstance& effect : still.effects) {
    for (auto& [name, param] : effect.params) {
      param_set_constant(param, param_value_at(param, static_cast<double>(sampled)));
    }
  }
  const Clip fresh;
  still.speed = fresh.speed;
  still.reversed = false;
  still.speed_curve = fresh.speed_curve;
  still.volume = fresh.volume;
  still.preserve_pitch = true;
  still.denoise = false;
  still.beats.clear();
  still.fade_in = 0;
  still.fade_out = 0;
  still.animation_in.reset();
  still.animation_out.reset();
  still.animation_combo.reset();
  still.replaceable.reset();
  still.text_editable = false;
  still.audio_role.reset();
  return still;
}

ModelResult<Clip> clip_make_extracted_audio(const Clip& clip) {
  if (!clip.content.is_media()) return err(invalid(std::string(msg::kExtractNeedsMedia)));
  if (clip.freeze_frame) return err(invalid(std::string(msg::kFreezeSilent)));
  ModelResult<ClipId> id = id_allocate<ClipId>();
  if (!id) return err(std::move(id).error());
  Clip audio = clip_new(*id, clip.content, clip.timeline);
  audio.speed = clip.speed;
  audio.reversed = clip.reversed;
  audio.speed_curve = clip.speed_curve;
  audio.volume = clip.volume;
  audio.preserve_pitch = clip.preserve_pitch;
  audio.denoise = clip.denoise;
  audio.fade_in = clip.fade_in;
  audio.fade_out = clip.fade_out;
  audio.beats = clip.beats;
  audio.audio_role = AudioRole::Extracted;
  return audio;
}

ModelResult<void> project_set_clip_replaceable(Project& project, ClipId id, std::optional<Replaceable> slot) {
  if (!slot) {
    ModelResult<Clip*> clip = find_clip(project, id);
    if (!clip) return err(std::move(clip).error());
    (*clip)->replaceable.reset();
    return {};
  }
  ModelResult<ClipPlace> place = locate_clip(project, id);
  if (!place) return err(std::move(place).error());
  if (!place->clip->content.is_media()) return err(invalid(std::string(msg::kSlotNeedsMedia)));
  const TrackKind kind = place->track->kind;
  const bool audio_slot = slot->accepts == SlotMedia::AudioOnly;
  if ((kind == TrackKind::Audio) != audio_slot) {
    return err(invalid(msg::slot_wrong_track(slot_media_display_name(slot->accepts), track_kind_name(kind))));
  }
  place->clip->replaceable = std::move(slot);
  return {};
}

ModelResult<void> project_set_text_editable(Project& project, ClipId id, bool editable) {
  ModelResult<Clip*> clip = find_clip(project, id);
  if (!clip) return err(std::move(clip).error());
  const Generator* generator = (*clip)->content.generator();
  if (generator == nullptr || generator->kind() != GeneratorKind::Text) {
    return err(invalid(std::string(msg::kTextEditableNeedsText)));
  }
  (*clip)->text_editable = editable;
  return {};
}

std::vector<std::int64_t> clip_beat_ticks(const Clip& clip) {
  std::vector<std::int64_t> ticks;
  const ClipSource::Media* media = clip.content.media();
  if (media == nullptr || media->source.duration.value < 1 || clip.beats.empty()) return ticks;
  const std::int64_t source_start = media->source.start.value;
  const std::int64_t source_length = media->source.duration.value;
  const __int128 source_end = static_cast<__int128>(source_start) + source_length;
  const auto start = static_cast<double>(clip.timeline.start.value);
  const auto length = static_cast<double>(clip.timeline.duration.value);
  ticks.reserve(clip.beats.size());
  for (const std::int64_t beat : clip.beats) {
    if (beat < source_start || beat >= source_end) continue;
    double x = static_cast<double>(static_cast<__int128>(beat) - source_start) / static_cast<double>(source_length);
    if (clip.reversed) x = 1.0 - x;
    ticks.push_back(std::llround(start + x * length));
  }
  std::sort(ticks.begin(), ticks.end());
  return ticks;
}

}  // namespace velmora::models
