#pragma once
// The multi-clip selection: select or toggle one clip, select by marquee, drop ids that no longer
// exist, outline the selection and preview moving it as a group. Linked clips (a video clip and
// its extracted audio) are taken together when the caller follows links. Ids are compared as
// exact texts. Each operation returns a new value; the selection itself lives in TimelineState.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/timeline/snap.hpp"
#include "velmora/timeline/view.hpp"

namespace velmora::timeline {

struct Selection {
  std::string clip_id;  // the primary clip; empty with its track when there is none
  std::string track_id;
  std::vector<std::string> ids;
  friend bool operator==(const Selection&, const Selection&) = default;
};

struct GroupMoveRow {
  std::string clip_id;
  std::string track_id;  // the lane the clip moves to; empty when that row cannot be read
  Tick start_tick = 0;
  friend bool operator==(const GroupMoveRow&, const GroupMoveRow&) = default;
};

struct GroupMovePreview {
  std::vector<ClipSpanRow> spans;
  std::vector<GroupMoveRow> moves;
  Tick delta = 0;
  std::int32_t row_delta = 0;
  Tick guide_tick = 0;
  bool snapped = false;
  bool unchanged = true;
  bool valid = false;
  friend bool operator==(const GroupMovePreview&, const GroupMovePreview&) = default;
};

using Ids = std::vector<std::string>;

// The clip's id with its link group (timeline order) when following links; else the id alone,
// whether or not it exists.
Ids clip_with_links(const TimelineView& view, std::string_view clip_id, bool follow_links);

Selection select_clip(const TimelineView& view, std::string_view track_id, std::string_view clip_id,
                      bool follow_links);
Selection toggle_clip(const TimelineView& view, const Ids& ids, std::string_view track_id, std::string_view clip_id,
                      bool follow_links);
// Clips on unlocked lanes whose band [row, row + 1) meets the open rows (row_low, row_high) and
// whose span meets [tick_low, tick_high); the first in timeline order is primary.
Selection selection_marquee(const TimelineView& view, Tick tick_low, Tick tick_high, bool follow_links, float row_low,
                            float row_high);
// The ids that still name a clip, in their order; the primary kept when it survives, else the
// first survivor in timeline order.
Selection selection_prune(const TimelineView& view, const Ids& ids, std::string_view primary);

std::vector<ClipSpanRow> selection_spans(const TimelineView& view, const Ids& ids);
bool selection_contains(const Ids& ids, std::string_view clip_id) noexcept;
// A selected clip shares its link group with another clip. A group of one is no link: the
// worker's unlink leaves every former member in a group of its own.
bool selection_has_linked_clip(const TimelineView& view, const Ids& ids);

// Moving the whole selection with the clip under the pointer (the anchor) by `tick_delta` and to
// `target_row`: one shift for every clip, snapped by the anchor's edges, never before tick 0,
// changing lanes only when every selected clip is of the first one's kind.
GroupMovePreview group_move_preview(const TimelineView& view, const Ids& ids, std::string_view anchor_track_id,
                                    std::string_view anchor_clip_id, Tick tick_delta, std::int32_t target_row,
                                    Tick playhead, std::int32_t threshold);

}  // namespace velmora::timeline
