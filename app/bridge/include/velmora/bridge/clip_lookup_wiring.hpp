#pragma once
// Installs the handler of InspectorState.lookup_clip: a clip found by its track and id in the
// timeline view model (ProjectState.timeline), as the timeline's split, extract-audio and clip
// menu commands ask for it. Called once at start-up on the UI thread, before QML loads.

#include <QString>

namespace velmora::bridge {

class UiGlobals;
struct ClipLookup;
struct TimelineSnapshot;

// The first track whose id is `track_id` and, on it, the first clip whose id is `clip_id`; not
// found (every field zero) when either id is empty or nothing matches. The track's flag is set
// for every track that is not a video track; the clip's extract flag while the view model says its
// sound can be extracted (a media clip with pictures and sound whose sound is not out yet).
ClipLookup lookup_clip(const TimelineSnapshot& timeline, const QString& track_id, const QString& clip_id);

void wire_clip_lookup(UiGlobals& globals);

}  // namespace velmora::bridge
