// Lookups with their id lists, lane rules and the shared value checks of edit commands.
#include "checks.hpp"

#include <cmath>
#include <cstdint>
#include <vector>

#include "texts.hpp"
#include "velmora/core/format.hpp"
#include "velmora/models/timeline.hpp"
#include "velmora/models/track.hpp"

namespace velmora::ai::validate_detail {

namespace {

using core::err;

constexpr double kMaxExactInteger = 9007199254740992.0;  // 2^53

std::vector<std::uint64_t> clip_ids(const models::Project& project) {
  std::vector<std::uint64_t> ids;
  for (models::TrackId track_id : project.timeline.order) {
    const models::Track* track = models::timeline_track_by_id(project.timeline, track_id);
    if (track == nullptr) continue;
    for (const auto& [id, clip] : track->clips) ids.push_back(id.value);
  }
  return ids;
}

std::vector<std::uint64_t> track_ids(const models::Project& project) {
  std::vector<std::uint64_t> ids;
  for (models::TrackId id : project.timeline.order) {
    if (models::timeline_track_by_id(project.timeline, id) != nullptr) ids.push_back(id.value);
  }
  return ids;
}

std::vector<std::uint64_t> media_ids(const models::Project& project) {
  std::vector<std::uint64_t> ids;
  for (const auto& [id, media] : models::project_media_iter(project)) ids.push_back(id.value);
  return ids;
}

std::vector<std::uint64_t> marker_ids(const models::Project& project) {
  std::vector<std::uint64_t> ids;
  for (const models::Marker& marker : project.timeline.markers) ids.push_back(marker.id.value);
  return ids;
}

}  // namespace

std::string num(double v) { return core::fmt_shortest(v); }
std::string num(float v) { return core::fmt_shortest(v); }
std::string fixed3(double v) { return core::fmt_fixed(v, 3); }
std::string id_text(std::uint64_t id) { return std::to_string(id); }

std::string_view track_kind_word(models::TrackKind kind) noexcept {
  switch (kind) {
    case models::TrackKind::Video: return "video";
    case models::TrackKind::Audio: return "audio";
    case models::TrackKind::Text: return "text";
    case models::TrackKind::Sticker: return "sticker";
    case models::TrackKind::Effect: return "effect";
    case models::TrackKind::Filter: return "filter";
    case models::TrackKind::Adjustment: return "adjustment";
  }
  return "video";
}

double timeline_seconds(const models::Project& project, std::int64_t ticks) {
  return ticks_to_seconds(project.timeline.frame_rate, ticks);
}

Checked<const models::Clip*> find_clip(const models::Project& project, std::uint64_t id) {
  if (const models::Clip* clip = models::project_clip_by_id(project, models::ClipId(id))) return clip;
  return err(id_not_found_message(WireIdKind::Clip, id, clip_ids(project)));
}

Checked<const models::Track*> find_track(const models::Project& project, std::uint64_t id) {
  if (const models::Track* track = models::timeline_track_by_id(project.timeline, models::TrackId(id))) return track;
  return err(id_not_found_message(WireIdKind::Track, id, track_ids(project)));
}

Checked<const models::MediaSource*> find_media(const models::Project& project, std::uint64_t id) {
  if (const models::MediaSource* media = models::project_media_by_id(project, models::MediaId(id))) return media;
  return err(id_not_found_message(WireIdKind::Media, id, media_ids(project)));
}

Checked<const models::Marker*> find_marker(const models::Project& project, std::uint64_t id) {
  if (const models::Marker* marker = models::timeline_marker_by_id(project.timeline, models::MarkerId(id))) {
    return marker;
  }
  return err(id_not_found_message(WireIdKind::Marker, id, marker_ids(project)));
}

const models::Track* track_of_clip(const models::Project& project, models::ClipId clip) {
  const auto track_id = models::timeline_track_id_of_clip(project.timeline, clip);
  if (!track_id) return nullptr;
  return models::timeline_track_by_id(project.timeline, *track_id);
}

Refusal require_media_lane(const models::Track& track) {
  if (track.kind == models::TrackKind::Video || track.kind == models::TrackKind::Audio) return std::nullopt;
  return core::fill(texts::kMediaLane, {id_text(track.id.value), track_kind_word(track.kind)});
}

Refusal require_generator_lane(const models::Track& track, const models::Generator& generator) {
  if (models::track_kind_accepts(track.kind, models::ClipSource(generator))) return std::nullopt;
  const std::string_view needs = generator.kind() == models::GeneratorKind::Text ? texts::kTextTrackPhrase
                                                                                 : texts::kOverlayTrackPhrase;
  return core::fill(texts::kGeneratorLane, {id_text(track.id.value), track_kind_word(track.kind), needs});
}

Refusal require_visual_frame(const models::Project& project, const models::Clip& clip, std::string_view phrase) {
  const models::Track* track = track_of_clip(project, clip.id);
  if (track == nullptr || track->kind != models::TrackKind::Audio) return std::nullopt;
  return core::fill(texts::kAudioLane, {id_text(clip.id.value), phrase});
}

Refusal require_compositing_lane(const models::Project& project, const models::Clip& clip) {
  const models::Track* track = track_of_clip(project, clip.id);
  if (track == nullptr) return std::nullopt;
  switch (track->kind) {
    case models::TrackKind::Video:
    case models::TrackKind::Text:
    case models::TrackKind::Sticker: return std::nullopt;
    default: break;
  }
  return core::fill(texts::kCompositingLane, {id_text(clip.id.value), track_kind_word(track->kind)});
}

Refusal require_effect_index(const models::Clip& clip, std::uint32_t index) {
  if (index < clip.effects.size()) return std::nullopt;
  return core::fill(texts::kNoEffectAtIndex,
              {id_text(clip.id.value), id_text(index), id_text(clip.effects.size())});
}

Refusal require_right_cut_transition(const models::Project& project, const models::Clip& clip) {
  const models::Track* track = track_of_clip(project, clip.id);
  if (track != nullptr && models::track_transition_after_clip(*track, clip.id) != nullptr) return std::nullopt;
  return core::fill(texts::kNoRightCutTransition, {id_text(clip.id.value)});
}

Refusal require_media_clip(const models::Clip& clip, std::string_view tool) {
  if (clip.content.is_media()) return std::nullopt;
  return core::fill(texts::kMediaOnly, {id_text(clip.id.value), tool});
}

std::int64_t saturating_add(std::int64_t a, std::int64_t b) noexcept {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT64_MAX : INT64_MIN;
  return sum;
}

std::int64_t clip_end_tick(const models::Clip& clip) noexcept {
  return saturating_add(clip.timeline.start.value, clip.timeline.duration.value);
}

bool clip_has_right_neighbour(const models::Project& project, const models::Clip& clip) {
  const models::Track* track = track_of_clip(project, clip.id);
  if (track == nullptr) return false;
  const std::int64_t end = clip_end_tick(clip);
  for (const auto& [id, other] : track->clips) {
    if (id != clip.id && other.timeline.start.value == end) return true;
  }
  return false;
}

std::optional<models::ClipId> find_linked_audio_companion(const models::Project& project, models::LinkId link) {
  for (models::TrackId track_id : project.timeline.order) {
    const models::Track* track = models::timeline_track_by_id(project.timeline, track_id);
    if (track == nullptr || track->kind != models::TrackKind::Audio) continue;
    for (const auto& [id, clip] : track->clips) {
      if (clip.link == link) return id;
    }
  }
  return std::nullopt;
}

Checked<float> fraction_or_default(std::string_view name, std::optional<double> value, float fallback) {
  if (!value) return fallback;
  if (std::isfinite(*value) && *value >= 0.0 && *value < 1.0) return static_cast<float>(*value);
  return err(core::fill(texts::kFraction, {name, num(*value)}));
}

Checked<std::int64_t> clip_seconds_to_ticks(const models::Project& project, std::string_view name,
                                            std::optional<double> seconds, std::int64_t current,
                                            const models::Clip& clip) {
  if (!seconds) return current;
  const double s = *seconds;
  if (s < 0.0) return err(core::fill(texts::kNotNegative, {name, num(s)}));
  if (!std::isfinite(s)) return err(core::fill(texts::kFinite, {name}));
  const core::Rational rate = project.timeline.frame_rate;
  const double v = (s * static_cast<double>(rate.num)) / static_cast<double>(rate.den);
  if (std::isnan(v) || std::fabs(v) > kMaxExactInteger) return err(core::fill(texts::kOutOfRange, {name, num(s)}));
  const std::int64_t ticks = std::llround(v);
  if (ticks > clip.timeline.duration.value) {
    return err(core::fill(texts::kLongerThanClip, {name, num(s), id_text(clip.id.value),
                                                     fixed3(timeline_seconds(project, clip.timeline.duration.value))}));
  }
  return ticks;
}

std::string model_error_text(const models::ModelError& error) { return error.display(); }

}  // namespace velmora::ai::validate_detail
