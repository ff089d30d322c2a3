// Tracks, placing media, generated clips, arranging clips, links, markers and the canvas.
#include <algorithm>
#include <cmath>
#include <vector>

#include "lowering.hpp"
#include "velmora/core/format.hpp"
#include "velmora/models/timeline.hpp"
#include "velmora/models/track.hpp"

namespace velmora::ai::validate_detail {


namespace {

constexpr std::size_t kMaxLinkIds = 64;

// The shared steps of add_clip and ripple_insert: track, media, media lane, ranges.
Checked<std::pair<core::TimeRange, core::RationalTime>> media_placement(const models::Project& p, std::uint64_t track,
                                                                        std::uint64_t media, std::string_view at_name,
                                                                        double source_start, double source_duration,
                                                                        double at) {
  auto t = find_track(p, track);
  if (!t) return core::err(std::move(t).error());
  auto m = find_media(p, media);
  if (!m) return core::err(std::move(m).error());
  if (auto refused = require_media_lane(**t)) return core::err(std::move(*refused));
  const MediaExtent extent{(*m)->id.value, (*m)->frame_rate, (*m)->duration.value};
  return source_range_from_seconds(p.timeline.frame_rate, extent, at_name, source_start, source_duration, at);
}

// The other clips of the timeline (tracks in display order) that share the link group.
std::vector<std::uint64_t> linked_clip_ids(const models::Project& p, const models::Clip& clip, models::LinkId link) {
  std::vector<std::uint64_t> ids;
  for (models::TrackId track_id : p.timeline.order) {
    const models::Track* track = models::timeline_track_by_id(p.timeline, track_id);
    if (track == nullptr) continue;
    for (const auto& [id, other] : track->clips) {
      if (id != clip.id && other.link == link) ids.push_back(id.value);
    }
  }
  return ids;
}

Checked<std::size_t> link_id_count(std::string_view tool, const std::vector<std::uint64_t>& ids) {
  if (ids.size() > kMaxLinkIds) {
    return core::err(core::fill(texts::kTooManyIds, {tool, id_text(kMaxLinkIds), id_text(ids.size())}));
  }
  return ids.size();
}

}  // namespace

// --- tracks ---

Validated lower(const AddTrack& c, const models::Project&) {
  std::optional<std::size_t> index;
  if (c.index) index = *c.index;
  return edit(Action::AddTrack{index, c.name, false, model_track_kind(c.kind)});
}

Validated lower(const RemoveTrack& c, const models::Project& p) {
  auto track = find_track(p, c.track);
  if (!track) return refuse(std::move(track));
  if ((*track)->main) return refuse(core::fill(texts::kMainTrack, {id_text(c.track)}));
  return edit(Action::RemoveTrack{(*track)->id});
}

Validated lower(const SetTrackEnabled& c, const models::Project& p) {
  auto track = find_track(p, c.track);
  if (!track) return refuse(std::move(track));
  return edit(Action::SetTrackEnabled{(*track)->id, c.enabled});
}

Validated lower(const SetTrackMuted& c, const models::Project& p) {
  auto track = find_track(p, c.track);
  if (!track) return refuse(std::move(track));
  return edit(Action::SetTrackMuted{(*track)->id, c.muted});
}

Validated lower(const SetTrackLocked& c, const models::Project& p) {
  auto track = find_track(p, c.track);
  if (!track) return refuse(std::move(track));
  return edit(Action::SetTrackLocked{(*track)->id, c.locked});
}

// --- placing media ---

Validated lower(const AddClip& c, const models::Project& p) {
  auto placed = media_placement(p, c.track, c.media, "start", c.source_start, c.source_duration, c.start);
  if (!placed) return refuse(std::move(placed));
  return edit(Action::AddClip{track_id(c.track), models::MediaId(c.media), placed->first, placed->second});
}

Validated lower(const RippleInsert& c, const models::Project& p) {
  auto placed = media_placement(p, c.track, c.media, "at", c.source_start, c.source_duration, c.at);
  if (!placed) return refuse(std::move(placed));
  return edit(Action::RippleInsert{track_id(c.track), models::MediaId(c.media), placed->first, placed->second});
}

Validated lower(const ExtractAudio& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  const models::Clip& clip = **found;
  const std::string id = id_text(c.clip);
  const auto video_track_id = models::timeline_track_id_of_clip(p.timeline, clip.id);
  if (!video_track_id) return refuse(core::fill(texts::kNotOnTimeline, {id}));
  const models::Track* video_track = models::timeline_track_by_id(p.timeline, *video_track_id);
  if (video_track == nullptr) return refuse(core::fill(texts::kMissingTrack, {id, id_text(video_track_id->value)}));
  const models::ClipSource::Media* source = clip.content.media();
  if (source == nullptr) return refuse(core::fill(texts::kExtractGenerated, {id}));
  if (video_track->kind != models::TrackKind::Video) {
    return refuse(core::fill(texts::kExtractNotVideoTrack, {id, track_kind_word(video_track->kind)}));
  }
  if (video_track->locked) {
    return refuse(core::fill(texts::kExtractVideoLocked, {id_text(video_track->id.value), id}));
  }
  auto media = find_media(p, source->media.value);
  if (!media) return refuse(std::move(media));
  if ((*media)->is_image) return refuse(core::fill(texts::kExtractNoVideo, {id}));
  if (!(*media)->has_audio) return refuse(core::fill(texts::kExtractNoAudio, {id, id_text(source->media.value)}));
  if ((*media)->width == 0) return refuse(core::fill(texts::kExtractNoVideo, {id}));
  if (models::timeline_clip_has_linked_audio_clip(p.timeline, clip.id)) {
    return refuse(core::fill(texts::kExtractAlreadyDone, {id}));
  }
  if (clip.link) {
    std::vector<std::uint64_t> linked = linked_clip_ids(p, clip, *clip.link);
    if (!linked.empty()) return refuse(core::fill(texts::kExtractLinked, {id, known_id_list_text(std::move(linked))}));
  }
  auto audio = find_track(p, c.track);
  if (!audio) return refuse(std::move(audio));
  const models::Track& audio_track = **audio;
  if (audio_track.kind != models::TrackKind::Audio) {
    return refuse(core::fill(texts::kExtractNotAudioTrack, {id_text(c.track), track_kind_word(audio_track.kind)}));
  }
  if (audio_track.locked) return refuse(core::fill(texts::kExtractAudioLocked, {id_text(c.track)}));
  auto overlap = models::track_find_overlap(audio_track, clip.timeline, std::nullopt);
  if (!overlap) return refuse(model_error_text(overlap.error()));
  if (*overlap) return refuse(core::fill(texts::kExtractOverlap, {id_text(c.track), id}));
  return edit(Action::ExtractAudio{clip.id, audio_track.id});
}

// --- generated clips ---

Validated lower(const AddGenerated& c, const models::Project& p) {
  auto track = find_track(p, c.track);
  if (!track) return refuse(std::move(track));
  models::Generator generator = generator_from_wire(c.generator, nullptr);
  if (auto refused = require_generator_lane(**track, generator)) return refuse(std::move(*refused));
  auto range = time_range_from_seconds(p.timeline.frame_rate, c.start, c.duration);
  if (!range) return refuse(std::move(range));
  return edit(Action::AddGenerated{std::move(generator), (*track)->id, *range});
}

Validated lower(const SetGenerator& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  const models::Generator* current = (*found)->content.generator();
  if (current == nullptr) return refuse(core::fill(texts::kSetGeneratorOnMedia, {id_text(c.clip)}));
  return edit(Action::SetGenerator{(*found)->id, generator_from_wire(c.generator, current)});
}

// --- arranging clips ---

Validated lower(const DuplicateClip& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  const models::Clip& clip = **found;
  auto dest = find_track(p, c.to_track);
  if (!dest) return refuse(std::move(dest));
  const models::Track& track = **dest;
  if (!models::track_kind_accepts(track.kind, clip.content)) {
    return refuse(core::fill(texts::kDuplicateLane, {id_text(c.clip), id_text(c.to_track), track_kind_word(track.kind)}));
  }
  if (track.locked) return refuse(core::fill(texts::kDuplicateLocked, {id_text(c.to_track)}));
  auto start = seconds_to_ticks(p.timeline.frame_rate, "start", c.start);
  if (!start) return refuse(std::move(start));
  if (auto negative = require_non_negative_seconds("start", c.start); !negative) return refuse(std::move(negative));
  const std::int64_t length = clip.timeline.duration.value;
  const core::TimeRange range(*start, core::RationalTime(length, p.timeline.frame_rate));
  auto overlap = models::track_find_overlap(track, range, std::nullopt);
  if (!overlap) return refuse(model_error_text(overlap.error()));
  if (*overlap) {
    return refuse(core::fill(texts::kDuplicateOverlap,
                       {id_text(c.to_track), id_text(c.clip), fixed3(timeline_seconds(p, start->value)),
                        fixed3(timeline_seconds(p, saturating_add(start->value, length))), fixed3(timeline_seconds(p, length))}));
  }
  return edit(Action::DuplicateClip{clip.id, track.id, *start});
}

Validated lower(const MoveClip& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  auto dest = find_track(p, c.to_track);
  if (!dest) return refuse(std::move(dest));
  if (!models::track_kind_accepts((*dest)->kind, (*found)->content)) {
    return refuse(core::fill(texts::kMoveLane, {id_text(c.clip), id_text(c.to_track), track_kind_word((*dest)->kind)}));
  }
  auto start = seconds_to_ticks(p.timeline.frame_rate, "start", c.start);
  if (!start) return refuse(std::move(start));
  if (auto negative = require_non_negative_seconds("start", c.start); !negative) return refuse(std::move(negative));
  return edit(Action::MoveClip{(*found)->id, (*dest)->id, *start});
}

Validated lower(const TrimClip& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  auto range = time_range_from_seconds(p.timeline.frame_rate, c.start, c.duration);
  if (!range) return refuse(std::move(range));
  return edit(Action::TrimClip{(*found)->id, *range});
}

Validated lower(const SplitClip& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  const models::Clip& clip = **found;
  auto at = seconds_to_ticks(p.timeline.frame_rate, "at", c.at);
  if (!at) return refuse(std::move(at));
  const std::int64_t start = clip.timeline.start.value;
  const std::int64_t end = clip_end_tick(clip);
  if (at->value <= start || at->value >= end) {
    return refuse(core::fill(texts::kSplitOutside, {fixed3(c.at), id_text(c.clip), fixed3(timeline_seconds(p, start)),
                                                       fixed3(timeline_seconds(p, end))}));
  }
  return edit(Action::SplitClip{clip.id, *at});
}

Validated lower(const RemoveClip& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  return edit(Action::RemoveClip{(*found)->id});
}

Validated lower(const RippleDelete& c, const models::Project& p) {
  auto found = find_clip(p, c.clip);
  if (!found) return refuse(std::move(found));
  return edit(Action::RippleDelete{(*found)->id});
}

Validated lower(const ShiftClips& c, const models::Project& p) {
  auto track = find_track(p, c.track);
  if (!track) return refuse(std::move(track));
  if (auto negative = require_non_negative_seconds("from", c.from); !negative) return refuse(std::move(negative));
  auto from = seconds_to_ticks(p.timeline.frame_rate, "from", c.from);
  if (!from) return refuse(std::move(from));
  auto delta = seconds_to_ticks(p.timeline.frame_rate, "delta", c.delta);
  if (!delta) return refuse(std::move(delta));
  if (delta->value == 0) return refuse(core::fill(texts::kShiftZero, {core::fmt_fixed(c.delta, 4, true)}));
  return edit(Action::ShiftClips{*from, *delta, (*track)->id});
}

// --- links ---

Validated lower(const LinkClips& c, const models::Project& p) {
  if (c.clips.size() < 2) return refuse(std::string(texts::kLinkTooFew));
  if (auto count = link_id_count("link_clips", c.clips); !count) return refuse(std::move(count));
  std::vector<models::ClipId> ids;
  ids.reserve(c.clips.size());
  for (std::uint64_t id : c.clips) {
    auto found = find_clip(p, id);
    if (!found) return refuse(std::move(found));
    ids.push_back((*found)->id);
  }
  return edit(Action::LinkClips{std::move(ids)});
}

Validated lower(const UnlinkClips& c, const models::Project& p) {
  if (c.clips.empty()) return refuse(std::string(texts::kUnlinkTooFew));
  if (auto count = link_id_count("unlink_clips", c.clips); !count) return refuse(std::move(count));
  for (std::size_t i = 1; i < c.clips.size(); ++i) {
    if (std::find(c.clips.begin(), c.clips.begin() + static_cast<std::ptrdiff_t>(i), c.clips[i]) !=
        c.clips.begin() + static_cast<std::ptrdiff_t>(i)) {
      return refuse(core::fill(texts::kUnlinkDuplicate, {id_text(c.clips[i])}));
    }
  }
  std::vector<models::ClipId> ids;
  ids.reserve(c.clips.size());
  bool any_linked = false;
  for (std::uint64_t id : c.clips) {
    auto found = find_clip(p, id);
    if (!found) return refuse(std::move(found));
    any_linked = any_linked || (*found)->link.has_value();
    ids.push_back((*found)->id);
  }
  if (!any_linked) return refuse(std::string(texts::kUnlinkNothing));
  return edit(Action::UnlinkClips{std::move(ids)});
}

// --- markers and canvas ---

Validated lower(const AddMarker& c, const models::Project& p) {
  if (auto negative = require_non_negative_seconds("at", c.at); !negative) return refuse(std::move(negative));
  auto tick = seconds_to_ticks(p.timeline.frame_rate, "at", c.at);
  if (!tick) return refuse(std::move(tick));
  std::optional<models::MarkerColor> color;
  if (c.color) color = model_marker_color(*c.color);
  return edit(Action::AddMarker{*tick, c.name.value_or(std::string()), color});
}

Validated lower(const RemoveMarker& c, const models::Project& p) {
  auto marker = find_marker(p, c.marker);
  if (!marker) return refuse(std::move(marker));
  return edit(Action::RemoveMarker{(*marker)->id});
}

Validated lower(const SetMarker& c, const models::Project& p) {
  auto found = find_marker(p, c.marker);
  if (!found) return refuse(std::move(found));
  const models::Marker& marker = **found;
  core::RationalTime tick = marker.tick;
  if (c.at) {
    if (auto negative = require_non_negative_seconds("at", *c.at); !negative) return refuse(std::move(negative));
    auto converted = seconds_to_ticks(p.timeline.frame_rate, "at", *c.at);
    if (!converted) return refuse(std::move(converted));
    tick = *converted;
  }
  const models::MarkerColor color = c.color ? model_marker_color(*c.color) : marker.color;
  return edit(Action::SetMarker{marker.id, tick, c.name.value_or(marker.name), color});
}

Validated lower(const SetCanvas& c, const models::Project& p) {
  models::CanvasSettings canvas = p.timeline.canvas;
  if (c.aspect) canvas.aspect = model_canvas_aspect(*c.aspect);
  if (c.background) canvas.background = models::Rgb{(*c.background)[0], (*c.background)[1], (*c.background)[2]};
  return edit(Action::SetCanvas{canvas});
}

}  // namespace velmora::ai::validate_detail
