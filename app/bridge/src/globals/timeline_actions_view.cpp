// The timeline's view: zoom steps, anchored zoom, zoom to fit, the row height and hover preview.

#include "velmora/bridge/globals/timeline_actions.hpp"
#include "velmora/bridge/rules/transport.hpp"
#include "velmora/bridge/ui_globals.hpp"
#include "velmora/timeline/mapping.hpp"

namespace velmora::bridge {

namespace {

constexpr int kZoomStepPoints = 8;  // of the 100-point logarithmic scale

rules::ZoomBounds bounds_of(const TimelineActions& a) { return {a.zoom_min(), a.zoom_max()}; }

}  // namespace

void TimelineActions::zoom_in_step() {
  set_zoom(rules::zoom_step(globals_.timeline_state().zoom(), kZoomStepPoints, bounds_of(*this)));
}

void TimelineActions::zoom_out_step() {
  set_zoom(rules::zoom_step(globals_.timeline_state().zoom(), -kZoomStepPoints, bounds_of(*this)));
}

void TimelineActions::set_zoom(double zoom) {
  const TimelineViewport& v = globals_.timeline_viewport();
  const double anchor = rules::zoom_anchor_tick(globals_.timeline_state().playhead(), globals_.timeline_state().zoom(),
                                                v.scroll_x(), v.visible_width());
  apply_zoom_anchor(zoom, static_cast<float>(anchor));
}

void TimelineActions::apply_zoom_anchor(double zoom, double anchor_tick) {
  const double clamped = rules::clamp_zoom(zoom, bounds_of(*this));
  TimelineState& t = globals_.timeline_state();
  TimelineViewport& v = globals_.timeline_viewport();
  set_pending_scroll_x(rules::anchored_scroll_x(t.zoom(), clamped, anchor_tick, v.scroll_x()));
  // Lengths are single precision in the UI.
  t.set_zoom(static_cast<float>(clamped));
  v.set_scroll_x(pending_scroll_x());
}

void TimelineActions::zoom_to_fit() {
  globals_.timeline_state().set_zoom(
      static_cast<float>(rules::fit_zoom(sequence_end(), globals_.timeline_viewport().visible_width(), bounds_of(*this))));
  globals_.timeline_viewport().set_scroll_x(0);
}

double TimelineActions::track_height_px() const {
  return timeline::track_height_px(globals_.timeline_state().track_height_index());
}

void TimelineActions::cycle_track_height() {
  TimelineState& t = globals_.timeline_state();
  t.set_track_height_index(rules::next_track_height_index(t.track_height_index()));
}

void TimelineActions::toggle_hover_preview() {
  TimelineState& t = globals_.timeline_state();
  t.set_hover_preview_enabled(!t.hover_preview_enabled());
}

}  // namespace velmora::bridge
