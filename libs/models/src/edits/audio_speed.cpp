#include "velmora/models/edits/audio_speed.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "edits/messages.hpp"
#include "edits/support.hpp"
#include "velmora/models/retime.hpp"

namespace velmora::models {

using namespace edits_detail;

namespace {

ModelResult<void> check_fade(std::string_view name, std::int64_t value, std::int64_t duration) {
  if (value < 0) return err(invalid(msg::fade_negative(name)));
  if (value > duration) return err(invalid(msg::fade_too_long(name, value, duration)));
  return {};
}

// The media clip's new timeline range for a speed and a curve, checked against its neighbours.
ModelResult<core::TimeRange> retimed_range(const Project& project, const ClipPlace& place,
                                           const ClipSource::Media& media, core::Rational speed,
                                           const Param<float>& curve) {
  const core::Rational rate = project.timeline.frame_rate;
  ModelResult<std::int64_t> source_ticks = rescale_ticks(media.source.duration.value, media.source.duration.rate, rate);
  if (!source_ticks) return err(std::move(source_ticks).error());
  const bool has_ramp = !curve.is_constant_of(1.0f);
  const double average = has_ramp ? speed_curve_integral_at(curve, 1.0) : 1.0;
  ModelResult<std::int64_t> duration = retimed_duration(*source_ticks, speed, has_ramp, average);
  if (!duration) return err(std::move(duration).error());
  const core::TimeRange range(core::RationalTime(place.clip->timeline.start.value, rate),
                              core::RationalTime(*duration, rate));
  if (ModelResult<void> free = require_free_range(*place.track, place.track_id, range, place.clip->id); !free) {
    return err(std::move(free).error());
  }
  return range;
}

}  // namespace

std::optional<Clip> project_remove_clip(Project& project, ClipId id) {
  // Only a clip that is really there is removed: a stale index entry alone is left untouched, so
  // an unknown id never changes the project.
  if (project_clip_by_id(project, id) == nullptr) return std::nullopt;
  return timeline_remove_clip(project.timeline, id);
}

ModelResult<void> project_set_clip_audio(Project& project, ClipId id, std::optional<float> volume,
                                         core::RationalTime fade_in, core::RationalTime fade_out) {
  if (volume && !(std::isfinite(*volume) && *volume >= 0.0f && *volume <= kVolumeMax)) {
    return err(invalid(msg::volume_range(float_text(kVolumeMax))));
  }
  const core::Rational rate = project.timeline.frame_rate;
  if (fade_in.rate != rate) return err(ModelError::rate_mismatch(rate, fade_in.rate));
  if (fade_out.rate != rate) return err(ModelError::rate_mismatch(rate, fade_out.rate));
  ModelResult<Clip*> clip = find_clip(project, id);
  if (!clip) return err(std::move(clip).error());
  Clip& c = **clip;
  if (!c.content.is_media()) return err(invalid(std::string(msg::kVolumeNeedsMedia)));
  if (ModelResult<void> r = check_fade("fade_in", fade_in.value, c.timeline.duration.value); !r) return r;
  if (ModelResult<void> r = check_fade("fade_out", fade_out.value, c.timeline.duration.value); !r) return r;
  if (volume) param_set_constant(c.volume, *volume);
  c.fade_in = fade_in.value;
  c.fade_out = fade_out.value;
  return {};
}

ModelResult<std::vector<std::int64_t>> project_set_clip_beats(Project& project, ClipId id,
                                                              std::vector<std::int64_t> beats) {
  ModelResult<Clip*> clip = find_clip(project, id);
  if (!clip) return err(std::move(clip).error());
  Clip& c = **clip;
  const ClipSource::Media* media = c.content.media();
  if (media == nullptr) return err(invalid(std::string(msg::kBeatsNeedMedia)));
  const std::int64_t start = media->source.start.value;
  // The exact end, so a source range ending beyond 64 bits cannot wrap.
  const __int128 end = static_cast<__int128>(start) + media->source.duration.value;
  std::erase_if(beats, [start, end](std::int64_t t) { return t < start || t >= end; });
  std::stable_sort(beats.begin(), beats.end());
  beats.erase(std::unique(beats.begin(), beats.end()), beats.end());
  std::swap(c.beats, beats);
  return beats;
}

ModelResult<void> project_set_clip_pitch_lock(Project& project, ClipId id, bool preserve_pitch) {
  ModelResult<Clip*> clip = find_clip(project, id);
  if (!clip) return err(std::move(clip).error());
  if (!(*clip)->content.is_media()) return err(invalid(std::string(msg::kPitchLockNeedsMedia)));
  (*clip)->preserve_pitch = preserve_pitch;
  return {};
}

ModelResult<bool> project_set_clip_denoise(Project& project, ClipId id, bool denoise) {
  ModelResult<Clip*> clip = find_clip(project, id);
  if (!clip) return err(std::move(clip).error());
  if (!(*clip)->content.is_media()) return err(invalid(std::string(msg::kDenoiseNeedsMedia)));
  return std::exchange((*clip)->denoise, denoise);
}

ModelResult<void> project_set_clip_speed(Project& project, ClipId id, std::uint32_t num, std::uint32_t den,
                                         bool reversed) {
  constexpr auto kMax = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
  if (num < 1 || den < 1 || num > kMax || den > kMax) return err(invalid(std::string(msg::kSpeedNotPositive)));
  ModelResult<ClipPlace> place = find_clip_place(project, id);
  if (!place) return err(std::move(place).error());
  Clip& c = *place->clip;
  if (c.freeze_frame) return err(invalid(std::string(msg::kFreezeCannotRetime)));
  const ClipSource::Media* media = c.content.media();
  if (media == nullptr) return err(invalid(std::string(msg::kSpeedNeedsMedia)));
  const core::Rational speed(static_cast<std::int32_t>(num), static_cast<std::int32_t>(den));
  ModelResult<core::TimeRange> range = retimed_range(project, *place, *media, speed, c.speed_curve);
  if (!range) return err(std::move(range).error());
  c.speed = speed;
  c.reversed = reversed;
  c.timeline = *range;
  return {};
}

ModelResult<void> project_set_clip_speed_curve(Project& project, ClipId id, std::optional<Param<float>> curve) {
  if (curve) {
    if (ModelResult<void> valid = speed_curve_validate(*curve); !valid) return valid;
  }
  ModelResult<ClipPlace> place = find_clip_place(project, id);
  if (!place) return err(std::move(place).error());
  Clip& c = *place->clip;
  if (c.freeze_frame) return err(invalid(std::string(msg::kFreezeCannotRamp)));
  const ClipSource::Media* media = c.content.media();
  if (media == nullptr) return err(invalid(std::string(msg::kRampNeedsMedia)));
  // A speed read from a file may have a zero or negative part; it must not reach the division.
  if (!speed_is_usable(c.speed)) return err(invalid(std::string(msg::kSpeedNotPositive)));
  Param<float> stored = curve ? std::move(*curve) : Param<float>::constant(1.0f);
  ModelResult<core::TimeRange> range = retimed_range(project, *place, *media, c.speed, stored);
  if (!range) return err(std::move(range).error());
  c.speed_curve = std::move(stored);
  c.timeline = *range;
  return {};
}

}  // namespace velmora::models
