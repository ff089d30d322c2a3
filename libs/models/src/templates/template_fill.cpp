// Counting and filling a template's slots.

#include <algorithm>

#include "velmora/models/edits/media.hpp"
#include "velmora/models/templates/template.hpp"

namespace velmora::models {
namespace {

using core::err;
using Int128 = __int128;

MediaKind pick_kind(const MediaSource& media) {
  if (media.is_image) return MediaKind::Image;
  if (media.width == 0 && media.has_audio) return MediaKind::Audio;
  return MediaKind::Video;
}

bool accepts(SlotMedia slot, MediaKind kind) {
  switch (slot) {
    case SlotMedia::Any: return kind == MediaKind::Video || kind == MediaKind::Image;
    case SlotMedia::VideoOnly: return kind == MediaKind::Video;
    case SlotMedia::ImageOnly: return kind == MediaKind::Image;
    case SlotMedia::AudioOnly: return kind == MediaKind::Audio;
  }
  return false;
}

std::vector<const Clip*> sorted_slots(const Template& tmpl) {
  std::vector<const Clip*> slots = collect_template_slot_clips(tmpl);
  std::sort(slots.begin(), slots.end(), [](const Clip* a, const Clip* b) {
    if (a->replaceable->order != b->replaceable->order) return a->replaceable->order < b->replaceable->order;
    return a->id < b->id;
  });
  return slots;
}

// d x td x sn x mn / (sd x tn x md), rounded up, at least 1; none when a rate is unusable or the
// result does not fit (the pick then cannot cover the slot).
std::optional<std::int64_t> locked_duration(const Clip& clip, core::Rational timeline_rate, core::Rational media_rate) {
  const Int128 denominator = Int128{clip.speed.den} * timeline_rate.num * media_rate.den;
  if (clip.speed.den < 1 || timeline_rate.num < 1 || media_rate.den < 1) return std::nullopt;
  Int128 numerator = clip.timeline.duration.value;
  for (std::int32_t factor : {timeline_rate.den, clip.speed.num, media_rate.num}) {
    if (__builtin_mul_overflow(numerator, Int128{factor}, &numerator)) return std::nullopt;
  }
  Int128 quotient = numerator / denominator;
  Int128 remainder = numerator % denominator;
  if (remainder < 0) {
    quotient -= 1;
    remainder += denominator;
  }
  if (remainder != 0) quotient += 1;
  if (quotient > INT64_MAX) return std::nullopt;
  return std::max<std::int64_t>(static_cast<std::int64_t>(quotient), 1);
}

bool is_plain_speed(const Clip& clip) { return !clip.reversed && clip.speed_curve.is_constant_of(1.0f); }

}  // namespace

std::vector<const Clip*> collect_template_slot_clips(const Template& tmpl) {
  std::vector<const Clip*> slots;
  const Timeline& timeline = tmpl.project.timeline;
  for (TrackId id : timeline.order) {
    auto track = timeline.tracks.find(id);
    if (track == timeline.tracks.end()) continue;
    for (const auto& [clip_id, clip] : track->second.clips) {
      if (clip.replaceable && clip.replaceable->accepts != SlotMedia::AudioOnly) slots.push_back(&clip);
    }
  }
  return slots;
}

std::size_t template_slot_count(const Template& tmpl) { return sorted_slots(tmpl).size(); }

ModelResult<Project> template_fill_slots(const Template& tmpl, const std::vector<SlotPick>& picks) {
  const std::vector<const Clip*> slots = sorted_slots(tmpl);
  if (picks.size() > slots.size()) return err(ModelError(ModelError::SlotCountMismatch{picks.size(), slots.size()}));

  Project project = tmpl.project;
  auto id = id_allocate<ProjectId>();
  if (!id) return err(std::move(id).error());
  project.id = *id;
  const core::Rational timeline_rate = project.timeline.frame_rate;

  for (std::size_t i = 0; i < picks.size(); ++i) {
    const Clip& slot = *slots[i];
    const SlotPick& pick = picks[i];
    const MediaKind kind = pick_kind(pick.media);
    if (!accepts(slot.replaceable->accepts, kind)) {
      return err(ModelError(ModelError::SlotMediaMismatch{slot.id, slot.replaceable->accepts, kind}));
    }
    if (!is_plain_speed(slot)) return err(ModelError(ModelError::SlotRetimed{slot.id}));

    const core::Rational media_rate = pick.media.frame_rate;
    const auto length = locked_duration(slot, timeline_rate, media_rate);
    if (!length) return err(ModelError(ModelError::SlotTooShort{slot.id}));
    const std::int64_t start = pick.start ? core::rational_time_rescale(*pick.start, media_rate) : 0;
    if (start < 0) return err(ModelError(ModelError::SlotTooShort{slot.id}));
    if (kind != MediaKind::Image) {
      std::int64_t end = 0;
      if (__builtin_add_overflow(start, *length, &end) || end > pick.media.duration.value) {
        return err(ModelError(ModelError::SlotTooShort{slot.id}));
      }
    }
    project_insert_media(project, pick.media);
    const core::TimeRange source{core::RationalTime{start, media_rate}, core::RationalTime{*length, media_rate}};
    if (auto replaced = project_replace_clip_media(project, slot.id, pick.media.id, source); !replaced) {
      return err(std::move(replaced).error());
    }
  }
  return project;
}

}  // namespace velmora::models
