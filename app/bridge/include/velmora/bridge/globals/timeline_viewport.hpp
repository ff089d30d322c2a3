#pragma once
// TimelineViewport: timeline drags, marquee, scroll and track menu state (written and read by the timeline components).

#include <QColor>
#include <QObject>
#include <QString>

#include "velmora/bridge/property_macros.hpp"

namespace velmora::bridge {

class UiGlobals;

class TimelineViewport : public QObject {
  Q_OBJECT
  // horizontal offset of the lanes' content, 0 or negative
  VELMORA_PROPERTY(double, scroll_x, 0)
  // vertical offset of the lanes' content, 0 or negative
  VELMORA_PROPERTY(double, scroll_y, 0)
  // raised by 1 at every scroll activity (scroll change, wheel, pinch)
  VELMORA_PROPERTY(int, scroll_x_revision, 0)
  // width of the lanes' visible area
  VELMORA_PROPERTY(double, visible_width, 0)
  // tick under the pointer for the hover preview; -1 = none
  VELMORA_PROPERTY(int, skim_tick, -1)
  // clip being moved
  VELMORA_PROPERTY(QString, move_clip_id)
  // pointer travel of a clip move drag
  VELMORA_PROPERTY(double, move_offset_x, 0)
  // pointer travel of a clip move drag
  VELMORA_PROPERTY(double, move_offset_y, 0)
  // the move drag carries the whole selection
  VELMORA_PROPERTY(bool, move_group, false)
  // a move drag was released; the timeline body commits it and clears the flag
  VELMORA_PROPERTY(bool, move_commit_requested, false)
  // colour of the moved clip (ghost)
  VELMORA_PROPERTY(QColor, move_clip_color, Qt::transparent)
  // length in ticks of the moved clip
  VELMORA_PROPERTY(int, move_clip_length, 0)
  // label of the moved clip
  VELMORA_PROPERTY(QString, move_clip_label)
  // start tick of the moved clip when the drag began
  VELMORA_PROPERTY(int, move_clip_start, 0)
  // display row of the moved clip when the drag began
  VELMORA_PROPERTY(int, move_track_index, 0)
  // track of the moved clip / under the drag
  VELMORA_PROPERTY(QString, move_target_track_id)
  // window position of the pointer during a move or trim
  VELMORA_PROPERTY(double, drag_pointer_x, 0)
  // window position of the pointer during a move or trim
  VELMORA_PROPERTY(double, drag_pointer_y, 0)
  // clip being trimmed
  VELMORA_PROPERTY(QString, trim_clip_id)
  // pointer travel of a trim drag
  VELMORA_PROPERTY(double, trim_delta_x, 0)
  // a trim drag was released; the timeline body commits it and clears the flag
  VELMORA_PROPERTY(bool, trim_commit_requested, false)
  // colour of the trimmed clip
  VELMORA_PROPERTY(QColor, trim_clip_color, Qt::transparent)
  // length of the clip when the trim began
  VELMORA_PROPERTY(int, trim_clip_length, 0)
  // the trim moves the clip's start (true) or end (false)
  VELMORA_PROPERTY(bool, trim_start_edge, false)
  // display row of the trimmed clip
  VELMORA_PROPERTY(int, trim_track_index, 0)
  // track of the trimmed clip
  VELMORA_PROPERTY(QString, trim_track_id)
  // a marquee selection drag runs
  VELMORA_PROPERTY(bool, marquee_active, false)
  // marquee start corner
  VELMORA_PROPERTY(double, marquee_start_x, 0)
  // marquee start corner
  VELMORA_PROPERTY(double, marquee_start_y, 0)
  // marquee moving corner
  VELMORA_PROPERTY(double, marquee_end_x, 0)
  // marquee moving corner
  VELMORA_PROPERTY(double, marquee_end_y, 0)
  // the track menu is open
  VELMORA_PROPERTY(bool, track_menu_open, false)
  // track whose menu is open
  VELMORA_PROPERTY(QString, track_menu_track_id)
  // index of that track
  VELMORA_PROPERTY(int, track_menu_index, 0)
  // position of the open track menu
  VELMORA_PROPERTY(double, track_menu_y, 0)
  // track whose header is dragged ("" when idle)
  VELMORA_PROPERTY(QString, reorder_track_id)
  // vertical pointer travel of the header drag
  VELMORA_PROPERTY(double, reorder_dy, 0)
  // display index of the dragged header at the press
  VELMORA_PROPERTY(int, reorder_from_index, 0)
  // the header drag was released
  VELMORA_PROPERTY(bool, reorder_drop_requested, false)

 public:
  explicit TimelineViewport(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
