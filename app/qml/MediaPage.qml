// The Media tab's "local" page: the "+  Import" strip over the project's media as a grid of
// 100 px tiles in an overlay scroll area. Tiles are placed by arithmetic on their index; only the
// tiles within a grid row of the visible area hold their thumbnail. Arrow keys, Page Up/Down,
// Home and End scroll the grid while a tile or the grid has the keys.
//
//   columns c = max(floor((width − s) ÷ (100 + s)), 1)      s = the theme's 10 px spacing
//   tile k at (s + (k mod c) × (100 + s), s + floor(k ÷ c) × (100 + s))
import QtQuick
import Velmora.Ui

Item {
    id: page

    readonly property var media_items: ProjectState.media_items
    readonly property int item_count: media_items.count
    readonly property real page_width: width
    readonly property real spacing: ThemeState.palette.space_10
    readonly property real grid_inset: spacing
    readonly property real grid_gap: spacing
    readonly property real view_height: Math.max(height - import_strip.height - ThemeState.palette.space_none, 0)
    readonly property int grid_columns: Math.max(Math.floor((page_width - spacing) / (spacing + 100)), 1)
    readonly property int grid_rows: Math.floor((grid_columns + Math.max(item_count, 0) - 1) / grid_columns)
    readonly property real content_width: 100 * grid_columns + spacing * (grid_columns - 1) + 2 * spacing
    readonly property real content_height: grid_rows > 0 ? 100 * grid_rows + spacing * (grid_rows - 1) + 2 * spacing : 0
    readonly property real scroll_y: grid_area.scroll_y
    readonly property real pitch: Math.max(spacing + 100, 1)
    readonly property int first_visible_row: Math.max(Math.floor((-scroll_y - spacing) / pitch) - 1, 0)
    readonly property int last_visible_row: Math.max(Math.floor((-scroll_y - spacing + view_height) / pitch) + 1, 0)
    readonly property int first_visible_index: Math.min(first_visible_row * grid_columns, Math.max(item_count - 1, 0))
    readonly property int last_visible_index: Math.min((last_visible_row + 1) * grid_columns - 1, Math.max(item_count - 1, 0))
    readonly property alias grid_area: grid_area

    // The viewport y clamped to the scroll range.
    function scroll_to(y) {
        grid_area.scroll_y = Math.max(Math.min(view_height - content_height, 0), Math.min(y, 0));
    }

    function key_pressed(event) {
        const v = grid_area.scroll_y;
        switch (event.key) {
        case Qt.Key_Up: scroll_to(v + 40); break;
        case Qt.Key_Down: scroll_to(v - 40); break;
        case Qt.Key_PageUp: scroll_to(v + view_height); break;
        case Qt.Key_PageDown: scroll_to(v - view_height); break;
        case Qt.Key_Home: scroll_to(0); break;
        case Qt.Key_End: scroll_to(-content_height); break;
        default: return;
        }
        event.accepted = true;
    }

    LibraryImportButton {
        id: import_strip
        objectName: "import_strip"
        width: page.page_width
        height: implicitHeight
    }

    FocusScope {
        id: key_scope
        objectName: "key_scope"
        y: import_strip.height + ThemeState.palette.space_none
        width: page.page_width
        height: page.view_height
        Keys.onPressed: (event) => page.key_pressed(event)

        OverlayScrollArea {
            id: grid_area
            objectName: "grid_area"
            anchors.fill: parent
            content_width: page.content_width
            content_height: page.content_height
            Accessible.role: Accessible.List
            Accessible.name: "Media"
            Accessible.description: String(page.item_count)
            Component.onCompleted: viewport.interactive = false  // pressing a tile starts a drag, never a scroll

            Repeater {
                model: page.media_items

                delegate: MediaTile {
                    required property int index
                    required property var model
                    objectName: "media_tile_" + index
                    readonly property real column: index % page.grid_columns
                    readonly property real grid_row: Math.floor(index / page.grid_columns)

                    x: page.grid_inset + column * (100 + page.grid_gap)
                    y: page.grid_inset + grid_row * (100 + page.grid_gap)
                    width: 100
                    height: 100
                    in_view: index >= page.first_visible_index && index <= page.last_visible_index
                    item: ({ thumbnail: model.thumbnail, id: model.id, name: model.name,
                             duration_text: model.duration_text, duration_ticks: model.duration_ticks,
                             clip_count: model.clip_count, audio_only: model.audio_only, is_image: model.is_image,
                             missing: model.missing, has_thumbnail: model.has_thumbnail })
                    onPressed: key_scope.forceActiveFocus()
                }
            }
        }
        // Over the content and the ends of both bars, while both are shown.
        Loader {
            objectName: "scroll_corner"
            active: grid_area.vertical_active && grid_area.horizontal_active
            sourceComponent: ScrollViewCorner { host: grid_area }
        }
    }
}
