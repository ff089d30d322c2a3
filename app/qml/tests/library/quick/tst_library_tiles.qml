// The catalogue-like library tiles with the recording fake worker: the catalogue tile, the text
// preset tile with its "anim" badge and the transition tile: their geometry, their drags (one
// record each, active flag last, parked on a cancel) and the transition tile's click.
import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 600
    height: 400

    property var preset: ({ id: "p1", name: "Bold title", label: "Aa", fill: "#ff8800", animated: false })
    property var transition_row: ({ id: "fade", name: "Fade" })

    TextPresetTile {
        id: preset_tile
        x: 30
        y: 40
        width: 100
        height: 100
        item: root.preset
    }
    TransitionTile {
        id: transition_tile
        x: 200
        y: 40
        width: 100
        height: 100
        item: root.transition_row
    }
    CatalogTile {
        id: catalog_tile
        x: 350
        y: 40
        width: 100
        height: 100
        drag_payload: "ellipse"
        drag_kind: 3
        default_duration_seconds: 5
        label: "Ellipse"
    }

    Item {
        id: scroll_host
        x: 0
        y: 160
        width: 300
        height: 200

        OverlayScrollArea {
            id: scroll_area
            anchors.fill: parent
            content_width: 300
            content_height: 600
        }
        Loader {
            id: corner_host
            active: scroll_area.vertical_active && scroll_area.horizontal_active
            sourceComponent: ScrollViewCorner { host: scroll_area }
        }
    }

    TestCase {
        name: "LibraryTiles"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            ThemeState.theme_index = 0;
            root.preset = { id: "p1", name: "Bold title", label: "Aa", fill: "#ff8800", animated: false };
            root.transition_row = { id: "fade", name: "Fade" };
        }
        function pos(item) {
            return item.mapToItem(null, 0, 0);
        }
        function effects_calls() {
            return TestHarness.worker.calls_of("EffectsState", "add_transition");
        }

        function test_text_preset_caption_and_badge() {
            const caption = findChild(preset_tile, "caption");
            compare(caption.text, "Bold title");
            compare(caption.width, 92);
            compare(caption.font.pixelSize, 12);
            compare(caption.font.weight, 500);
            compare(caption.y, (22 - caption.height) / 2);
            compare(findChild(preset_tile, "caption_band").y, 78);
            verify(Qt.colorEqual(findChild(preset_tile, "sample").color, "#ff8800"));
            const badge = findChild(preset_tile, "animated_badge");
            verify(badge.item === null);  // not animated: no badge at all
            root.preset = Object.assign({}, root.preset, { animated: true });
            verify(badge.item !== null);
            compare(badge.item.x, 4);
            compare(badge.item.y, 4);
            compare(badge.item.height, 16);
            const label = badge.item.children[0];
            compare(label.text, "anim");
            compare(label.font.pixelSize, 10);
            compare(badge.item.width, label.implicitWidth + 8);
            compare(label.y, (16 - label.height) / 2);
            verify(Qt.colorEqual(label.color, "#CCFFFFFF"));
            // The badge takes no input: a press on it starts the tile's drag.
            mousePress(preset_tile, 8, 8);
            verify(AppShellState.library_drag_active);
            mouseRelease(preset_tile, 8, 8);
            root.preset = Object.assign({}, root.preset, { animated: false });
            verify(badge.item === null);
        }

        // The catalogue tiles share one drag protocol; each gives its payload, lane kind and
        // length (3 s for text presets, 5 s for shapes; 72 and 120 frames at 24 fps).
        function test_catalogue_drags_table_data() {
            return [
                { tag: "text preset", tile: preset_tile, payload: "text-preset:p1", kind: 2, frames: 72 },
                { tag: "catalogue", tile: catalog_tile, payload: "ellipse", kind: 3, frames: 120 },
            ];
        }
        function test_catalogue_drags_table(data) {
            const tile = data.tile;
            const at = pos(tile);
            const focus = AppShellState.focus_request;
            AppShellState.library_drag_media_id = "9";  // an earlier media drag
            mousePress(tile, 10, 20);
            compare(AppShellState.focus_request, focus + 1);
            verify(AppShellState.library_drag_active);
            compare(AppShellState.library_drag_media_id, "");
            compare(AppShellState.library_drag_key, data.payload);
            compare(AppShellState.library_drag_kind, data.kind);
            compare(AppShellState.library_drag_length, data.frames);
            compare(AppShellState.library_drag_width, 100);
            compare(AppShellState.library_drag_height, 100);
            compare(AppShellState.library_drag_grab_x, 10);
            compare(AppShellState.library_drag_grab_y, 20);
            compare(AppShellState.library_drag_x, at.x + 10);
            compare(AppShellState.library_drag_y, at.y + 20);
            mouseMove(tile, 30, 35);
            compare(AppShellState.library_drag_x, at.x + 30);
            compare(AppShellState.library_drag_y, at.y + 35);
            mouseRelease(tile, 30, 35);
            verify(!AppShellState.library_drag_active);
            // Moving without a press changes nothing.
            mouseMove(tile, 50, 50);
            compare(AppShellState.library_drag_x, at.x + 30);
            // A right press raises the counter and writes nothing else.
            AppShellState.library_drag_key = "";
            mousePress(tile, 5, 5, Qt.RightButton);
            compare(AppShellState.focus_request, focus + 2);
            verify(!AppShellState.library_drag_active);
            compare(AppShellState.library_drag_key, "");
            mouseRelease(tile, 5, 5, Qt.RightButton);
            compare(TestHarness.worker.count, 0);  // a click alone adds nothing
        }

        function test_an_empty_preset_id_still_makes_a_payload() {
            root.preset = { id: "", name: "", label: "", animated: false };
            mousePress(preset_tile, 50, 50);
            compare(AppShellState.library_drag_key, "text-preset:");
            mouseRelease(preset_tile, 50, 50);
        }

        function test_transition_tile_geometry() {
            const thumbnail = findChild(transition_tile, "thumbnail");
            compare(thumbnail.width, 84);
            compare(thumbnail.height, 62);
            const monogram = findChild(transition_tile, "monogram");
            compare(monogram.text, "tr");
            compare(monogram.font.pixelSize, 16);
            compare(monogram.x, (84 - monogram.width) / 2);
            compare(monogram.y, (62 - monogram.height) / 2);
            compare(findChild(transition_tile, "name_band").y, 78);
            const name = findChild(transition_tile, "name");
            compare(name.text, "Fade");
            compare(name.width, 92);
            compare(name.y, (22 - name.height) / 2);
            verify(Qt.colorEqual(transition_tile.color, ThemeState.palette.tile_background));
            // The gradient ends at the start colour's brightness divided by 1.4.
            compare(transition_tile.thumbnail_end.hsvValue, transition_tile.thumbnail_start.hsvValue / 1.4);
            compare(transition_tile.thumbnail_end.hsvHue, transition_tile.thumbnail_start.hsvHue);
        }

        function test_transition_click_applies_to_the_selected_clip() {
            mouseClick(transition_tile, 50, 50);
            compare(effects_calls().length, 0);  // nothing selected
            TimelineState.selected_clip_id = "c7";
            mouseClick(transition_tile, 50, 50);
            compare(effects_calls().length, 1);
            compare(effects_calls()[0].args[0], "c7");
            compare(effects_calls()[0].args[1], "fade");
            mouseClick(transition_tile, 50, 50, Qt.RightButton);
            compare(effects_calls().length, 1);
        }

        function test_transition_drag() {
            const at = pos(transition_tile);
            const focus = AppShellState.focus_request;
            AppShellState.library_drag_key = "text";
            mousePress(transition_tile, 12, 14);
            compare(AppShellState.focus_request, focus + 1);
            verify(AppShellState.transition_drag_active);
            verify(!AppShellState.library_drag_active);
            compare(AppShellState.library_drag_key, "text");  // the library drag is left alone
            compare(AppShellState.transition_drag_id, "fade");
            compare(AppShellState.transition_drag_width, 100);
            compare(AppShellState.transition_drag_height, 100);
            compare(AppShellState.transition_drag_grab_x, 12);
            compare(AppShellState.transition_drag_grab_y, 14);
            compare(AppShellState.transition_drag_x, at.x + 12);
            compare(AppShellState.transition_drag_y, at.y + 14);
            mouseMove(transition_tile, 40, 44);
            compare(AppShellState.transition_drag_x, at.x + 40);
            compare(AppShellState.transition_drag_y, at.y + 44);
            mouseRelease(transition_tile, 40, 44);
            verify(!AppShellState.transition_drag_active);
            // A right press starts no drag but raises the counter.
            AppShellState.transition_drag_id = "";
            mousePress(transition_tile, 5, 5, Qt.RightButton);
            verify(!AppShellState.transition_drag_active);
            compare(AppShellState.transition_drag_id, "");
            compare(AppShellState.focus_request, focus + 2);
            mouseRelease(transition_tile, 5, 5, Qt.RightButton);
        }

        function test_scroll_corner_while_both_bars_are_shown() {
            scroll_area.content_width = 300;  // only the vertical bar
            verify(scroll_area.vertical_active);
            verify(corner_host.item === null);
            scroll_area.content_width = 800;
            tryVerify(() => corner_host.item !== null);
            const corner = corner_host.item;
            compare(corner.x, 290);
            compare(corner.y, 190);
            compare(corner.width, 10);
            compare(corner.height, 10);
            verify(Qt.colorEqual(findChild(corner, "corner_square").color, ThemeState.palette.scrollbar_track));
            ThemeState.theme_index = 2;
            verify(Qt.colorEqual(findChild(corner, "corner_square").color, ThemeState.palette.scrollbar_track));
            scroll_host.width = 400;  // the square follows the right edge
            compare(corner.x, 390);
            // It fades with the bars and, once they are hidden, takes no input.
            compare(corner.opacity, scroll_area.bar_opacity);
            verify(findChild(corner, "corner_input").enabled);
            tryVerify(() => !scroll_area.bars_shown, 5000);
            compare(corner.opacity, 0);
            verify(!findChild(corner, "corner_input").enabled);
            scroll_host.width = 300;
            scroll_area.content_width = 300;
        }

        function test_cancelled_drags_park_their_point() {
            mousePress(transition_tile, 12, 14);
            findChild(transition_tile, "touch_area").canceled();
            verify(!AppShellState.transition_drag_active);
            compare(AppShellState.transition_drag_x, -10000);
            compare(AppShellState.transition_drag_y, -10000);
            mouseRelease(transition_tile, 12, 14);
            mousePress(preset_tile, 12, 14);
            findChild(preset_tile, "touch_area").canceled();
            verify(!AppShellState.library_drag_active);
            compare(AppShellState.library_drag_x, -10000);
            compare(AppShellState.library_drag_y, -10000);
            mouseRelease(preset_tile, 12, 14);
        }
    }
}
