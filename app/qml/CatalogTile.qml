// A built-in library item (a title, a shape, a sticker) as a 100 px tile: its picture (or a
// swatch when it has none) over a dark band with its name. A left press starts a library drag
// of its payload with the item's default length in frames of the timeline's rate.
//
//   frames = max(round(seconds × rate_num ÷ rate_den), 1)     (halves away from zero)
import QtQuick
import Velmora.Ui

Rectangle {
    id: tile

    property string drag_payload
    property var thumbnail
    property bool has_thumbnail: false
    property string label
    property int drag_kind: 0
    property bool round_swatch: false
    property int default_duration_seconds: 0
    property color swatch_color: "transparent"

    // The default length at the timeline's current rate.
    function drag_frames() {
        const t = ProjectState.timeline;
        const exact = t.rate_den !== 0 ? default_duration_seconds * t.rate_num / t.rate_den : 0;
        const rounded = exact < 0 ? -Math.round(-exact) : Math.round(exact);
        return Math.max(rounded, 1);
    }

    color: ThemeState.palette.tile_background
    radius: 4

    Item {
        anchors.fill: parent
        clip: true

        Loader {
            objectName: "swatch"
            active: !tile.has_thumbnail
            x: (tile.width - 44) / 2
            y: (tile.height - 22 - 44) / 2
            sourceComponent: Rectangle {
                width: 44
                height: 44
                color: tile.swatch_color
                radius: tile.round_swatch ? 22 : 4
            }
        }
        Loader {
            objectName: "artwork"
            active: tile.has_thumbnail
            x: (tile.width - 52) / 2
            y: (tile.height - 22 - 52) / 2
            sourceComponent: FrameImage {
                width: 52
                height: 52
                image: tile.thumbnail
                Accessible.role: Accessible.Graphic
            }
        }
        Rectangle {
            y: tile.height - 22
            width: tile.width
            height: 22
            color: "#A0000000"

            ThemedText {
                x: 4
                y: (22 - height) / 2
                width: tile.width - 8
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                text: tile.label
                text_style: ThemeState.palette.text_label
            }
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            preventStealing: true
            onPressed: (mouse) => {
                AppShellState.focus_request = Math.min(AppShellState.focus_request + 1, 2147483647);
                if (mouse.button !== Qt.LeftButton)
                    return;
                const origin = tile.mapToItem(null, 0, 0);
                const a = AppShellState;
                a.library_drag_media_id = "";
                a.library_drag_key = tile.drag_payload;
                a.library_drag_kind = tile.drag_kind;
                a.library_drag_length = tile.drag_frames();
                a.library_drag_width = tile.width;
                a.library_drag_height = tile.height;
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
                const origin = tile.mapToItem(null, 0, 0);
                AppShellState.library_drag_x = origin.x + mouse.x;
                AppShellState.library_drag_y = origin.y + mouse.y;
            }
        }
    }
}
