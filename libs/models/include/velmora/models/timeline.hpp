#pragma once
// The timeline: tracks (keyed by TrackId, iterated in ascending id), their display order, the
// index from every clip to its track, the markers and the canvas settings.
//
// Track order rule: `order` is stably sorted by key  Audio 0 < main 1 < other visual 2 < Text 3,
// and at most one Video track is main (timeline_normalize_main_track).

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/core/time.hpp"
#include "velmora/models/clip.hpp"
#include "velmora/models/error.hpp"
#include "velmora/models/ids.hpp"
#include "velmora/models/track.hpp"

namespace velmora::models {

enum class CanvasAspect : std::uint8_t { Auto, R16x9, R9x16, R1x1, R4x5, R21x9 };
// "auto", "16:9", "9:16", "1:1", "4:5", "21:9".
std::string_view canvas_aspect_name(CanvasAspect a) noexcept;

struct CanvasSettings {
  CanvasAspect aspect = CanvasAspect::Auto;
  Rgb background{0, 0, 0};
  friend bool operator==(const CanvasSettings&, const CanvasSettings&) = default;
};
bool canvas_is_default(const CanvasSettings& canvas) noexcept;

struct Timeline {
  core::Rational frame_rate{30, 1};
  std::map<TrackId, Track> tracks;
  std::vector<TrackId> order;               // display order
  std::map<ClipId, TrackId> clip_index;     // every clip → the track holding it
  std::vector<Marker> markers;              // sorted by tick value, then MarkerId
  CanvasSettings canvas;
  friend bool operator==(const Timeline&, const Timeline&) = default;
};

// An empty timeline at num/den (neither reduced nor validated).
Timeline timeline_new(std::int32_t num, std::int32_t den);

const Clip* timeline_clip_by_id(const Timeline& timeline, ClipId id) noexcept;
Clip* timeline_clip_by_id_mut(Timeline& timeline, ClipId id) noexcept;
const Track* timeline_track_by_id(const Timeline& timeline, TrackId id) noexcept;
Track* timeline_track_by_id_mut(Timeline& timeline, TrackId id) noexcept;
std::optional<TrackId> timeline_track_id_of_clip(const Timeline& timeline, ClipId id) noexcept;

// Whether a track of this kind may hold a clip with this content.
bool track_kind_accepts(TrackKind kind, const ClipSource& content) noexcept;

// Checks in order: DuplicateClipId, TrackNotFound, TrackCannotHoldClip, overlap (its error or
// ClipOverlap); then stores the clip and its index entry.
ModelResult<ClipId> timeline_insert_clip(Timeline& timeline, TrackId track, Clip clip);
// Removes the index entry and the clip; transitions are left for the caller to prune.
std::optional<Clip> timeline_remove_clip(Timeline& timeline, ClipId id);

TrackId timeline_add_track(Timeline& timeline, Track track);
TrackId timeline_insert_track_at(Timeline& timeline, Track track, std::size_t index);
std::optional<Track> timeline_remove_track(Timeline& timeline, TrackId id);
// Puts back a removed track with its clips; InvalidTimeRange when its id or a clip id is present.
ModelResult<TrackId> timeline_restore_track(Timeline& timeline, Track track, std::size_t index);
ModelResult<void> timeline_move_track_to_index(Timeline& timeline, TrackId id, std::size_t index);
// The track order key: Audio 0, main 1, Text 3, anything else (or a missing track) 2.
int timeline_track_order_key(const Timeline& timeline, TrackId id) noexcept;
void timeline_sort_track_order(Timeline& timeline);
void timeline_normalize_main_track(Timeline& timeline);
bool timeline_has_main_track(const Timeline& timeline) noexcept;
// Largest start + duration over every clip (saturating), at the timeline rate; 0 without clips.
core::RationalTime timeline_duration(const Timeline& timeline) noexcept;

bool timeline_clip_plays_own_audio(const Timeline& timeline, ClipId id) noexcept;
bool timeline_clip_has_linked_audio_clip(const Timeline& timeline, ClipId id) noexcept;
// The link groups that have a clip on an audio track, sorted and unique: gathered once when many
// clips are asked about (asking each clip alone walks every audio clip).
std::vector<LinkId> timeline_audio_link_groups(const Timeline& timeline);

// --- markers ---

// Refuses a negative tick, a non-positive rate or a present id (InvalidTimeRange); rescales the
// tick to the timeline rate (nearest, halves up; TimeOverflow if it leaves 64 bits) and inserts
// in (tick, id) order.
ModelResult<MarkerId> timeline_insert_marker(Timeline& timeline, Marker marker);
// Re-inserts with the new values; on failure the old marker is put back unchanged.
ModelResult<void> timeline_update_marker(Timeline& timeline, MarkerId id, core::RationalTime tick,
                                         std::string name, MarkerColor color);
std::optional<Marker> timeline_remove_marker(Timeline& timeline, MarkerId id);
const Marker* timeline_marker_by_id(const Timeline& timeline, MarkerId id) noexcept;

}  // namespace velmora::models
