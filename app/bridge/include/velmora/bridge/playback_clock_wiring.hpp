#pragma once
// Installs the playback clock's handlers on the wall clock: PlaybackClock.compute_tick gives the
// tick playback has reached from the elapsed time, the timeline rate and the speed, and
// PlaybackClock.finished ends playback (TimelineState.playing false) on a later turn of the event
// loop, after the playback step that raised it has returned. Playback runs without sound until an
// audio output drives the clock at normal speed. Called once at start-up on the UI thread.

namespace velmora::bridge {

class UiGlobals;

void wire_playback_clock(UiGlobals& globals);

}  // namespace velmora::bridge
