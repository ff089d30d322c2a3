#pragma once
// Small filters over the clip refs and id lists that the selection is built from. Ids are
// compared as exact texts ("12" and "012" differ); spans and ranges are half-open.

#include <string_view>
#include <vector>

#include "velmora/timeline/selection.hpp"
#include "velmora/timeline/view.hpp"

namespace velmora::timeline {

// The ids, in their order, that are not in `drop`.
Ids ids_without(const Ids& ids, const Ids& drop);
// The ids, in their order, that name a clip of the refs (duplicates kept).
Ids ids_present_in_entries(const Ids& ids, const std::vector<ClipRef>& refs);
// The refs of one link group, in ref order.
std::vector<ClipRef> entries_with_link(const std::vector<ClipRef>& refs, std::string_view link_id);
// The refs whose id is among the ids, in ref order.
std::vector<ClipRef> entries_in_selection(const std::vector<ClipRef>& refs, const Ids& ids);
// The refs a marquee hits: unlocked lane, band [row, row + 1) crossing the open interval
// (row_low, row_high) strictly on both sides, span meeting [tick_low, tick_high).
std::vector<ClipRef> entries_in_rectangle(const std::vector<ClipRef>& refs, float row_high, float row_low,
                                          Tick tick_high, Tick tick_low);

}  // namespace velmora::timeline
