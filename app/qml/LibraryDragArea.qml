// The touch area of a catalogue-like library tile (titles, shapes, stickers, text presets): it
// covers its tile and runs the library drag. Any press raises the focus counter; a left press
// fills AppShellState's library drag record, active flag last; the drag point follows the
// pointer while held; a release ends the drag, a cancel parks the point at -10000, -10000.
// The default length is taken at the press, at the timeline's rate then:
//
//   frames = max(round(seconds × rate_num ÷ rate_den), 1)     (halves away from zero)
import QtQuick
import Velmora.Ui

MouseArea {
    id: area

    property string payload
    property int kind: 0
    property real default_duration_seconds: 0

    function drag_frames() {
        const t = ProjectState.timeline;
        const exact = t.rate_den !== 0 ? default_duration_seconds * t.rate_num / t.rate_den : 0;
        const rounded = exact < 0 ? -Math.round(-exact) : Math.round(exact);
        return Math.max(rounded, 1);
    }

    anchors.fill: parent
    acceptedButtons: Qt.AllButtons
    preventStealing: true
    onPressed: (mouse) => {
        AppShellState.focus_request = Math.min(AppShellState.focus_request + 1, 2147483647);
        if (mouse.button !== Qt.LeftButton)
            return;
        const origin = area.mapToItem(null, 0, 0);
        const a = AppShellState;
        a.library_drag_media_id = "";
        a.library_drag_key = area.payload;
        a.library_drag_kind = area.kind;
        a.library_drag_length = area.drag_frames();
        a.library_drag_width = area.width;
        a.library_drag_height = area.height;
        a.library_drag_grab_x = mouse.x;
        a.library_drag_grab_y = mouse.y;
        a.library_drag_x = origin.x + mouse.x;
        a.library_drag_y = origin.y + mouse.y;
        a.library_drag_active = true;
    }
    onReleased: AppShellState.library_drag_active = false
    onCanceled: {
        AppShellState.library_drag_x = -10000;
        AppShellState.library_drag_y = -10000;
        AppShellState.library_drag_active = false;
    }
    onPositionChanged: (mouse) => {
        if (!pressed || !AppShellState.library_drag_active)
            return;
        const origin = area.mapToItem(null, 0, 0);
        AppShellState.library_drag_x = origin.x + mouse.x;
        AppShellState.library_drag_y = origin.y + mouse.y;
    }
}
