#include "velmora/bridge/playback_clock_wiring.hpp"

#include <QObject>
#include <QTimer>

#include "velmora/bridge/rules/transport.hpp"
#include "velmora/bridge/ui_globals.hpp"

namespace velmora::bridge {

void wire_playback_clock(UiGlobals& globals) {
  PlaybackClock& clock = globals.playback_clock();
  clock.compute_tick_handler.install(&rules::wall_clock_tick);
  TimelineState& timeline = globals.timeline_state();
  // The timer belongs to TimelineState: a finish that outlives the globals does nothing.
  QObject::connect(&clock, &PlaybackClock::finished, &timeline,
                   [&timeline] { QTimer::singleShot(0, &timeline, [&timeline] { timeline.set_playing(false); }); });
}

}  // namespace velmora::bridge
