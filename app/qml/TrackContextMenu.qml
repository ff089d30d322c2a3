// The track menu a right press on a track header opens, 8 px right of and below the header's
// corner: "Rename track…" (closes the menu and opens the rename popup on the track's current
// name) and "Delete track", absent for the main track, which cannot be removed. Removing a track
// is one undoable edit, so it asks for no confirmation. A click outside closes the menu.
import QtQuick
import QtQuick.Controls
import Velmora.Ui

Popup {
    id: menu

    // The TrackHeaderRow that opened the menu.
    required property var owner
    readonly property bool can_delete: owner ? !owner.main : true
    readonly property alias rename_entry: rename_entry
    readonly property alias delete_entry: delete_loader

    component Entry: Item {
        id: entry

        property string label: ""
        readonly property bool hovered: area.containsMouse
        readonly property alias area: area
        signal triggered()

        width: 172
        height: 28

        Rectangle {
            anchors.fill: parent
            color: entry.hovered ? Qt.rgba(1, 1, 1, 20 / 255) : "transparent"
        }

        ThemedText {
            x: 8
            width: 156
            height: 28
            text: entry.label
            text_style: ({ size: 12, weight: Font.Normal, italic: false })
            verticalAlignment: Text.AlignVCenter
        }

        MouseArea {
            id: area

            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: entry.triggered()
        }
    }

    function rename() {
        const row = owner;
        row.close_menu();
        row.rename_text = row.track_name;
        row.open_rename();
    }

    function delete_track() {
        ProjectState.remove_track(owner ? owner.track_id : "");
        if (owner)
            owner.close_menu();
    }

    x: 8
    y: 8
    width: 180
    height: 8 + 28 * (can_delete ? 2 : 1)
    padding: 0
    closePolicy: Popup.CloseOnPressOutside
    background: Rectangle {
        color: ThemeState.palette.surface_popup
        radius: 4
    }

    onOpened: {
        TimelineViewport.track_menu_track_id = owner.track_id;
        TimelineViewport.track_menu_index = owner.display_index;
        TimelineViewport.track_menu_y = owner.mapToItem(null, 0, 0).y + 8;
        TimelineViewport.track_menu_open = true;
    }
    onClosed: {
        if (TimelineViewport.track_menu_track_id === (owner ? owner.track_id : ""))
            TimelineViewport.track_menu_open = false;
    }

    contentItem: Item {
        Column {
            x: 4
            y: 4

            Entry {
                id: rename_entry

                label: "Rename track…"
                onTriggered: menu.rename()
            }

            Loader {
                id: delete_loader

                active: menu.can_delete
                visible: active
                sourceComponent: Entry {
                    label: "Delete track"
                    onTriggered: menu.delete_track()
                }
            }
        }
    }
}
