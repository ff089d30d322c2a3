#pragma once
// PlaybackClock: playback clock and audio output during playback.

#include <QObject>
#include <QString>

#include "velmora/bridge/handler.hpp"
#include "velmora/bridge/property_macros.hpp"

namespace velmora::bridge {

class UiGlobals;

class PlaybackClock : public QObject {
  Q_OBJECT

 public:
  explicit PlaybackClock(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

  // The playhead tick for the current time; 0 until the wiring installs the routine.
  Q_INVOKABLE int compute_tick(int start_tick, int start_ms, int now_ms, int rate_num, int rate_den, int speed_num,
                               int speed_den) const {
    return compute_tick_handler(start_tick, start_ms, now_ms, rate_num, rate_den, speed_num, speed_den);
  }

  Handler<int(int, int, int, int, int, int, int)> compute_tick_handler;

 Q_SIGNALS:
  // start the audio output at the tick when the speed is 1/1, else stop it
  void start(int tick, int speed_num, int speed_den);
  // stop the audio output
  void stop();
  // stop the audio output, then clear TimelineState.playing from a zero-delay timer
  void finished();

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
