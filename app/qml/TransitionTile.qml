// One transition of the library as a 100 px tile: a pink thumbnail (a 135° gradient to the same
// colour at 1/1.4 of its brightness) with the monogram "tr", and the name in a 22 px band. A
// click applies the transition to the clip selected on the timeline; a left press starts the
// transition drag (AppShellState's transition drag record, active flag last), which the
// timeline takes when it is released on a cut.
//
//   TransitionTile { item: { id, name }; width: 100; height: 100 }
import QtQuick
import Velmora.Ui

Rectangle {
    id: tile

    property var item: ({})
    readonly property color thumbnail_start: "#C84A8F"
    readonly property color thumbnail_end: Qt.hsva(thumbnail_start.hsvHue, thumbnail_start.hsvSaturation,
                                                   thumbnail_start.hsvValue / 1.4, thumbnail_start.a)

    color: ThemeState.palette.tile_background
    radius: 4
    Accessible.role: Accessible.Button
    Accessible.name: item.name || ""

    Item {
        anchors.fill: parent
        clip: true

        Canvas {
            id: thumbnail
            objectName: "thumbnail"
            x: 8
            y: 8
            width: tile.width - 16
            height: tile.height - 16 - 22
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d");
                ctx.reset();
                // The 135° gradient line runs through the centre towards the bottom right and
                // is long enough to reach both far corners.
                const d = Math.SQRT1_2;
                const half = (width * d + height * d) / 2;
                const cx = width / 2, cy = height / 2;
                const g = ctx.createLinearGradient(cx - d * half, cy - d * half, cx + d * half, cy + d * half);
                g.addColorStop(0, tile.thumbnail_start);
                g.addColorStop(1, tile.thumbnail_end);
                ctx.fillStyle = g;
                ctx.beginPath();
                ctx.roundedRect(0, 0, width, height, 4, 4);
                ctx.fill();
            }

            ThemedText {
                objectName: "monogram"
                x: (tile.width - 16 - width) / 2
                y: (tile.height - 16 - 22 - height) / 2
                text: "tr"
                color: "#CCFFFFFF"
                text_style: ({ size: 16, weight: 600, italic: false })
            }
        }
        Rectangle {
            objectName: "name_band"
            y: tile.height - 22
            width: tile.width
            height: 22
            color: "#A0000000"

            ThemedText {
                objectName: "name"
                x: 4
                y: (22 - height) / 2
                width: tile.width - 8
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                text: tile.item.name || ""
                text_style: ThemeState.palette.text_label
            }
        }
        MouseArea {
            id: area
            objectName: "touch_area"
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            preventStealing: true
            onPressed: (mouse) => {
                AppShellState.focus_request = Math.min(AppShellState.focus_request + 1, 2147483647);
                if (mouse.button !== Qt.LeftButton)
                    return;
                const origin = area.mapToItem(null, 0, 0);
                const a = AppShellState;
                a.transition_drag_id = tile.item.id || "";
                a.transition_drag_width = tile.width;
                a.transition_drag_height = tile.height;
                a.transition_drag_grab_x = mouse.x;
                a.transition_drag_grab_y = mouse.y;
                a.transition_drag_x = origin.x + mouse.x;
                a.transition_drag_y = origin.y + mouse.y;
                a.transition_drag_active = true;
            }
            onReleased: AppShellState.transition_drag_active = false
            onCanceled: {
                AppShellState.transition_drag_x = -10000;
                AppShellState.transition_drag_y = -10000;
                AppShellState.transition_drag_active = false;
            }
            onPositionChanged: (mouse) => {
                if (!pressed || !AppShellState.transition_drag_active)
                    return;
                const origin = area.mapToItem(null, 0, 0);
                AppShellState.transition_drag_x = origin.x + mouse.x;
                AppShellState.transition_drag_y = origin.y + mouse.y;
            }
            onClicked: (mouse) => {
                if (mouse.button !== Qt.LeftButton)
                    return;
                const clip = TimelineState.selected_clip_id;
                if (clip !== "")
                    EffectsState.add_transition(clip, tile.item.id || "");
            }
        }
    }
}
