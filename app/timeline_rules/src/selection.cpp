#include "velmora/timeline/selection.hpp"

#include <algorithm>
#include <unordered_map>
#include <string_view>
#include <unordered_set>

#include "id_lookup.hpp"
#include "velmora/timeline/clip_filters.hpp"

namespace velmora::timeline {

namespace {

const ClipRef* find_ref(const std::vector<ClipRef>& refs, std::string_view clip_id) {
  for (const ClipRef& r : refs) {
    if (r.clip->id == clip_id) return &r;
  }
  return nullptr;
}

// The clip's id with its link group in timeline order, from refs already collected.
Ids links_from_refs(const std::vector<ClipRef>& refs, std::string_view clip_id, bool follow_links) {
  const ClipRef* found = find_ref(refs, clip_id);
  if (!follow_links || found == nullptr || found->clip->link_id.empty()) return Ids{std::string(clip_id)};
  std::vector<ClipRef> group = entries_with_link(refs, found->clip->link_id);
  std::stable_sort(group.begin(), group.end(), timeline_order);
  Ids out;
  out.reserve(group.size());
  for (const ClipRef& r : group) out.push_back(r.clip->id);
  return out;
}

// The first ref in timeline order whose id is kept (the earlier ref wins a tie).
const ClipRef* first_in_timeline_order(const std::vector<ClipRef>& refs, const IdLookup& kept) {
  const ClipRef* best = nullptr;
  for (const ClipRef& r : refs) {
    if (kept.contains(r.clip->id) && (best == nullptr || timeline_order(r, *best))) best = &r;
  }
  return best;
}

void set_primary(Selection& s, const ClipRef* r) {
  if (r == nullptr) return;
  s.clip_id = r->clip->id;
  s.track_id = r->lane->id;
}

}  // namespace

Ids clip_with_links(const TimelineView& view, std::string_view clip_id, bool follow_links) {
  return links_from_refs(collect_clip_refs(view), clip_id, follow_links);
}

Selection select_clip(const TimelineView& view, std::string_view track_id, std::string_view clip_id,
                      bool follow_links) {
  return Selection{std::string(clip_id), std::string(track_id), clip_with_links(view, clip_id, follow_links)};
}

Selection toggle_clip(const TimelineView& view, const Ids& ids, std::string_view track_id, std::string_view clip_id,
                      bool follow_links) {
  const std::vector<ClipRef> refs = collect_clip_refs(view);
  const Ids group = links_from_refs(refs, clip_id, follow_links);
  Selection out;
  out.ids = ids_without(ids, group);
  if (selection_contains(ids, clip_id)) {
    set_primary(out, first_in_timeline_order(refs, IdLookup(out.ids)));
    return out;
  }
  out.ids.insert(out.ids.end(), group.begin(), group.end());
  out.clip_id = std::string(clip_id);
  out.track_id = std::string(track_id);
  return out;
}

Selection selection_marquee(const TimelineView& view, Tick tick_low, Tick tick_high, bool follow_links, float row_low,
                            float row_high) {
  const std::vector<ClipRef> refs = collect_clip_refs(view);
  std::vector<ClipRef> hits = entries_in_rectangle(refs, row_high, row_low, tick_high, tick_low);
  std::stable_sort(hits.begin(), hits.end(), timeline_order);
  Selection out;
  if (hits.empty()) return out;
  set_primary(out, &hits.front());
  // Link groups of the hits, gathered in one walk rather than one walk per hit.
  std::unordered_map<std::string_view, std::vector<ClipRef>> groups;
  if (follow_links) {
    for (const ClipRef& h : hits) {
      if (!h.clip->link_id.empty()) groups.try_emplace(h.clip->link_id);
    }
    for (const ClipRef& r : refs) {
      auto it = groups.find(r.clip->link_id);
      if (it != groups.end()) it->second.push_back(r);
    }
    for (auto& [link, members] : groups) std::stable_sort(members.begin(), members.end(), timeline_order);
  }
  std::unordered_set<std::string_view> present;
  const auto add = [&](const std::string& id) {
    if (present.insert(id).second) out.ids.push_back(id);
  };
  for (const ClipRef& h : hits) {
    const auto it = h.clip->link_id.empty() ? groups.end() : groups.find(h.clip->link_id);
    if (it == groups.end()) {
      add(h.clip->id);
      continue;
    }
    for (const ClipRef& member : it->second) add(member.clip->id);
  }
  return out;
}

Selection selection_prune(const TimelineView& view, const Ids& ids, std::string_view primary) {
  const std::vector<ClipRef> refs = collect_clip_refs(view);
  Selection out;
  out.ids = ids_present_in_entries(ids, refs);
  const ClipRef* kept_primary = selection_contains(out.ids, primary) ? find_ref(refs, primary) : nullptr;
  set_primary(out, kept_primary != nullptr ? kept_primary : first_in_timeline_order(refs, IdLookup(out.ids)));
  return out;
}

std::vector<ClipSpanRow> selection_spans(const TimelineView& view, const Ids& ids) {
  std::vector<ClipRef> selected = entries_in_selection(collect_clip_refs(view), ids);
  std::stable_sort(selected.begin(), selected.end(), timeline_order);
  std::vector<ClipSpanRow> out;
  out.reserve(selected.size());
  for (const ClipRef& r : selected) out.push_back(ClipSpanRow{r.lane->color, r.clip->length, r.row, r.clip->start});
  return out;
}

bool selection_contains(const Ids& ids, std::string_view clip_id) noexcept {
  return std::find(ids.begin(), ids.end(), clip_id) != ids.end();
}

bool selection_has_linked_clip(const TimelineView& view, const Ids& ids) {
  const IdLookup selected(ids);
  std::unordered_map<std::string_view, int> members;  // clips per link group
  std::unordered_set<std::string_view> chosen;         // the groups of selected clips
  for (const Lane& lane : view.lanes) {
    for (const ClipSpan& clip : lane.clips) {
      if (clip.link_id.empty()) continue;
      ++members[clip.link_id];
      if (selected.contains(clip.id)) chosen.insert(clip.link_id);
    }
  }
  return std::any_of(chosen.begin(), chosen.end(), [&](std::string_view group) { return members[group] > 1; });
}

}  // namespace velmora::timeline
