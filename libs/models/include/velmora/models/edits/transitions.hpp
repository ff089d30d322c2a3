#pragma once
// Transition edits: put a transition on the junction at a clip's right end, change its length,
// take it away; and the whole-timeline copy, restore and clean-up of the transition lists that the
// edit engine wraps around edits which move, trim, split or remove clips.
//
//   track:  [ left clip ][ right clip ]        a junction is named by its left clip;
//                       ^ junction             a track holds at most one transition per left clip
//
// Every checked operation refuses before it changes anything.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "velmora/models/error.hpp"
#include "velmora/models/project.hpp"

namespace velmora::models {

// The length of a new transition, in ticks, whatever the frame rate.
inline constexpr std::int64_t kNewTransitionTicks = 24;

// A copy of every listed track's transitions, in the timeline's track order (tracks without
// transitions included with an empty list).
struct TransitionSnapshot {
  std::vector<std::pair<TrackId, std::vector<Transition>>> tracks;
  friend bool operator==(const TransitionSnapshot&, const TransitionSnapshot&) = default;
};

// Puts a transition (24 ticks) between the clip and the clip that starts where it ends, replacing
// one already at that junction. Checks in order: catalogue id ("unknown transition '<id>'"),
// clip (ClipNotFound), track kind ("transitions aren't supported on <Kind> lanes" for Audio,
// Effect, Filter and Adjustment tracks), neighbour ("clip has no abutting clip to its right";
// several candidates: the lowest ClipId).
ModelResult<void> project_add_transition(Project& project, ClipId left, std::string_view transition_id);

// Sets the length of the transition at the clip's right junction to max(duration, 1).
// ClipNotFound, or "clip has no transition at its right junction".
ModelResult<void> project_set_transition_duration(Project& project, ClipId left, std::int64_t duration);

// Removes the transition at the clip's right junction; the others keep their order.
ModelResult<void> project_remove_transition(Project& project, ClipId left);

// True when any track listed in the order has a transition.
bool timeline_has_transitions(const Project& project) noexcept;
TransitionSnapshot timeline_snapshot_track_transitions(const Project& project);
// Each listed track that still exists gets its list back; pairs of deleted tracks are ignored and
// tracks the snapshot does not name keep theirs.
void timeline_restore_track_transitions(Project& project, TransitionSnapshot snapshot);
// Drops, on every listed track, the transitions whose clips no longer abut; true when any went.
bool timeline_prune_transitions(Project& project);

}  // namespace velmora::models
