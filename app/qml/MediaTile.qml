// One media of the project in the library's bins: its thumbnail (cover-fitted) while in view,
// the duration badge ("IMG" for a still), the name strip, and the red "Missing" badge while its
// file is gone. A left press starts a library drag of the media (AppShellState's library drag,
// which the window's ghost and the timeline read); a right press opens "Remove from project".
//
//   MediaTile { item: { id, name, thumbnail, duration_text, duration_ticks, clip_count,
//                       audio_only, is_image, missing }; width: 100; height: 100 }
import QtQuick
import Velmora.Ui

Rectangle {
    id: tile

    property var item: ({})
    property bool in_view: true
    property real menu_x: 0
    property real menu_y: 0
    readonly property bool badge_visible: item.is_image === true || (item.duration_text || "") !== ""
    readonly property bool has_thumbnail: in_view && item.has_thumbnail === true
    property var open_menu: null

    // Every press, before the drag or the menu.
    signal pressed()

    color: item.audio_only === true ? "#2A46C8" : ThemeState.palette.tile_background
    radius: 4

    function bump_focus() {
        AppShellState.focus_request = Math.min(AppShellState.focus_request + 1, 2147483647);
    }

    function start_drag(px, py) {
        const origin = tile.mapToItem(null, 0, 0);
        const a = AppShellState;
        a.library_drag_media_id = item.id;
        a.library_drag_key = "";
        a.library_drag_kind = item.audio_only === true ? 1 : 0;
        a.library_drag_length = item.duration_ticks || 0;
        a.library_drag_width = tile.width;
        a.library_drag_height = tile.height;
        a.library_drag_grab_x = px;
        a.library_drag_grab_y = py;
        a.library_drag_x = origin.x + px;
        a.library_drag_y = origin.y + py;
        a.library_drag_active = true;
    }

    function open_context_menu(px, py) {
        menu_x = px;
        menu_y = py;
        const menu = menu_component.createObject(tile, { x: px, y: py });
        if (open_menu)
            open_menu.close();
        open_menu = menu;
        menu.open();
    }

    // The entry of the context menu, reading the row at the click.
    function remove_from_project() {
        bump_focus();
        if ((item.clip_count || 0) <= 0) {
            ProjectState.delete_media(item.id, false);
        } else {
            // Clips use it: the remove-media confirmation asks first.
            AppShellState.delete_media_id = item.id;
            AppShellState.delete_media_name = item.name;
            AppShellState.delete_media_clip_count = item.clip_count;
            AppShellState.confirm_delete_media_open = true;
        }
        if (open_menu) {
            const menu = open_menu;
            open_menu = null;
            menu.close();
        }
    }

    Component {
        id: menu_component
        MediaTileContextMenu {
            onRemove_chosen: tile.remove_from_project()
            onClosed: destroy()
        }
    }

    // Everything inside the tile; Qt Quick clips to the rectangle, not to the rounded corners.
    Item {
        anchors.fill: parent
        clip: true

        Loader {
            objectName: "thumbnail"
            anchors.fill: parent
            active: tile.has_thumbnail
            // Cover: the contain-fitted picture scaled about the centre until it fills the tile.
            sourceComponent: FrameImage {
                image: tile.item.thumbnail
                scale: painted_rect.width > 0 && painted_rect.height > 0
                       ? Math.max(width / painted_rect.width, height / painted_rect.height) : 1
            }
        }

        MouseArea {
            id: touch
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            preventStealing: true
            onPressed: (mouse) => {
                tile.bump_focus();
                tile.pressed();
                if (mouse.button === Qt.LeftButton)
                    tile.start_drag(mouse.x, mouse.y);
                else if (mouse.button === Qt.RightButton)
                    tile.open_context_menu(mouse.x, mouse.y);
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

        Rectangle {
            objectName: "duration_badge"
            visible: tile.badge_visible
            x: tile.width - width - 4
            y: 4
            width: badge_text.implicitWidth + 8
            height: badge_text.implicitHeight + 4
            radius: 3
            color: "#A0000000"

            ThemedText {
                id: badge_text
                x: 4
                y: 2
                text: tile.item.is_image === true ? "IMG" : (tile.item.duration_text || "")
                text_style: ThemeState.palette.text_label
            }
        }

        Rectangle {
            objectName: "name_bar"
            y: tile.height - 22
            width: tile.width
            height: 22
            color: "#A0000000"

            ThemedText {
                x: 4
                y: (22 - height) / 2
                width: tile.width - 8
                text: tile.item.name || ""
                text_style: ThemeState.palette.text_label
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        Loader {
            objectName: "missing_badge"
            active: tile.item.missing === true
            sourceComponent: MissingMediaBadge {
                onClicked: ProjectState.relink_media(tile.item.id)
            }
        }
    }
}
