#include "velmora/bridge/globals/timeline_state.hpp"

#include "velmora/core/display_text.hpp"

namespace velmora::bridge {

void TimelineState::set_selection(const TimelineSelection& selection) {
  set_selected_ids(selection.ids);
  set_selected_track_id(selection.track_id);
  set_selected_clip_id(selection.clip_id);
}

QString TimelineState::name_to_commit(const QString& typed) const {
  return QString::fromStdString(core::clean_typed_name(typed.toStdString()));
}

}  // namespace velmora::bridge
