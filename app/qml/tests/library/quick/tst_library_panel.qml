// The library panel with the recording fake worker: its frame and layout, tab and section
// routing, the section rails and their catalogue requests, the media page's grid, the media
// tile (badges, drag record, context menu), the import button, the drag ghost and the file-drop
// overlay, and the timeline's side of a library drop.
import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 1200
    height: 900

    Item {
        id: page
        anchors.fill: parent

        Loader {
            id: panel_host
            active: false
            sourceComponent: LibraryPanel { width: 400; height: 700 }
        }
        Loader {
            id: timeline_host
            y: 480
            active: false
            sourceComponent: TimelineBody { width: 1200; height: 420 }
        }
        Loader {
            id: ghost_host
            active: AppShellState.library_drag_active && !AppShellState.library_drag_over_timeline
            sourceComponent: LibraryDragGhost {}
        }
        Loader {
            id: overlay_host
            anchors.fill: parent
            active: AppShellState.file_drag_active && !AppShellState.file_drag_over_timeline
            sourceComponent: FileDropOverlay {}
        }
    }

    TestCase {
        id: test_case
        name: "LibraryPanel"
        when: windowShown


        readonly property var panel: panel_host.item

        function init() {
            TestHarness.reset_globals();
            ThemeState.theme_index = 0;
            panel_host.active = true;
            timeline_host.active = false;
            tryVerify(() => panel !== null);
        }
        function cleanup() {
            panel_host.active = false;
            timeline_host.active = false;
        }
        function calls(callback) {
            return TestHarness.worker.calls_of("ProjectState", callback);
        }
        function pos(item) {
            return item.mapToItem(null, 0, 0);
        }
        function fill_media(rows) {
            ProjectState.media_items.replace_rows(rows);
        }

        function test_layout_and_colours_of_the_frame() {
            compare(findChild(panel, "tab_bar").height, 52);
            const divider_h = findChild(panel, "divider_h");
            compare(divider_h.y, 52);
            compare(divider_h.height, 1);
            compare(divider_h.width, 400);
            const rail = findChild(panel, "rail_column");
            compare(rail.width, 112);
            compare(rail.y, 53);
            compare(panel.body_height, 647);
            const divider_v = findChild(panel, "divider_v");
            compare(divider_v.x, 112);
            compare(divider_v.width, 1);
            compare(divider_v.height, 647);
            const host = findChild(panel, "page_host");
            compare(host.x, 113);
            compare(host.width, 287);
            for (const theme of [0, 1, 2]) {
                ThemeState.theme_index = theme;
                const image = grabImage(panel);
                verify(Qt.colorEqual(image.pixel(395, 48), ThemeState.palette.hint_bar_color), "tab bar " + theme);
                verify(Qt.colorEqual(image.pixel(300, 400), ThemeState.palette.surface_popup), "body " + theme);
                verify(Qt.colorEqual(image.pixel(112, 400), ThemeState.palette.divider), "divider " + theme);
            }
        }

        function test_tabs_are_packed_and_select_on_click() {
            let x = 4;
            for (const id of ["media", "audio", "text", "stickers", "effects", "transitions"]) {
                const tab = findChild(panel, "tab_" + id);
                verify(tab !== null, id);
                compare(tab.x, x, id);
                compare(tab.width, Math.max(tab.children[0].children[1].implicitWidth + 10, 38), id);
                compare(tab.height, 52);
                x += tab.width + 10;
            }
            compare(panel.tab_row_width, x - 10);
            verify(findChild(panel, "tab_media").selected);
            const focus = AppShellState.focus_request;
            const audio = findChild(panel, "tab_audio");
            mouseClick(audio, audio.width / 2, 26);
            compare(LibraryBrowserState.library_tab, "audio");
            compare(AppShellState.focus_request, focus + 1);
            verify(audio.selected);
            verify(!findChild(panel, "tab_media").selected);
            compare(audio.tint, ThemeState.palette.accent);
            mouseClick(audio, audio.width / 2, 26);  // again: same id, the counter still rises
            compare(AppShellState.focus_request, focus + 2);
        }

        function test_routing_keeps_one_rail_and_one_page() {
            const shown = (name) => findChild(panel, name).item !== null;
            verify(shown("rail_media"));
            verify(shown("page_MediaPage"));
            LibraryBrowserState.library_tab = "audio";
            verify(!shown("rail_media"));
            verify(!shown("page_MediaPage"));
            verify(shown("rail_audio"));
            verify(shown("page_AudioBinPage"));
            LibraryBrowserState.media_section = "stock";
            LibraryBrowserState.library_tab = "media";
            verify(shown("page_StockMediaPage"));  // each tab keeps its section
            LibraryBrowserState.library_tab = "stickers";
            verify(shown("page_ShapesPage"));
            LibraryBrowserState.library_tab = "effects";
            verify(shown("page_EffectsPage"));
            for (const bad of ["Media", "", "sfx"]) {
                LibraryBrowserState.library_tab = bad;
                for (const id of ["media", "audio", "text", "stickers", "effects", "transitions"])
                    verify(!shown("rail_" + id), bad + " " + id);
                verify(!shown("page_MediaPage"));
                verify(!shown("page_StockMediaPage"));
            }
            LibraryBrowserState.library_tab = "audio";
            LibraryBrowserState.audio_section = "titles";  // no such section: the rail stays, no page
            verify(shown("rail_audio"));
            for (const name of ["page_AudioBinPage", "page_SoundEffectsPage", "page_StockMusicPage", "page_AiVoiceOverPage"])
                verify(!shown(name), name);
        }

        function test_rails_write_their_section_and_request_a_catalogue_while_idle() {
            LibraryBrowserState.library_tab = "audio";
            const rail = findChild(panel, "rail_audio").item;
            compare(rail.selected_id, "local");
            // Row i at y = 8 + i × 32: "Sound effects" is row 1.
            mouseClick(rail, 56, 8 + 32 + 14);
            compare(LibraryBrowserState.audio_section, "sfx");
            compare(TestHarness.worker.calls_of("SoundEffectsState", "retry_sfx_catalogue").length, 1);
            SoundEffectsState.sfx_catalogue_state = "loading";
            mouseClick(rail, 56, 8 + 14);
            mouseClick(rail, 56, 8 + 32 + 14);
            compare(TestHarness.worker.calls_of("SoundEffectsState", "retry_sfx_catalogue").length, 1);
            LibraryBrowserState.library_tab = "text";
            const text_rail = findChild(panel, "rail_text").item;
            mouseClick(text_rail, 56, 8 + 14);  // "Add text" requests nothing
            mouseClick(text_rail, 56, 8 + 32 + 14);
            compare(LibraryBrowserState.text_section, "presets");
            compare(TestHarness.worker.calls_of("TextPresetsState", "retry_text_presets").length, 1);
            LibraryBrowserState.library_tab = "effects";
            const effects_rail = findChild(panel, "rail_effects").item;
            compare(effects_rail.selected_id, "all");
            mouseClick(effects_rail, 56, 8 + 14);  // its one chip changes nothing
            compare(LibraryBrowserState.library_tab, "effects");
        }

        function test_media_grid_places_tiles_by_index() {
            panel_host.item.width = 343;  // a 230 px page: two columns
            fill_media([{ id: "1", name: "a" }, { id: "2", name: "b" }, { id: "3", name: "c" }, { id: "4", name: "d" },
                        { id: "5", name: "e" }]);
            const media_page = findChild(panel, "page_MediaPage").item;
            compare(media_page.grid_columns, 2);
            compare(media_page.content_width, 230);
            compare(media_page.grid_rows, 3);
            compare(media_page.content_height, 340);
            const tile4 = findChild(media_page, "media_tile_4");
            compare(tile4.x, 10);
            compare(tile4.y, 230);
            const tile1 = findChild(media_page, "media_tile_1");
            compare(tile1.x, 120);
            compare(tile1.y, 10);
            compare(findChild(media_page, "import_strip").height, 42);
            panel_host.item.width = 113 + 229;
            compare(media_page.grid_columns, 1);
        }

        function test_tile_badges_and_colours() {
            fill_media([{ id: "1", name: "still.png", is_image: true, duration_text: "" },
                        { id: "2", name: "clip.mp4", duration_text: "0:02" },
                        { id: "3", name: "quiet.mp4", duration_text: "" },
                        { id: "4", name: "tone.wav", audio_only: true, duration_text: "0:05", missing: true }]);
            const media_page = findChild(panel, "page_MediaPage").item;
            const badge = (i) => findChild(findChild(media_page, "media_tile_" + i), "duration_badge");
            verify(badge(0).visible);
            compare(badge(0).children[0].text, "IMG");
            compare(badge(1).children[0].text, "0:02");
            verify(!badge(2).visible);
            const audio_tile = findChild(media_page, "media_tile_3");
            compare(audio_tile.color, "#2a46c8");
            ThemeState.theme_index = 1;
            compare(audio_tile.color, "#2a46c8");  // blue in every theme
            verify(Qt.colorEqual(findChild(media_page, "media_tile_0").color, ThemeState.palette.tile_background));
            const missing = findChild(audio_tile, "missing_badge");
            verify(missing.item !== null);
            verify(findChild(findChild(media_page, "media_tile_0"), "missing_badge").item === null);
            mouseClick(missing.item, 5, 5);
            compare(calls("relink_media").length, 1);
            compare(calls("relink_media")[0].args[0], "4");
            verify(!AppShellState.library_drag_active);  // the badge's click starts no drag
            ProjectState.media_items.set_row(3, { id: "4", name: "tone.wav", audio_only: true, missing: false });
            verify(missing.item === null);
        }

        function test_left_press_starts_a_drag_with_a_ghost_over_the_tile() {
            fill_media([{ id: "7", name: "clip.mp4", duration_ticks: 48 }, { id: "8", name: "tone.wav", audio_only: true }]);
            const media_page = findChild(panel, "page_MediaPage").item;
            const tile = findChild(media_page, "media_tile_0");
            const at = pos(tile);
            const focus = AppShellState.focus_request;
            AppShellState.library_drag_key = "text";  // an earlier catalogue drag
            mousePress(tile, 10, 20);
            compare(AppShellState.focus_request, focus + 1);
            verify(AppShellState.library_drag_active);
            compare(AppShellState.library_drag_media_id, "7");
            compare(AppShellState.library_drag_key, "");
            compare(AppShellState.library_drag_kind, 0);
            compare(AppShellState.library_drag_length, 48);
            compare(AppShellState.library_drag_width, 100);
            compare(AppShellState.library_drag_grab_x, 10);
            compare(AppShellState.library_drag_grab_y, 20);
            compare(AppShellState.library_drag_x, at.x + 10);
            compare(AppShellState.library_drag_y, at.y + 20);
            const ghost = ghost_host.item;
            verify(ghost !== null);
            compare(ghost.x, at.x);
            compare(ghost.y, at.y);
            compare(ghost.color, "#c83a3a");
            mouseMove(tile, 20, 25);
            compare(ghost.x, at.x + 10);
            compare(ghost.y, at.y + 5);
            mouseRelease(tile, 20, 25);
            verify(!AppShellState.library_drag_active);
            verify(ghost_host.item === null);
            const audio_tile = findChild(media_page, "media_tile_1");
            mousePress(audio_tile, 5, 5);
            compare(AppShellState.library_drag_kind, 1);
            mouseRelease(audio_tile, 5, 5);
            // Right and middle presses raise the counter and leave the drag record alone.
            const before = AppShellState.library_drag_media_id;
            mousePress(audio_tile, 5, 5, Qt.MiddleButton);
            mouseRelease(audio_tile, 5, 5, Qt.MiddleButton);
            verify(!AppShellState.library_drag_active);
            compare(AppShellState.library_drag_media_id, before);
        }

        function find_entry(tile) {
            let found = null;
            tryVerify(() => {
                found = tile.open_menu ? findChild(tile.open_menu.contentItem, "remove_entry") : null;
                return found !== null && found.visible;
            }, 3000);
            return found;
        }

        function test_context_menu_removes_unused_media_and_asks_for_used_media() {
            fill_media([{ id: "7", name: "unused.mp4", clip_count: 0 }, { id: "8", name: "used.mp4", clip_count: 3 }]);
            const media_page = findChild(panel, "page_MediaPage").item;
            const unused = findChild(media_page, "media_tile_0");
            mouseClick(unused, 30, 12, Qt.RightButton);
            compare(unused.menu_x, 30);
            compare(unused.menu_y, 12);
            let entry = find_entry(unused);
            verify(entry !== null);
            const menu_at = pos(entry);
            const tile_at = pos(unused);
            compare(menu_at.x, tile_at.x + 30 + 4);
            compare(menu_at.y, tile_at.y + 12 + 4);
            compare(entry.width, 176);
            mouseClick(entry, 10, 10);
            compare(calls("delete_media").length, 1);
            compare(calls("delete_media")[0].args, ["7", false]);
            verify(!AppShellState.confirm_delete_media_open);
            tryVerify(() => unused.open_menu === null);

            const used = findChild(media_page, "media_tile_1");
            mouseClick(used, 10, 10, Qt.RightButton);
            entry = find_entry(used);
            mouseClick(entry, 10, 10);
            compare(calls("delete_media").length, 1);  // nothing removed: the confirmation asks first
            verify(AppShellState.confirm_delete_media_open);
            compare(AppShellState.delete_media_id, "8");
            compare(AppShellState.delete_media_name, "used.mp4");
            compare(AppShellState.delete_media_clip_count, 3);
        }

        function test_import_button_asks_for_the_dialog_once() {
            const media_page = findChild(panel, "page_MediaPage").item;
            const button = findChild(media_page, "import_button");
            compare(button.x, 8);
            compare(button.y, 8);
            compare(button.height, 26);
            const focus = AppShellState.focus_request;
            mouseClick(button, 5, 5);
            compare(calls("open_import_dialog").length, 1);
            compare(AppShellState.focus_request, focus + 1);
            mouseMove(button, 6, 6);
            compare(button.color, "#14ffffff");
        }

        function test_file_drop_overlay_follows_the_drag_state() {
            verify(overlay_host.item === null);
            AppShellState.file_drag_active = true;
            verify(overlay_host.item !== null);
            compare(overlay_host.item.border.color, ThemeState.palette.accent);
            compare(overlay_host.item.children[0].text, "Drop to import");
            AppShellState.file_drag_over_timeline = true;
            verify(overlay_host.item === null);
            AppShellState.file_drag_over_timeline = false;
            verify(overlay_host.item !== null);
            AppShellState.file_drag_active = false;
            verify(overlay_host.item === null);
        }

        function test_release_over_the_timeline_drops_the_media_where_it_lands() {
            timeline_host.active = true;
            TimelineState.magnet_enabled = false;
            fill_media([{ id: "7", name: "clip.mp4", duration_ticks: 48 }]);
            const media_page = findChild(panel, "page_MediaPage").item;
            const tile = findChild(media_page, "media_tile_0");
            const body = timeline_host.item;
            mousePress(tile, 50, 50);
            const x = body.lanes_origin.x + 150;
            const y = body.lanes_origin.y + body.row_pitch * 1.5;
            mouseMove(page, x, y);
            verify(AppShellState.library_drag_over_timeline);
            verify(ghost_host.item === null);  // the timeline shows it there
            mouseRelease(page, x, y);
            compare(calls("drop_library_media").length, 1);
            const args = calls("drop_library_media")[0].args;
            compare(args[0], "7");
            compare(args[2], 50);  // 150 px at zoom 3
            compare(args[3], 0);   // the first lane row
            // Released elsewhere: nothing dropped.
            mousePress(tile, 50, 50);
            mouseRelease(tile, 50, 50);
            compare(calls("drop_library_media").length, 1);
        }
    }
}
