// Timeline markers: kept sorted by tick value, then MarkerId.
#include <algorithm>

#include "model/wide_int.hpp"
#include "velmora/models/timeline.hpp"

namespace velmora::models {
namespace {

using detail::UInt128;

bool marker_before(const Marker& a, const Marker& b) noexcept {
  if (a.tick.value != b.tick.value) return a.tick.value < b.tick.value;
  return a.id < b.id;
}

// The tick at the timeline rate: nearest, halves rounded up (v >= 0 here).
ModelResult<core::RationalTime> marker_tick_at(core::RationalTime tick, core::Rational f) {
  if (f.num < 1 || f.den < 1) return core::RationalTime(0, f);
  if (tick.rate == f) return tick;
  const UInt128 v = static_cast<UInt128>(tick.value);
  const UInt128 num = static_cast<UInt128>(tick.rate.num);
  const UInt128 den = static_cast<UInt128>(tick.rate.den);
  const UInt128 fnum = static_cast<UInt128>(f.num);
  const UInt128 fden = static_cast<UInt128>(f.den);
  const UInt128 q = (v * den * fnum + (num * fden) / 2) / (num * fden);
  if (q > static_cast<UInt128>(INT64_MAX)) return core::err(ModelError::time_overflow());
  return core::RationalTime(static_cast<std::int64_t>(q), f);
}

}  // namespace

const Marker* timeline_marker_by_id(const Timeline& timeline, MarkerId id) noexcept {
  for (const auto& m : timeline.markers) {
    if (m.id == id) return &m;
  }
  return nullptr;
}

ModelResult<MarkerId> timeline_insert_marker(Timeline& timeline, Marker marker) {
  if (marker.tick.value < 0 || marker.tick.rate.num < 1 || marker.tick.rate.den < 1 ||
      timeline_marker_by_id(timeline, marker.id) != nullptr) {
    return core::err(ModelError::InvalidTimeRange{});
  }
  auto tick = marker_tick_at(marker.tick, timeline.frame_rate);
  if (!tick) return core::err(std::move(tick).error());
  marker.tick = *tick;
  const auto at = std::upper_bound(timeline.markers.begin(), timeline.markers.end(), marker,
                                   [](const Marker& m, const Marker& e) { return marker_before(m, e); });
  const MarkerId id = marker.id;
  timeline.markers.insert(at, std::move(marker));
  return id;
}

ModelResult<void> timeline_update_marker(Timeline& timeline, MarkerId id, core::RationalTime tick, std::string name,
                                         MarkerColor color) {
  const auto it = std::find_if(timeline.markers.begin(), timeline.markers.end(),
                               [id](const Marker& m) { return m.id == id; });
  if (it == timeline.markers.end()) return core::err(ModelError::MarkerNotFound{id});
  Marker old = std::move(*it);
  timeline.markers.erase(it);
  auto inserted = timeline_insert_marker(timeline, Marker{id, tick, std::move(name), color});
  if (!inserted) {
    // The old marker goes back through the same insertion, so it returns to its sorted place.
    // That can itself refuse it (its tick carries the timeline rate, which a file may give as
    // 0/1); the marker is then put back as it was rather than lost.
    Marker keep = old;
    if (!timeline_insert_marker(timeline, std::move(old))) {
      const auto at = std::upper_bound(timeline.markers.begin(), timeline.markers.end(), keep,
                                       [](const Marker& m, const Marker& e) { return marker_before(m, e); });
      timeline.markers.insert(at, std::move(keep));
    }
    return core::err(std::move(inserted).error());
  }
  return {};
}

std::optional<Marker> timeline_remove_marker(Timeline& timeline, MarkerId id) {
  const auto it = std::find_if(timeline.markers.begin(), timeline.markers.end(),
                               [id](const Marker& m) { return m.id == id; });
  if (it == timeline.markers.end()) return std::nullopt;
  Marker m = std::move(*it);
  timeline.markers.erase(it);
  return m;
}

}  // namespace velmora::models
