// Transport: play, pause, seeking, shuttle, the play range and the playback clock's step.

#include <algorithm>
#include <cmath>
#include <limits>

#include "velmora/bridge/globals/timeline_actions.hpp"
#include "velmora/bridge/rules/transport.hpp"
#include "velmora/bridge/ui_globals.hpp"

namespace velmora::bridge {

namespace {

// How far the playhead may be from the clock's last write before it counts as moved by someone
// else (a seek or a step while playing).
constexpr double kMovedTolerance = 0.000001;

}  // namespace

int TimelineActions::clock_now_ms() const {
  return static_cast<int>(std::min<qint64>(clock_.elapsed(), std::numeric_limits<int>::max()));
}

int TimelineActions::sequence_end() const {
  const SequenceMeasure measure = globals_.sequence_metrics().measure(globals_.project_state().timeline());
  return std::max(measure.end_tick, 0);
}

bool TimelineActions::has_in_out_range() const {
  const TimelineState& t = globals_.timeline_state();
  return rules::has_in_out_range(t.in_mark(), t.out_mark());
}

int TimelineActions::play_range_start() const {
  const TimelineState& t = globals_.timeline_state();
  return rules::play_range(t.in_mark(), t.out_mark(), sequence_end()).start;
}

int TimelineActions::play_range_end() const {
  const TimelineState& t = globals_.timeline_state();
  return rules::play_range(t.in_mark(), t.out_mark(), sequence_end()).end;
}

void TimelineActions::start_clock() {
  TimelineState& t = globals_.timeline_state();
  set_clock_start_tick(t.playhead());
  set_clock_start_ms(clock_now_ms());
  set_clock_last_tick(t.playhead());
  t.set_playing(true);
  Q_EMIT globals_.playback_clock().start(t.playhead(), t.playback_rate(), t.playback_rate_divisor());
}

void TimelineActions::play() {
  if (sequence_end() < 1) return;
  TimelineState& t = globals_.timeline_state();
  t.set_playback_rate(1);
  t.set_playback_rate_divisor(1);
  const int start = play_range_start();
  if (t.playhead() >= play_range_end() || t.playhead() < start) t.set_playhead(start);
  start_clock();
}

void TimelineActions::pause() {
  globals_.timeline_state().set_playing(false);
  Q_EMIT globals_.playback_clock().stop();
}

void TimelineActions::toggle_play() {
  if (globals_.timeline_state().playing()) {
    pause();
  } else {
    play();
  }
}

void TimelineActions::seek_to_start() { globals_.timeline_state().set_playhead(0); }

void TimelineActions::seek_to_end() { globals_.timeline_state().set_playhead(sequence_end()); }

void TimelineActions::seek_to_tick(int tick) { globals_.timeline_state().set_playhead(rules::clamped_tick(tick, sequence_end())); }

void TimelineActions::step_playhead(int delta) {
  TimelineState& t = globals_.timeline_state();
  t.set_playhead(rules::stepped_playhead(t.playhead(), delta, sequence_end()));
}

void TimelineActions::shuttle_forward() {
  if (sequence_end() < 1) return;
  TimelineState& t = globals_.timeline_state();
  t.set_playback_rate(rules::shuttle_rate(t.playing(), t.playback_rate(), true));
  t.set_playback_rate_divisor(1);
  if (t.playhead() >= play_range_end()) t.set_playhead(play_range_start());
  start_clock();
}

void TimelineActions::shuttle_reverse() {
  if (sequence_end() < 1) return;
  TimelineState& t = globals_.timeline_state();
  t.set_playback_rate(rules::shuttle_rate(t.playing(), t.playback_rate(), false));
  t.set_playback_rate_divisor(1);
  if (t.playhead() <= play_range_start()) t.set_playhead(play_range_end());
  start_clock();
}

void TimelineActions::toggle_loop() {
  TimelineState& t = globals_.timeline_state();
  t.set_loop_enabled(!t.loop_enabled());
}

void TimelineActions::advance_playback() {
  TimelineState& t = globals_.timeline_state();
  if (!t.playing()) return;
  if (std::abs(static_cast<double>(t.playhead()) - static_cast<double>(clock_last_tick())) >= kMovedTolerance) {
    start_clock();  // a seek or step moved the playhead: the clock goes on from there
    return;
  }
  const TimelineSnapshot& timeline = globals_.project_state().timeline();
  set_clock_next_tick(globals_.playback_clock().compute_tick(clock_start_tick(), clock_start_ms(), clock_now_ms(),
                                                             timeline.rate_num, timeline.rate_den, t.playback_rate(),
                                                             t.playback_rate_divisor()));
  const int next = clock_next_tick();
  const int start = play_range_start();
  const int end = play_range_end();
  const bool forward = t.playback_rate() >= 0;
  if (forward ? next >= end : next <= start) {
    if (t.loop_enabled() && end > start) {
      t.set_playhead(forward ? start : end);
      start_clock();
    } else {
      t.set_playhead(forward ? end : start);
      set_clock_last_tick(t.playhead());
      // The wiring stops the audio and clears `playing` on a later turn of the event loop.
      Q_EMIT globals_.playback_clock().finished();
    }
    return;
  }
  t.set_playhead(next);
  set_clock_last_tick(next);
}

}  // namespace velmora::bridge
