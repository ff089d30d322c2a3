import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 1200
    height: 400

    Component {
        id: body_component

        TimelineBody {
            width: 1200
            height: 400
        }
    }

    property var body: null

    // From the top: the main video track, a hidden text track and a muted audio track that is a
    // ducking source and locked.
    readonly property var project: ({
        rate_num: 30, rate_den: 1,
        tracks: [
            { id: "3", kind: 0, name: "Main", color: "#4a6fa5", main: true, clips: [
                { id: "v1", start_tick: 0, duration_ticks: 90 } ] },
            { id: "2", kind: 2, name: "Titles", color: "#5e8b7e", enabled: false, clips: [] },
            { id: "1", kind: 1, name: "Voice", color: "#c99846", muted: true, duck_source: true, locked: true, clips: [] } ]
    })

    function header(display_index) {
        const list = body.header_list;
        for (let i = 0; i < list.children.length; ++i) {
            const c = list.children[i];
            if (c.display_index === display_index && c.track_id !== undefined)
                return c;
        }
        return null;
    }

    function toggle(row, name) {
        for (let i = 0; i < row.children.length; ++i) {
            const found = find_named(row.children[i], name);
            if (found)
                return found.item;
        }
        return null;
    }

    function find_named(item, name) {
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = find_named(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    function calls(callback) {
        return TestHarness.worker.calls_of("ProjectState", callback);
    }

    TestCase {
        name: "TrackHeaders"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            TimelineFixture.load(root.project);
            root.body = createTemporaryObject(body_component, root);
            mouseMove(root, 5, 5);
            TestHarness.worker.clear();
        }

        function test_rows_stack_beside_their_lanes_with_the_toggles_of_their_kind() {
            for (let i = 0; i < 3; ++i) {
                const row = header(i);
                verify(row !== null, "row " + i);
                // The lanes start at y 70; row i sits in the pitch slot below the band.
                compare(row.mapToItem(body, 0, 0).y, 70 + (i + 1) * 68);
                compare(row.width, 100);
                compare(row.height, 60);
            }
            // A visual track: "V" and the lock; an audio track: "M", "V" and the lock, 18 px each.
            const video = header(0);
            verify(toggle(video, "enabled_toggle") !== null);
            verify(toggle(video, "muted_toggle") === null && toggle(video, "duck_toggle") === null);
            compare(toggle(video, "enabled_toggle").mapToItem(video, 0, 0).x, 58);
            compare(video.lock_toggle.mapToItem(video, 0, 0).x, 78);
            compare(video.lock_toggle.mapToItem(video, 0, 0).y, 4);
            const audio = header(2);
            verify(toggle(audio, "enabled_toggle") === null);
            compare(toggle(audio, "muted_toggle").label, "M");
            compare(toggle(audio, "duck_toggle").label, "V");
            compare(toggle(audio, "muted_toggle").mapToItem(audio, 0, 0).x, 38);
            compare(toggle(audio, "duck_toggle").mapToItem(audio, 0, 0).x, 58);
            compare(audio.lock_toggle.width, 18);
            // A track row that changes kind gains and loses its toggles.
            TimelineFixture.load({ rate_num: 30, rate_den: 1, tracks: [{ id: "3", kind: 1, name: "Main" }] });
            verify(toggle(header(0), "muted_toggle") !== null && toggle(header(0), "enabled_toggle") === null);
        }

        function test_toggles_show_the_flags_and_send_them_inverted() {
            const accent = ThemeState.palette.accent;
            const tint = Qt.rgba(accent.r, accent.g, accent.b, 33 / 255);
            // The hidden text track's "V" is lit; the shown main track's is not.
            verify(toggle(header(1), "enabled_toggle").active);
            verify(!toggle(header(0), "enabled_toggle").active);
            verify(Qt.colorEqual(toggle(header(1), "enabled_toggle").color, tint));
            verify(toggle(header(2), "muted_toggle").active && toggle(header(2), "duck_toggle").active);
            verify(header(2).lock_toggle.active && !header(0).lock_toggle.active);

            mouseClick(toggle(header(0), "enabled_toggle"));
            mouseClick(toggle(header(1), "enabled_toggle"));
            mouseClick(toggle(header(2), "muted_toggle"));
            mouseClick(toggle(header(2), "duck_toggle"));
            mouseClick(header(2).lock_toggle);
            mouseClick(header(0).lock_toggle);
            const sent = calls("set_track_flag").map(c => c.args);
            compare(sent, [["3", "enabled", false], ["2", "enabled", true], ["1", "muted", false],
                           ["1", "duck-source", false], ["1", "locked", false], ["3", "locked", true]]);
            // The toggle keeps its look until the project comes back with the flag.
            verify(!header(0).lock_toggle.active);
        }

        function test_toggle_looks_under_the_pointer_and_in_every_theme() {
            const off = header(0).lock_toggle;
            mouseMove(off, 9, 9);
            verify(Qt.colorEqual(off.color, Qt.rgba(1, 1, 1, 26 / 255)));
            const on = header(2).lock_toggle;
            mouseMove(on, 9, 9);  // an active toggle keeps its tint under the pointer
            for (const theme of [0, 1, 2]) {
                ThemeState.theme_index = theme;
                const accent = ThemeState.palette.accent;
                verify(Qt.colorEqual(on.color, Qt.rgba(accent.r, accent.g, accent.b, 33 / 255)), "theme " + theme);
                compare(on.radius, ThemeState.palette.radius_small);
                compare(on.width, 18);
            }
        }

        function test_names_are_coloured_by_main_and_shown() {
            const name_of = row => find_text(row, row.track_name);
            verify(Qt.colorEqual(name_of(header(0)).color, ThemeState.palette.accent));
            verify(Qt.colorEqual(name_of(header(1)).color, ThemeState.palette.text_secondary));
            verify(Qt.colorEqual(name_of(header(2)).color, ThemeState.palette.text_primary));
            compare(name_of(header(0)).font.pixelSize, 11);
            // The main track keeps the accent when hidden; a long name is elided before the toggles.
            TimelineFixture.load({ rate_num: 30, rate_den: 1, tracks: [
                { id: "3", kind: 0, name: "A very long name for a main track", main: true, enabled: false }] });
            const long_name = name_of(header(0));
            verify(Qt.colorEqual(long_name.color, ThemeState.palette.accent));
            compare(long_name.width, 48);  // from x 8 to 2 px before the toggles at 58
            verify(long_name.truncated);
        }

        function find_text(item, text) {
            if (item.text === text && item.font !== undefined)
                return item;
            for (let i = 0; i < item.children.length; ++i) {
                const found = find_text(item.children[i], text);
                if (found)
                    return found;
            }
            return null;
        }

        function test_dragging_a_header_moves_the_track_to_the_slot_under_its_centre() {
            // The audio track (display 2 of 3) dragged up one row: display 1, model index 1.
            const row = header(2);
            mousePress(row.row_area, 20, 30);
            compare(TimelineViewport.reorder_track_id, "1");
            compare(row.opacity, 0.55);
            compare(header(1).opacity, 1);
            mouseMove(row.row_area, 20, 30 - 40, -1, Qt.LeftButton);
            compare(TimelineViewport.reorder_dy, -40);
            mouseRelease(row.row_area, 20, -10);
            compare(calls("move_track").map(c => c.args), [["1", 1]]);
            compare(TimelineActions.track_drop_index, 1);
            compare(TimelineActions.track_drop_model_index, 1);
            compare(TimelineViewport.reorder_track_id, "");
            compare(row.opacity, 1);
            // Far below the last row: the bottom slot (model index 0); no travel: its own place.
            TestHarness.worker.clear();
            mousePress(header(1).row_area, 20, 30);
            mouseMove(header(1).row_area, 20, 900, -1, Qt.LeftButton);
            mouseRelease(header(1).row_area, 20, 900);
            mousePress(header(1).row_area, 20, 30);
            mouseRelease(header(1).row_area, 20, 30);
            compare(calls("move_track").map(c => c.args), [["2", 0], ["2", 1]]);
            // The main track's header starts no drag.
            TestHarness.worker.clear();
            mousePress(header(0).row_area, 20, 30);
            compare(TimelineViewport.reorder_track_id, "");
            mouseRelease(header(0).row_area, 20, 80);
            compare(calls("move_track").length, 0);
        }

        function test_the_track_menu_offers_rename_and_delete_except_on_the_main_track() {
            mousePress(header(0).row_area, 20, 30, Qt.RightButton);
            let menu = header(0).menu;
            verify(menu !== null);
            tryCompare(menu, "opened", true);
            compare(menu.height, 36);
            verify(!menu.delete_entry.active);
            compare(menu.rename_entry.mapToItem(header(0), 0, 0).x, 12);  // 8 px out, 4 px inset
            verify(TimelineViewport.track_menu_open);
            compare(TimelineViewport.track_menu_track_id, "3");
            mouseRelease(header(0).row_area, 20, 30, Qt.RightButton);
            // A second right press closes the first menu before the new one opens.
            mousePress(header(1).row_area, 20, 30, Qt.RightButton);
            mouseRelease(header(1).row_area, 20, 30, Qt.RightButton);
            tryCompare(header(0), "menu", null);
            menu = header(1).menu;
            tryCompare(menu, "opened", true);
            compare(menu.height, 64);
            // Hovering an entry tints it; "Delete track" sends the id and closes the menu.
            const entry = menu.delete_entry.item;
            mouseMove(entry, 30, 14);
            verify(entry.hovered);
            mouseClick(entry, 30, 14);
            compare(calls("remove_track").map(c => c.args), [["2"]]);
            tryCompare(header(1), "menu", null);
            verify(!TimelineViewport.track_menu_open);
        }

        function open_rename(row) {
            mousePress(row.row_area, 20, 30, Qt.RightButton);
            mouseRelease(row.row_area, 20, 30, Qt.RightButton);
            tryCompare(row.menu, "opened", true);
            mouseClick(row.menu.rename_entry, 30, 14);
            tryVerify(() => row.rename_popup !== null && row.rename_popup.opened);
            return row.rename_popup;
        }

        function test_renaming_selects_the_name_and_commits_it_cleaned() {
            const row = header(2);
            const popup = open_rename(row);
            verify(row.menu === null);
            const field = popup.name_field;
            tryVerify(() => field.has_focus);
            compare(field.text, "Voice");
            compare(field.input.selectedText, "Voice");  // typing replaces the old name
            compare(field.input.Accessible.name, "Track name");
            const requests = AppShellState.focus_request;
            keyClick(Qt.Key_N);
            keyClick(Qt.Key_A);
            compare(row.rename_text, "na");
            // A bidirectional override and a tab that got into the name (pasted, say) are dropped
            // and the spaces around it trimmed.
            row.rename_text = " \u202Eev\till ";
            compare(field.text, row.rename_text);
            keyClick(Qt.Key_Return);
            compare(calls("set_track_name").map(c => c.args), [["1", "evill"]]);
            tryCompare(row, "rename_popup", null);
            compare(AppShellState.focus_request, requests + 1);
        }

        function test_an_empty_name_is_refused_and_escape_sends_nothing() {
            const row = header(1);
            let popup = open_rename(row);
            tryVerify(() => popup.name_field.has_focus);
            keyClick(Qt.Key_Delete);
            compare(row.rename_text, "");
            keyClick(Qt.Key_Space);
            mouseClick(popup.rename_area, 40, 14);
            compare(calls("set_track_name").length, 0);  // only white space: refused
            tryCompare(row, "rename_popup", null);
            // Escape puts the name back and sends nothing; the next opening starts from the name.
            popup = open_rename(row);
            tryVerify(() => popup.name_field.has_focus);
            keyClick(Qt.Key_X);
            const requests = AppShellState.focus_request;
            keyClick(Qt.Key_Escape);
            compare(calls("set_track_name").length, 0);
            tryCompare(row, "rename_popup", null);
            compare(row.rename_text, "Titles");
            compare(AppShellState.focus_request, requests + 1);
        }

        function test_the_rename_field_eases_to_its_focus_look() {
            const popup = open_rename(header(2));
            const field = popup.name_field;
            tryVerify(() => field.has_focus);
            tryVerify(() => Qt.colorEqual(field.color, "#202020"), 1000);
            tryVerify(() => Qt.colorEqual(field.border.color, ThemeState.palette.accent), 1000);
            compare(popup.width, 200);
            compare(field.width, 184);
            compare(field.mapToItem(header(2), 0, 0).x, 16);  // the popup at 8, the field 8 inside
        }
    }
}
