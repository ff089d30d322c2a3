#pragma once
// Snapping and placement previews: where a moved clip, a trimmed edge or a dropped library item
// would land. The timeline draws these records while the pointer moves and commits the same
// record on release, so what a ghost shows is what the edit does.
//
// The threshold is in ticks (the caller converts its pixel tolerance at the current zoom; 0 when
// snapping is off). Snap targets, in the order they are tried: tick 0, the playhead, every
// marker, then every other clip's start, end and beats. A closer target replaces an earlier one
// only when strictly closer, so ties keep the earlier target.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/timeline/view.hpp"

namespace velmora::timeline {

struct SnapOutcome {
  Tick guide_tick = 0;  // where the guide line is drawn
  Tick start_tick = 0;  // the span's new start (may be negative: callers clamp)
  bool snapped = false;
  friend bool operator==(const SnapOutcome&, const SnapOutcome&) = default;
};

// One clip rectangle drawn over the timeline (a trim partner, a selection outline, a ghost).
struct ClipSpanRow {
  std::uint32_t color = 0;
  Tick length = 0;
  std::int32_t track_row = 0;
  Tick start_tick = 0;
  friend bool operator==(const ClipSpanRow&, const ClipSpanRow&) = default;
};

struct TrimContext {
  Tick start = 0;
  Tick length = 0;
  Tick head_room = 0;   // at least 0
  Tick tail_room = 0;   // at least 0
  Tick prev_end = 0;    // largest end of the lane's other clips at or before start; 0 when none
  Tick next_start = 0;  // smallest start of the lane's other clips at or after end
  friend bool operator==(const TrimContext&, const TrimContext&) = default;
};
inline constexpr Tick kNoNextStart = 1073741823;

struct MagneticInsertion {
  Tick marker_tick = 0;  // the insertion mark in the current layout
  Tick start_tick = 0;   // the item's start once the main track has closed up
  bool unchanged = false;
  friend bool operator==(const MagneticInsertion&, const MagneticInsertion&) = default;
};

struct ClipMovePreview {
  std::string track_id;  // empty when refused or the clip is missing
  Tick marker_tick = 0;
  Tick length = 0;
  Tick start_tick = 0;
  Tick guide_tick = 0;
  std::int32_t track_row = 0;
  bool snapped = false;
  bool insert = false;  // inserted into the magnetic main track
  bool rejected = false;
  bool unchanged = false;
  bool valid = false;
  friend bool operator==(const ClipMovePreview&, const ClipMovePreview&) = default;
};

struct ClipTrimPreview {
  std::vector<ClipSpanRow> linked;  // linked partners as they would look after the trim
  Tick length = 0;
  Tick start_tick = 0;
  Tick guide_tick = 0;
  bool snapped = false;
  bool unchanged = false;
  bool valid = false;
  friend bool operator==(const ClipTrimPreview&, const ClipTrimPreview&) = default;
};

struct LibraryDropPreview {
  std::string track_id;  // empty when no lane takes the item
  Tick marker_tick = 0;
  Tick start_tick = 0;
  Tick guide_tick = 0;
  std::int32_t track_row = 0;
  bool snapped = false;
  bool insert = false;
  friend bool operator==(const LibraryDropPreview&, const LibraryDropPreview&) = default;
};

// Snaps the span [start, start + length) to the targets; the end edge takes part only when the
// span is at least twice the threshold long. The clip (track id, clip id) is no target of its
// own; empty ids exclude nothing.
SnapOutcome snap_span(const TimelineView& view, std::string_view track_id, std::string_view clip_id, Tick start,
                      Tick length, std::int32_t threshold, Tick playhead);

// No clip of the lane but the ignored one overlaps [start, start + length).
bool lane_range_is_free(const Lane& lane, Tick start, Tick length, std::optional<std::string_view> ignore);

std::optional<TrimContext> trim_context(const TimelineView& view, std::string_view track_id,
                                        std::string_view clip_id);
bool track_is_main(const TimelineView& view, std::string_view track_id) noexcept;

// Where an item proposed at `proposed` lands in the magnetic main lane, which closes gaps; the
// dragged clip (when it is on this lane) leaves its own slot.
MagneticInsertion magnetic_insertion(const Lane& main_lane, std::optional<std::string_view> dragged_id,
                                     Tick proposed);

ClipMovePreview clip_move_preview(const TimelineView& view, std::string_view track_id, std::string_view clip_id,
                                  Tick tick_delta, std::int32_t target_row, Tick playhead, std::int32_t threshold,
                                  bool magnet);

ClipTrimPreview clip_trim_preview(const TimelineView& view, std::string_view track_id, std::string_view clip_id,
                                  bool from_start, Tick tick_delta, Tick playhead, std::int32_t threshold,
                                  bool follow_links, bool magnet);

LibraryDropPreview library_drop_preview(const TimelineView& view, std::int32_t kind, Tick length, Tick start,
                                        std::int32_t target_row, Tick playhead, std::int32_t threshold, bool magnet);

}  // namespace velmora::timeline
