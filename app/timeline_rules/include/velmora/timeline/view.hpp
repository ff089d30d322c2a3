#pragma once
// The timeline as the geometry reads it: lanes in display order (row 0 is the top lane), each
// with its clips, the marker ticks and the frame rate. It is built once per published timeline
// (the bridge builds it beside the rows QML draws) and only read afterwards.
//
// A clip covers the half-open span [start, start + length):
//
//        start            end = start + length
//          |<---- length --->|
//   tick:  s   s+1  ...    e-1 | e          e is the next clip's start when they abut
//
// Row r of the lanes is drawn from y = (r + 1) × pitch in lane content coordinates: one empty
// band of one pitch lies above the first lane (row -1), see mapping.hpp.

#include <cstdint>
#include <string>
#include <vector>

#include "velmora/timeline/ticks.hpp"

namespace velmora::timeline {

// Track kinds in the project's order; lanes and library items carry the code.
enum class TrackKind : std::uint8_t { Video = 0, Audio = 1, Text = 2, Sticker = 3, Effect = 4, Filter = 5, Adjustment = 6 };

struct ClipSpan {
  std::string id;
  std::string link_id;  // the clip's link group; empty when it is not linked
  Tick start = 0;
  Tick length = 0;
  // The rate `start` and `length` count in; 0/0 (or anything not positive) means the view's rate.
  std::int32_t rate_num = 0;
  std::int32_t rate_den = 0;
  Tick head_room = 0;  // how far a trim may move the start left (negative counts as 0)
  Tick tail_room = 0;  // how far a trim may move the end right (negative counts as 0)
  std::vector<Tick> beats;  // beat marks as timeline ticks

  Tick end() const noexcept { return tick_add(start, length); }
};

struct Lane {
  std::string id;  // the track id as decimal text
  TrackKind kind = TrackKind::Video;
  std::uint32_t color = 0xFF000000u;  // lane colour of its kind, 0xAARRGGBB
  bool main = false;                  // the magnetic main track; the first lane so marked counts
  bool locked = false;                // takes no drops, moves or marquee selection
  bool duck_source = false;           // an audio lane that drives ducking
  std::vector<ClipSpan> clips;        // model order (start, then id, as published)
};

struct TimelineView {
  std::int32_t rate_num = 24;
  std::int32_t rate_den = 1;
  std::vector<Lane> lanes;
  std::vector<Tick> markers;  // marker ticks in model order
};

// One clip of the view with its lane, for walks over every clip. Refs point into the view, which
// must outlive them.
struct ClipRef {
  const Lane* lane = nullptr;
  const ClipSpan* clip = nullptr;
  std::int32_t row = 0;  // the lane's index
};

// Every clip, lanes in display order and clips in model order within a lane.
std::vector<ClipRef> collect_clip_refs(const TimelineView& view);

// Timeline order: by row, then by start (two clips of a lane never share a start).
inline bool timeline_order(const ClipRef& a, const ClipRef& b) noexcept {
  return a.row != b.row ? a.row < b.row : a.clip->start < b.clip->start;
}

// The first lane marked main and its row; -1 when there is none.
std::int32_t main_lane_row(const TimelineView& view) noexcept;

}  // namespace velmora::timeline
