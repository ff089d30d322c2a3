#include "velmora/timeline/clip_filters.hpp"

#include "id_lookup.hpp"

namespace velmora::timeline {

Ids ids_without(const Ids& ids, const Ids& drop) {
  const IdLookup dropped(drop);
  Ids out;
  for (const std::string& id : ids) {
    if (!dropped.contains(id)) out.push_back(id);
  }
  return out;
}

Ids ids_present_in_entries(const Ids& ids, const std::vector<ClipRef>& refs) {
  std::unordered_set<std::string_view> present;
  present.reserve(refs.size());
  for (const ClipRef& r : refs) present.insert(r.clip->id);
  Ids out;
  for (const std::string& id : ids) {
    if (present.contains(id)) out.push_back(id);
  }
  return out;
}

std::vector<ClipRef> entries_with_link(const std::vector<ClipRef>& refs, std::string_view link_id) {
  std::vector<ClipRef> out;
  for (const ClipRef& r : refs) {
    if (r.clip->link_id == link_id) out.push_back(r);
  }
  return out;
}

std::vector<ClipRef> entries_in_selection(const std::vector<ClipRef>& refs, const Ids& ids) {
  const IdLookup selected(ids);
  std::vector<ClipRef> out;
  for (const ClipRef& r : refs) {
    if (selected.contains(r.clip->id)) out.push_back(r);
  }
  return out;
}

std::vector<ClipRef> entries_in_rectangle(const std::vector<ClipRef>& refs, float row_high, float row_low,
                                          Tick tick_high, Tick tick_low) {
  std::vector<ClipRef> out;
  for (const ClipRef& r : refs) {
    const auto row = static_cast<float>(r.row);
    if (r.lane->locked || !(row < row_high) || !(row + 1.0f > row_low)) continue;
    if (r.clip->start < tick_high && r.clip->end() > tick_low) out.push_back(r);
  }
  return out;
}

}  // namespace velmora::timeline
