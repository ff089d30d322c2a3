#pragma once
// Small timelines for the geometry tables, written as lanes of (id, start, length) clips.

#include <string>
#include <utility>
#include <vector>

#include "velmora/timeline/view.hpp"

namespace velmora::timeline::testing {

inline ClipSpan clip(std::string id, Tick start, Tick length, std::string link = {}) {
  ClipSpan c;
  c.id = std::move(id);
  c.start = start;
  c.length = length;
  c.link_id = std::move(link);
  c.head_room = 536870911;
  c.tail_room = 536870911;
  return c;
}

inline ClipSpan with_room(ClipSpan c, Tick head, Tick tail) {
  c.head_room = head;
  c.tail_room = tail;
  return c;
}

struct LaneFlags {
  bool main = false;
  bool locked = false;
  bool duck_source = false;
};

inline Lane lane(std::string id, TrackKind kind, std::vector<ClipSpan> clips, LaneFlags flags = {}) {
  Lane l;
  l.id = std::move(id);
  l.kind = kind;
  l.color = 0xFF000000u | static_cast<std::uint32_t>(l.id.size() * 0x111111u);
  l.main = flags.main;
  l.locked = flags.locked;
  l.duck_source = flags.duck_source;
  l.clips = std::move(clips);
  return l;
}

inline TimelineView view(std::vector<Lane> lanes, std::vector<Tick> markers = {}) {
  TimelineView v;
  v.rate_num = 30;
  v.rate_den = 1;
  v.lanes = std::move(lanes);
  v.markers = std::move(markers);
  return v;
}

}  // namespace velmora::timeline::testing
