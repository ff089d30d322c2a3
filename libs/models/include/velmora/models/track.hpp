#pragma once
// A track: one lane of the timeline with its clips (keyed by ClipId, iterated in ascending id)
// and the transitions between its abutting clips; and the timeline's markers.
//
// Clip ranges are compared by tick value at the timeline rate, half-open:
//   [10, 20) and [20, 30) touch but do not overlap; tick 20 belongs to the second clip.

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
#include "velmora/models/kinds.hpp"

namespace velmora::models {

// A transition at the junction where `left` ends and `right` starts.
struct Transition {
  ClipId left;
  ClipId right;
  std::string transition_id;  // transition catalogue id
  std::int64_t duration = 0;  // ticks
  friend bool operator==(const Transition&, const Transition&) = default;
};

struct Track {
  TrackId id;
  TrackKind kind = TrackKind::Video;
  std::string name;
  bool enabled = true;
  bool muted = false;
  bool locked = false;
  bool pinned = false;
  bool main = false;
  bool duck_source = false;
  std::map<ClipId, Clip> clips;  // each clip under its own id
  std::vector<Transition> transitions;
  friend bool operator==(const Track&, const Track&) = default;
};

enum class MarkerColor : std::uint8_t { Teal, Blue, Purple, Pink, Red, Orange, Yellow, Green };
// "teal", "blue", "purple", "pink", "red", "orange", "yellow", "green".
std::string_view marker_color_name(MarkerColor c) noexcept;

struct Marker {
  MarkerId id;
  core::RationalTime tick;  // at the timeline rate once inserted, value >= 0
  std::string name;
  MarkerColor color = MarkerColor::Teal;
  friend bool operator==(const Marker&, const Marker&) = default;
};

// --- track queries ---

const Clip* track_clip_by_id(const Track& track, ClipId id) noexcept;
// Every clip of the track (in ascending ClipId; callers that need timeline order sort).
const std::map<ClipId, Clip>& track_clips_iter(const Track& track) noexcept;
// All clips, sorted by start tick, then ClipId.
std::vector<const Clip*> track_clips_sorted(const Track& track);
// Largest start + duration over the clips (saturating); 0 without clips.
std::int64_t track_end_tick(const Track& track) noexcept;
// Whether a clip (other than `ignore`) overlaps the range; RateMismatch when a visited clip's
// start rate differs from the range's. A range or clip without positive duration overlaps nothing.
ModelResult<bool> track_find_overlap(const Track& track, const core::TimeRange& range,
                                     std::optional<ClipId> ignore);
// The clip covering the tick, none, or RateMismatch.
ModelResult<const Clip*> track_clip_at_tick(const Track& track, core::RationalTime tick);
const Transition* track_transition_after_clip(const Track& track, ClipId left) noexcept;
// Both clips on the track and end of left == start of right.
bool track_clips_abut(const Track& track, ClipId left, ClipId right) noexcept;

// --- track upkeep ---

// Replaces the transition with the same `left`, else appends.
void track_set_transition(Track& track, Transition transition);
// Keeps only transitions whose clips still abut; true when any was removed.
bool track_prune_transitions(Track& track);

}  // namespace velmora::models
