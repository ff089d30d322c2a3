#pragma once
// AppShellState: panels, dialogs, launch screen, drags and the focus counter.

#include <QObject>
#include <QString>

#include "velmora/bridge/property_macros.hpp"

namespace velmora::bridge {

class UiGlobals;

class AppShellState : public QObject {
  Q_OBJECT
  // assistant panel shown
  VELMORA_PROPERTY(bool, assistant_visible, true)
  // inspector panel shown
  VELMORA_PROPERTY(bool, inspector_visible, true)
  // library panel shown
  VELMORA_PROPERTY(bool, library_visible, true)
  // timeline panel shown
  VELMORA_PROPERTY(bool, timeline_visible, true)
  // the preview fills the editor body ("Maximize Preview"); agent panel "preview"
  VELMORA_PROPERTY(bool, preview_maximized, false)
  // the launch screen is shown instead of the editor
  VELMORA_PROPERTY(bool, launch_visible, true)
  // canvas settings dialog open
  VELMORA_PROPERTY(bool, canvas_dialog_open, false)
  // export dialog open
  VELMORA_PROPERTY(bool, export_dialog_open, false)
  // settings dialog open
  VELMORA_PROPERTY(bool, settings_dialog_open, false)
  // "Relink missing media" dialog open
  VELMORA_PROPERTY(bool, relink_dialog_open, false)
  // "Remove media from project?" confirmation open
  VELMORA_PROPERTY(bool, confirm_delete_media_open, false)
  // media the user asked to remove
  VELMORA_PROPERTY(QString, delete_media_id)
  // its name, quoted by the confirmation
  VELMORA_PROPERTY(QString, delete_media_name)
  // timeline clips that use it
  VELMORA_PROPERTY(int, delete_media_clip_count, 0)
  // window drawn without the system frame; cleared by the entry at start-up
  VELMORA_PROPERTY(bool, frameless, false)
  // the platform draws the window buttons / menu bar; cleared by the entry at start-up
  VELMORA_PROPERTY(bool, native_window_controls, false)
  // raised by 1 by press, click and commit handlers; the main window takes the keyboard focus back on every change
  VELMORA_PROPERTY(int, focus_request, 0)
  // a library tile is being dragged
  VELMORA_PROPERTY(bool, library_drag_active, false)
  // pointer x, window coordinates (-10000 after a cancel)
  VELMORA_PROPERTY(double, library_drag_x, 0)
  // pointer y, window coordinates
  VELMORA_PROPERTY(double, library_drag_y, 0)
  // press point inside the tile
  VELMORA_PROPERTY(double, library_drag_grab_x, 0)
  // press point inside the tile
  VELMORA_PROPERTY(double, library_drag_grab_y, 0)
  // size of the dragged tile (ghost)
  VELMORA_PROPERTY(double, library_drag_width, 0)
  // size of the dragged tile (ghost)
  VELMORA_PROPERTY(double, library_drag_height, 0)
  // lane kind the item needs: 0 video, 1 audio, 2 text, 3 sticker/shape, 4 effect, 5 filter, 6 adjustment
  VELMORA_PROPERTY(int, library_drag_kind, 0)
  // default length of the dropped item in timeline frames
  VELMORA_PROPERTY(int, library_drag_length, 0)
  // payload of a catalogue item ("effect:…", "lottie:…", "text-preset:…", "sticker:…", a generator word, or a file path); empty for pool media
  VELMORA_PROPERTY(QString, library_drag_key)
  // media id of a dragged pool media
  VELMORA_PROPERTY(QString, library_drag_media_id)
  // a second drag text ("" from the catalogue tiles)
  VELMORA_PROPERTY(QString, library_drag_label)
  // the library drag is over the timeline
  VELMORA_PROPERTY(bool, library_drag_over_timeline, false)
  // operating-system files are dragged over the window
  VELMORA_PROPERTY(bool, file_drag_active, false)
  // pointer x of that drag; -1 = none
  VELMORA_PROPERTY(double, file_drag_x, -1)
  // pointer y of that drag; -1 = none
  VELMORA_PROPERTY(double, file_drag_y, -1)
  // supported files in the drag
  VELMORA_PROPERTY(int, file_drag_count, 0)
  // every supported file is audio (decides the lane kind)
  VELMORA_PROPERTY(bool, file_drag_audio_only, false)
  // the file drag is over the timeline (the window's own overlay hides)
  VELMORA_PROPERTY(bool, file_drag_over_timeline, false)
  // a library transition is being dragged
  VELMORA_PROPERTY(bool, transition_drag_active, false)
  // pointer x, window coordinates (-10000 when released)
  VELMORA_PROPERTY(double, transition_drag_x, 0)
  // pointer y, window coordinates
  VELMORA_PROPERTY(double, transition_drag_y, 0)
  // press point inside the tile
  VELMORA_PROPERTY(double, transition_drag_grab_x, 0)
  // press point inside the tile
  VELMORA_PROPERTY(double, transition_drag_grab_y, 0)
  // size of the dragged tile
  VELMORA_PROPERTY(double, transition_drag_width, 0)
  // size of the dragged tile
  VELMORA_PROPERTY(double, transition_drag_height, 0)
  // catalogue id of the dragged transition
  VELMORA_PROPERTY(QString, transition_drag_id)
  // the transition drag is over the timeline
  VELMORA_PROPERTY(bool, transition_drag_over_timeline, false)
  // timeline panel x, window coordinates (drop mapping)
  VELMORA_PROPERTY(double, timeline_body_x, 0)
  // timeline panel y
  VELMORA_PROPERTY(double, timeline_body_y, 0)
  // timeline panel width
  VELMORA_PROPERTY(double, timeline_body_width, 0)
  // timeline panel height
  VELMORA_PROPERTY(double, timeline_body_height, 0)
  // x of the lanes' content origin, window coordinates
  VELMORA_PROPERTY(double, timeline_lanes_x, 0)
  // y of the lanes' content origin
  VELMORA_PROPERTY(double, timeline_lanes_y, 0)
  // height of one lane row
  VELMORA_PROPERTY(double, timeline_row_pitch, 0)

 public:
  explicit AppShellState(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

  // The main window's key handler: a key press (Qt key code and modifiers) that no focused
  // element took, run through the shortcut table; true when the key stops here.
  Q_INVOKABLE bool handle_shortcut(int key, int modifiers);

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
