#include "velmora/models/edits/split_trim.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "edits/messages.hpp"
#include "edits/support.hpp"
#include "velmora/models/catalogue.hpp"
#include "velmora/models/edits/params.hpp"
#include "velmora/models/retime.hpp"

namespace velmora::models {

using namespace edits_detail;

namespace {

// The combo-animation phase period and the half-second animation cap of a timeline rate. An
// unusable rate (a part below 1, possible only from a file) never reaches a division: any tick is
// then a phase boundary and animations are capped by the span alone.
struct RatePhases {
  std::int64_t period = 1;
  std::int64_t half_second = std::numeric_limits<std::int64_t>::max();
};

RatePhases rate_phases(std::int32_t num, std::int32_t den) {
  if (num < 1 || den < 1) return {};
  const double seconds_per_tick = static_cast<double>(den) / static_cast<double>(num);
  RatePhases phases;
  phases.period = std::max<std::int64_t>(std::llround(1.0 / seconds_per_tick), 1);
  phases.half_second = std::max<std::int64_t>(static_cast<std::int64_t>(std::ceil(0.5 / seconds_per_tick)), 1);
  return phases;
}

std::int64_t animation_length(std::int64_t span, std::int64_t half_second) {
  return std::min(std::max<std::int64_t>(span / 2, 1), half_second);
}

ModelError invalid_range() { return ModelError::InvalidTimeRange{}; }

// The source ranges (at the media's rate) of the two halves of a media clip split `left` ticks in.
struct SourceHalves {
  core::TimeRange left;
  core::TimeRange right;
};

ModelResult<SourceHalves> split_source(const Project& project, const Clip& clip, const ClipSource::Media& media,
                                       core::RationalTime tick) {
  const MediaSource* source = project_media_by_id(project, media.media);
  if (source == nullptr) return err(ModelError::MediaNotFound{media.media});
  const core::Rational rate = source->frame_rate;
  const std::int64_t src_start = media.source.start.value;
  const std::int64_t src_dur = media.source.duration.value;
  const auto at = [rate](std::int64_t start, std::int64_t duration) {
    return core::TimeRange(core::RationalTime(start, rate), core::RationalTime(duration, rate));
  };
  // A freeze frame shows its one frame on both sides, whatever the rest of its source range says.
  if (clip.freeze_frame) return SourceHalves{at(src_start, 1), at(src_start, 1)};
  if (src_dur < 2) return err(invalid_range());
  ModelResult<std::int64_t> src_end = range_end_ticks(media.source);
  if (!src_end) return err(std::move(src_end).error());

  ModelResult<std::optional<core::RationalTime>> shown = clip_source_time_at(clip, tick);
  if (!shown) return err(std::move(shown).error());
  ModelResult<std::optional<core::RationalTime>> before =
      clip_source_time_at(clip, core::RationalTime(tick.value - 1, tick.rate));
  if (!before) return err(std::move(before).error());
  if (!*shown || !*before) return err(invalid_range());
  const std::int64_t t1 = (*shown)->value;
  const std::int64_t t0 = (*before)->value;
  // Both source times lie inside the source range, so these differences fit in 64 bits.
  const bool moving = clip.reversed ? t0 > t1 : t0 < t1;
  if (!moving) return err(invalid_range());
  const std::int64_t left_len = clip.reversed ? *src_end - t1 - 1 : t1 - src_start;
  const std::int64_t right_len = src_dur - left_len;
  if (left_len < 1 || right_len < 1) return err(invalid_range());
  if (clip.reversed) return SourceHalves{at(*src_end - left_len, left_len), at(src_start, right_len)};
  return SourceHalves{at(src_start, left_len), at(t1, right_len)};
}

}  // namespace

ModelResult<void> clip_check_split(const Clip& clip, std::int64_t left, std::int64_t right, std::int32_t rate_num,
                                   std::int32_t rate_den) {
  if (clip.fade_in > left) return err(invalid(std::string(msg::kSplitInFadeIn)));
  if (clip.fade_out > right) return err(invalid(std::string(msg::kSplitInFadeOut)));
  const RatePhases phases = rate_phases(rate_num, rate_den);
  if (clip.animation_combo) {
    if (left % phases.period != 0) return err(invalid(msg::split_off_phase(phases.period)));
  } else {
    const std::int64_t whole = animation_length(clip.timeline.duration.value, phases.half_second);
    if (clip.animation_in && animation_length(left, phases.half_second) != whole) {
      return err(invalid(std::string(msg::kSplitRetimesEntrance)));
    }
    if (clip.animation_out && animation_length(right, phases.half_second) != whole) {
      return err(invalid(std::string(msg::kSplitRetimesExit)));
    }
  }
  if (const Generator* generator = clip.content.generator()) {
    if (const auto* sticker = generator->as<Generator::Sticker>()) {
      const StickerDef* def = sticker_def_by_id(sticker->asset);
      if (def != nullptr && def->animated) return err(invalid(std::string(msg::kSplitAnimatedSticker)));
    } else if (generator->kind() == GeneratorKind::Lottie) {
      return err(invalid(std::string(msg::kSplitLottie)));
    }
  }
  return {};
}

ModelResult<ClipId> project_split_clip(Project& project, ClipId id, core::RationalTime tick) {
  ModelResult<ClipPlace> place = find_clip_place(project, id);
  if (!place) return err(std::move(place).error());
  const Clip original = *place->clip;
  const core::Rational rate = project.timeline.frame_rate;
  if (tick.rate != rate) return err(ModelError::rate_mismatch(rate, tick.rate));

  const std::int64_t start = original.timeline.start.value;
  const std::int64_t duration = original.timeline.duration.value;
  // Exact in 128 bits; when both are positive each is below the duration and fits 64 bits.
  const __int128 left_wide = static_cast<__int128>(tick.value) - start;
  const __int128 right_wide = static_cast<__int128>(start) + duration - tick.value;
  if (left_wide <= 0 || right_wide <= 0) return err(invalid_range());
  const auto left = static_cast<std::int64_t>(left_wide);
  const auto right = static_cast<std::int64_t>(right_wide);

  if (ModelResult<void> ok = clip_check_split(original, left, right, rate.num, rate.den); !ok) return err(std::move(ok).error());
  const double fraction = static_cast<double>(left) / static_cast<double>(duration);
  ModelResult<std::pair<Param<float>, Param<float>>> curves = speed_ramp_split(original.speed_curve, fraction);
  if (!curves) return err(std::move(curves).error());

  std::optional<SourceHalves> sources;
  if (const ClipSource::Media* media = original.content.media()) {
    ModelResult<SourceHalves> halves = split_source(project, original, *media, tick);
    if (!halves) return err(std::move(halves).error());
    sources = *halves;
  }

  Clip right_part = original;
  if (ModelResult<void> shifted = clip_shift_keyframes(right_part, -left); !shifted) return err(std::move(shifted).error());
  right_part.timeline = core::TimeRange(core::RationalTime(tick.value, rate), core::RationalTime(right, rate));
  right_part.link.reset();
  if (ClipSource::Media* media = right_part.content.media(); media != nullptr && sources) media->source = sources->right;
  right_part.speed_curve = std::move(curves->second);
  right_part.fade_in = 0;
  if (!right_part.animation_combo) right_part.animation_in.reset();
  // The id is drawn last among the checks, so a refused split does not use one up.
  ModelResult<ClipId> new_id = id_allocate<ClipId>();
  if (!new_id) return err(std::move(new_id).error());
  right_part.id = *new_id;

  Clip& left_part = *place->clip;
  left_part.timeline = core::TimeRange(core::RationalTime(start, rate), core::RationalTime(left, rate));
  left_part.fade_out = 0;
  if (!left_part.animation_combo) left_part.animation_out.reset();
  if (ClipSource::Media* media = left_part.content.media(); media != nullptr && sources) media->source = sources->left;
  left_part.speed_curve = std::move(curves->first);

  ModelResult<ClipId> inserted = timeline_insert_clip(project.timeline, place->track_id, std::move(right_part));
  // The right part takes exactly the span the left part gave up, so this fails only on a track
  // that was already inconsistent; the clip then goes back to what it was.
  if (!inserted) *place->clip = original;
  return inserted;
}

ModelResult<void> project_trim_clip(Project& project, ClipId id, const core::TimeRange& range) {
  if (range.duration.value < 1) return err(invalid_range());
  ModelResult<ClipPlace> place = find_clip_place(project, id);
  if (!place) return err(std::move(place).error());
  Clip& clip = *place->clip;
  const core::Rational rate = project.timeline.frame_rate;
  if (range.start.rate != rate) return err(ModelError::rate_mismatch(rate, range.start.rate));
  // The duration is stored as given, so it must be at the timeline rate too.
  if (range.duration.rate != rate) return err(ModelError::rate_mismatch(rate, range.duration.rate));
  if (ModelResult<void> free = require_free_range(*place->track, place->track_id, range, id); !free) return free;

  std::optional<core::TimeRange> new_source;
  if (const ClipSource::Media* media = clip.content.media()) {
    const core::TimeRange& old = media->source;
    if (clip.freeze_frame) {
      new_source = core::TimeRange(old.start, core::RationalTime(1, old.start.rate));
    } else {
      const MediaSource* source = project_media_by_id(project, media->media);
      if (source == nullptr) return err(ModelError::MediaNotFound{media->media});
      if (!speed_is_usable(clip.speed)) return err(invalid(std::string(msg::kSpeedNotPositive)));
      const core::Rational media_rate = source->frame_rate;
      const std::optional<std::int64_t> delta = checked_sub(range.start.value, clip.timeline.start.value);
      if (!delta) return err(ModelError::time_overflow());
      ModelResult<std::int64_t> delta_media = rescale_ticks(*delta, rate, media_rate);
      if (!delta_media) return err(std::move(delta_media).error());
      ModelResult<std::int64_t> duration_media = rescale_ticks(range.duration.value, rate, media_rate);
      if (!duration_media) return err(std::move(duration_media).error());
      const std::optional<std::int64_t> shift = checked_mul_div(*delta_media, clip.speed.num, clip.speed.den);
      const std::optional<std::int64_t> played = checked_mul_div(*duration_media, clip.speed.num, clip.speed.den);
      if (!shift || !played) return err(ModelError::time_overflow());
      const std::int64_t length = std::max<std::int64_t>(*played, 1);
      const __int128 old_start = old.start.value;
      const __int128 wide_start = clip.reversed ? old_start + old.duration.value - *shift - length : old_start + *shift;
      std::optional<std::int64_t> start = narrow_i64(wide_start);
      if (!start) return err(ModelError::time_overflow());
      if (source->is_image) {
        start = std::max<std::int64_t>(*start, 0);
      } else if (*start < 0 || static_cast<__int128>(*start) + length > source->duration.value) {
        return err(ModelError::SourceOutOfBounds{});
      }
      new_source = core::TimeRange(core::RationalTime(*start, media_rate), core::RationalTime(length, media_rate));
    }
  }
  clip.timeline = range;
  if (ClipSource::Media* media = clip.content.media(); media != nullptr && new_source) media->source = *new_source;
  return {};
}

}  // namespace velmora::models
