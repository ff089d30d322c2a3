// The timeline: clip placement, tracks with their order rule, duration and audio queries.
#include "velmora/models/timeline.hpp"

#include <algorithm>

#include "model/wide_int.hpp"

namespace velmora::models {
namespace {

using detail::Int128;

std::size_t clamp_index(std::size_t index, std::size_t size) noexcept { return index < size ? index : size; }

void settle_order(Timeline& t) {
  timeline_normalize_main_track(t);
  timeline_sort_track_order(t);
}

}  // namespace

bool canvas_is_default(const CanvasSettings& canvas) noexcept {
  return canvas.aspect == CanvasAspect::Auto && canvas.background == Rgb{0, 0, 0};
}

Timeline timeline_new(std::int32_t num, std::int32_t den) {
  Timeline t;
  t.frame_rate = core::Rational(num, den);
  return t;
}

Track* timeline_track_by_id_mut(Timeline& timeline, TrackId id) noexcept {
  const auto it = timeline.tracks.find(id);
  return it == timeline.tracks.end() ? nullptr : &it->second;
}

const Track* timeline_track_by_id(const Timeline& timeline, TrackId id) noexcept {
  const auto it = timeline.tracks.find(id);
  return it == timeline.tracks.end() ? nullptr : &it->second;
}

std::optional<TrackId> timeline_track_id_of_clip(const Timeline& timeline, ClipId id) noexcept {
  const auto it = timeline.clip_index.find(id);
  if (it == timeline.clip_index.end()) return std::nullopt;
  return it->second;
}

const Clip* timeline_clip_by_id(const Timeline& timeline, ClipId id) noexcept {
  const auto track_id = timeline_track_id_of_clip(timeline, id);
  if (!track_id) return nullptr;
  const Track* track = timeline_track_by_id(timeline, *track_id);
  return track == nullptr ? nullptr : track_clip_by_id(*track, id);
}

Clip* timeline_clip_by_id_mut(Timeline& timeline, ClipId id) noexcept {
  const auto track_id = timeline_track_id_of_clip(timeline, id);
  if (!track_id) return nullptr;
  Track* track = timeline_track_by_id_mut(timeline, *track_id);
  if (track == nullptr) return nullptr;
  const auto it = track->clips.find(id);
  return it == track->clips.end() ? nullptr : &it->second;
}

bool track_kind_accepts(TrackKind kind, const ClipSource& content) noexcept {
  const Generator* g = content.generator();
  switch (kind) {
    case TrackKind::Video:
    case TrackKind::Audio: return content.is_media();
    case TrackKind::Text: return g != nullptr && g->kind() == GeneratorKind::Text;
    case TrackKind::Sticker:
      return g != nullptr && (g->kind() == GeneratorKind::SolidColor || g->kind() == GeneratorKind::Shape ||
                              g->kind() == GeneratorKind::Sticker || g->kind() == GeneratorKind::Lottie);
    case TrackKind::Effect: return g != nullptr && g->kind() == GeneratorKind::Effect;
    case TrackKind::Filter: return g != nullptr && g->kind() == GeneratorKind::Filter;
    case TrackKind::Adjustment: return g != nullptr && g->kind() == GeneratorKind::Adjustment;
  }
  return false;
}

ModelResult<ClipId> timeline_insert_clip(Timeline& timeline, TrackId track_id, Clip clip) {
  if (timeline.clip_index.contains(clip.id)) return core::err(ModelError::DuplicateClipId{clip.id});
  Track* track = timeline_track_by_id_mut(timeline, track_id);
  if (track == nullptr) return core::err(ModelError::TrackNotFound{track_id});
  if (!track_kind_accepts(track->kind, clip.content)) {
    return core::err(ModelError::TrackCannotHoldClip{track_id, track->kind});
  }
  auto overlap = track_find_overlap(*track, clip.timeline, std::nullopt);
  if (!overlap) return core::err(std::move(overlap).error());
  if (*overlap) return core::err(ModelError::ClipOverlap{track_id});
  const ClipId id = clip.id;
  track->clips.insert_or_assign(id, std::move(clip));
  timeline.clip_index[id] = track_id;
  return id;
}

std::optional<Clip> timeline_remove_clip(Timeline& timeline, ClipId id) {
  const auto it = timeline.clip_index.find(id);
  if (it == timeline.clip_index.end()) return std::nullopt;
  const TrackId track_id = it->second;
  timeline.clip_index.erase(it);
  Track* track = timeline_track_by_id_mut(timeline, track_id);
  if (track == nullptr) return std::nullopt;
  auto node = track->clips.extract(id);
  if (node.empty()) return std::nullopt;
  return std::move(node.mapped());
}

TrackId timeline_add_track(Timeline& timeline, Track track) {
  return timeline_insert_track_at(timeline, std::move(track), timeline.order.size());
}

TrackId timeline_insert_track_at(Timeline& timeline, Track track, std::size_t index) {
  const TrackId id = track.id;
  timeline.tracks.insert_or_assign(id, std::move(track));
  const auto at = static_cast<std::ptrdiff_t>(clamp_index(index, timeline.order.size()));
  timeline.order.insert(timeline.order.begin() + at, id);
  settle_order(timeline);
  return id;
}

std::optional<Track> timeline_remove_track(Timeline& timeline, TrackId id) {
  auto node = timeline.tracks.extract(id);
  if (node.empty()) return std::nullopt;
  Track track = std::move(node.mapped());
  std::erase(timeline.order, id);
  for (const auto& [clip_id, clip] : track.clips) timeline.clip_index.erase(clip_id);
  if (track.main) settle_order(timeline);
  return track;
}

ModelResult<TrackId> timeline_restore_track(Timeline& timeline, Track track, std::size_t index) {
  if (timeline.tracks.contains(track.id)) return core::err(ModelError::InvalidTimeRange{});
  for (const auto& [clip_id, clip] : track.clips) {
    if (timeline.clip_index.contains(clip_id)) return core::err(ModelError::InvalidTimeRange{});
  }
  const TrackId id = track.id;
  const auto at = static_cast<std::ptrdiff_t>(clamp_index(index, timeline.order.size()));
  timeline.order.insert(timeline.order.begin() + at, id);
  std::vector<ClipId> clip_ids;
  clip_ids.reserve(track.clips.size());
  for (const auto& [clip_id, clip] : track.clips) clip_ids.push_back(clip_id);
  timeline.tracks.insert_or_assign(id, std::move(track));
  settle_order(timeline);
  for (const ClipId c : clip_ids) timeline.clip_index[c] = id;
  return id;
}

ModelResult<void> timeline_move_track_to_index(Timeline& timeline, TrackId id, std::size_t index) {
  const auto it = std::find(timeline.order.begin(), timeline.order.end(), id);
  if (it == timeline.order.end()) return core::err(ModelError::TrackNotFound{id});
  const auto p = static_cast<std::size_t>(it - timeline.order.begin());
  if (index == p) return {};
  timeline.order.erase(it);
  const auto at = static_cast<std::ptrdiff_t>(clamp_index(index, timeline.order.size()));
  timeline.order.insert(timeline.order.begin() + at, id);
  timeline_sort_track_order(timeline);
  return {};
}

int timeline_track_order_key(const Timeline& timeline, TrackId id) noexcept {
  const Track* t = timeline_track_by_id(timeline, id);
  if (t == nullptr) return 2;
  if (t->kind == TrackKind::Audio) return 0;
  if (t->main) return 1;
  if (t->kind == TrackKind::Text) return 3;
  return 2;
}

void timeline_sort_track_order(Timeline& timeline) {
  std::stable_sort(timeline.order.begin(), timeline.order.end(), [&timeline](TrackId a, TrackId b) {
    return timeline_track_order_key(timeline, a) < timeline_track_order_key(timeline, b);
  });
}

void timeline_normalize_main_track(Timeline& timeline) {
  bool have_main = false;
  Track* first_video = nullptr;
  for (const TrackId id : timeline.order) {
    Track* t = timeline_track_by_id_mut(timeline, id);
    if (t == nullptr) continue;
    if (t->kind != TrackKind::Video) {
      t->main = false;
      continue;
    }
    if (first_video == nullptr) first_video = t;
    if (t->main) {
      if (have_main) t->main = false;
      have_main = true;
    }
  }
  if (!have_main && first_video != nullptr) first_video->main = true;
}

bool timeline_has_main_track(const Timeline& timeline) noexcept {
  return std::any_of(timeline.order.begin(), timeline.order.end(), [&timeline](TrackId id) {
    const Track* t = timeline_track_by_id(timeline, id);
    return t != nullptr && t->main;
  });
}

core::RationalTime timeline_duration(const Timeline& timeline) noexcept {
  // The largest clip end, whatever its sign (0 only when there is no clip at all).
  Int128 end = 0;
  bool any = false;
  for (const auto& [track_id, track] : timeline.tracks) {
    for (const auto& [clip_id, clip] : track.clips) {
      const Int128 e = static_cast<Int128>(clip.timeline.start.value) + clip.timeline.duration.value;
      if (!any || e > end) end = e;
      any = true;
    }
  }
  return core::RationalTime(static_cast<std::int64_t>(std::clamp<Int128>(end, INT64_MIN, INT64_MAX)),
                            timeline.frame_rate);
}

bool timeline_clip_has_linked_audio_clip(const Timeline& timeline, ClipId id) noexcept {
  const Clip* clip = timeline_clip_by_id(timeline, id);
  if (clip == nullptr || !clip->link) return false;
  for (const TrackId track_id : timeline.order) {
    const Track* t = timeline_track_by_id(timeline, track_id);
    if (t == nullptr || t->kind != TrackKind::Audio) continue;
    for (const auto& [other_id, other] : t->clips) {
      if (other.link == clip->link) return true;
    }
  }
  return false;
}

std::vector<LinkId> timeline_audio_link_groups(const Timeline& timeline) {
  std::vector<LinkId> groups;
  for (const auto& [track_id, track] : timeline.tracks) {
    if (track.kind != TrackKind::Audio) continue;
    for (const auto& [clip_id, clip] : track.clips) {
      if (clip.link) groups.push_back(*clip.link);
    }
  }
  std::sort(groups.begin(), groups.end());
  groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
  return groups;
}

bool timeline_clip_plays_own_audio(const Timeline& timeline, ClipId id) noexcept {
  const Clip* clip = timeline_clip_by_id(timeline, id);
  if (clip == nullptr || clip->freeze_frame) return false;
  const Track* track = timeline_track_by_id(timeline, *timeline_track_id_of_clip(timeline, id));
  if (track == nullptr) return false;
  switch (track->kind) {
    case TrackKind::Audio: return true;
    case TrackKind::Video: return !timeline_clip_has_linked_audio_clip(timeline, id);
    default: return false;
  }
}

}  // namespace velmora::models
