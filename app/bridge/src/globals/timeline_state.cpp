#include "velmora/bridge/globals/timeline_state.hpp"

namespace velmora::bridge {

void TimelineState::set_selection(const TimelineSelection& selection) {
  set_selected_ids(selection.ids);
  set_selected_track_id(selection.track_id);
  set_selected_clip_id(selection.clip_id);
}

}  // namespace velmora::bridge
