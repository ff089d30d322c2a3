#pragma once
// SequenceMetrics: timecode and sequence measure.

#include <QObject>
#include <QString>

#include "velmora/bridge/handler.hpp"
#include "velmora/bridge/property_macros.hpp"
#include "velmora/bridge/records.hpp"

namespace velmora::bridge {

class UiGlobals;

class SequenceMetrics : public QObject {
  Q_OBJECT

 public:
  explicit SequenceMetrics(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

  // Timecode text of a tick; "" until the wiring installs the routine.
  Q_INVOKABLE QString format_timecode(int tick, int rate_num, int rate_den, bool drop_frame) const {
    return format_timecode_handler(tick, rate_num, rate_den, drop_frame);
  }
  // Frame rate and end tick of the sequence; 0/0 and 0 until the wiring installs the routine.
  Q_INVOKABLE velmora::bridge::SequenceMeasure measure(const velmora::bridge::TimelineSnapshot& timeline) const {
    return measure_handler(timeline);
  }

  Handler<QString(int, int, int, bool)> format_timecode_handler;
  Handler<SequenceMeasure(const TimelineSnapshot&)> measure_handler;

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
