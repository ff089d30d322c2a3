#include "velmora/models/edits/transitions.hpp"

#include <algorithm>
#include <string>

#include "edits/messages.hpp"
#include "edits/support.hpp"
#include "velmora/models/catalogue.hpp"

namespace velmora::models {

using namespace edits_detail;

namespace {

bool kind_takes_transitions(TrackKind kind) noexcept {
  return kind == TrackKind::Video || kind == TrackKind::Text || kind == TrackKind::Sticker;
}

// The track holding the clip, for set and remove: ClipNotFound when the index lacks the clip; a
// missing track counts as having no transition.
ModelResult<Track*> junction_track(Project& project, ClipId left) {
  const std::optional<TrackId> track_id = timeline_track_id_of_clip(project.timeline, left);
  if (!track_id) return err(clip_not_found(left));
  Track* track = timeline_track_by_id_mut(project.timeline, *track_id);
  if (track == nullptr) return err(invalid(std::string(msg::kNoTransition)));
  return track;
}

std::vector<Transition>::iterator find_by_left(Track& track, ClipId left) {
  return std::find_if(track.transitions.begin(), track.transitions.end(),
                      [left](const Transition& t) { return t.left == left; });
}

}  // namespace

ModelResult<void> project_add_transition(Project& project, ClipId left, std::string_view transition_id) {
  if (transition_def_by_id(transition_id) == nullptr) return err(invalid(msg::unknown_transition(transition_id)));
  const std::optional<TrackId> track_id = timeline_track_id_of_clip(project.timeline, left);
  if (!track_id) return err(clip_not_found(left));
  Track* track = timeline_track_by_id_mut(project.timeline, *track_id);
  if (track == nullptr) return err(clip_not_found(left));
  if (!kind_takes_transitions(track->kind)) {
    return err(invalid(msg::transitions_not_supported(track_kind_name(track->kind))));
  }
  const Clip* clip = track_clip_by_id(*track, left);
  if (clip == nullptr) return err(invalid(std::string(msg::kNoAbuttingClip)));
  // Exact end in 128 bits: a clip whose end leaves 64 bits simply has no neighbour.
  const __int128 end = static_cast<__int128>(clip->timeline.start.value) + clip->timeline.duration.value;
  // The clip map iterates in ascending id, so among several candidates the lowest id wins.
  const Clip* right = nullptr;
  for (const auto& [id, other] : track->clips) {
    if (id != left && other.timeline.start.value == end) {
      right = &other;
      break;
    }
  }
  if (right == nullptr) return err(invalid(std::string(msg::kNoAbuttingClip)));
  track_set_transition(*track, Transition{left, right->id, std::string(transition_id), kNewTransitionTicks});
  return {};
}

ModelResult<void> project_set_transition_duration(Project& project, ClipId left, std::int64_t duration) {
  ModelResult<Track*> track = junction_track(project, left);
  if (!track) return err(std::move(track).error());
  const auto it = find_by_left(**track, left);
  if (it == (*track)->transitions.end()) return err(invalid(std::string(msg::kNoTransition)));
  it->duration = std::max<std::int64_t>(duration, 1);
  return {};
}

ModelResult<void> project_remove_transition(Project& project, ClipId left) {
  ModelResult<Track*> track = junction_track(project, left);
  if (!track) return err(std::move(track).error());
  const auto it = find_by_left(**track, left);
  if (it == (*track)->transitions.end()) return err(invalid(std::string(msg::kNoTransition)));
  (*track)->transitions.erase(it);
  return {};
}

bool timeline_has_transitions(const Project& project) noexcept {
  const Timeline& timeline = project.timeline;
  return std::any_of(timeline.order.begin(), timeline.order.end(), [&timeline](TrackId id) {
    const Track* track = timeline_track_by_id(timeline, id);
    return track != nullptr && !track->transitions.empty();
  });
}

TransitionSnapshot timeline_snapshot_track_transitions(const Project& project) {
  TransitionSnapshot snapshot;
  for (const TrackId id : project.timeline.order) {
    if (const Track* track = timeline_track_by_id(project.timeline, id)) {
      snapshot.tracks.emplace_back(track->id, track->transitions);
    }
  }
  return snapshot;
}

void timeline_restore_track_transitions(Project& project, TransitionSnapshot snapshot) {
  for (auto& [id, transitions] : snapshot.tracks) {
    if (Track* track = timeline_track_by_id_mut(project.timeline, id)) track->transitions = std::move(transitions);
  }
}

bool timeline_prune_transitions(Project& project) {
  bool removed = false;
  for (const TrackId id : project.timeline.order) {
    if (Track* track = timeline_track_by_id_mut(project.timeline, id)) removed = track_prune_transitions(*track) || removed;
  }
  return removed;
}

}  // namespace velmora::models
