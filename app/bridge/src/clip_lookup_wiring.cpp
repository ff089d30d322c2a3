#include "velmora/bridge/clip_lookup_wiring.hpp"

#include <QString>

#include "velmora/bridge/records.hpp"
#include "velmora/bridge/timeline_rows.hpp"
#include "velmora/bridge/ui_globals.hpp"

namespace velmora::bridge {

namespace {

constexpr int kVideoTrack = 0;

}  // namespace

ClipLookup lookup_clip(const TimelineSnapshot& timeline, const QString& track_id, const QString& clip_id) {
  ClipLookup found;
  if (track_id.isEmpty() || clip_id.isEmpty()) return found;
  for (const QVariant& t : timeline.tracks) {
    const auto track = t.value<TimelineTrackRow>();
    if (track.id != track_id) continue;
    for (const QVariant& c : track.clips) {
      const auto clip = c.value<TimelineClipRow>();
      if (clip.id != clip_id) continue;
      found.found = true;
      found.clip_start_tick = clip.start_tick;
      found.clip_duration_ticks = clip.duration_ticks;
      found.extract_flag = clip.audio_extractable;
      found.track_flag = track.kind != kVideoTrack;
      return found;
    }
  }
  return found;
}

void wire_clip_lookup(UiGlobals& globals) { globals.inspector_state().lookup_clip_handler.install(&lookup_clip); }

}  // namespace velmora::bridge
