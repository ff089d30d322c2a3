import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 1280
    height: 800

    Component {
        id: dialog_component
        ExportDialog { width: 1280; height: 800 }
    }

    property var dialog: null

    TestCase {
        name: "ExportDialog"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            ExportDialogState.export_destination = "/videos/untitled.mp4";
            AppShellState.export_dialog_open = true;
            root.dialog = createTemporaryObject(dialog_component, root);
            root.dialog.start_up();
            waitForRendering(root.dialog);
        }

        function present(name) {
            const item = findChild(root.dialog, name);
            return item !== null && item.visible;
        }
        function footer() {
            return ["cancel_button", "start_export_button", "cancel_export_button", "open_output_button", "done_button"]
                    .filter(present);
        }
        function set_state(running, succeeded, failed) {
            const changed = ExportDialogState.export_running !== running || ExportDialogState.export_succeeded !== succeeded
                    || ExportDialogState.export_failed !== failed;
            ExportDialogState.export_running = running;
            ExportDialogState.export_succeeded = succeeded;
            ExportDialogState.export_failed = failed;
            if (changed)
                waitForRendering(root.dialog);  // the column and the footer lay themselves out again
        }
        function choose(select_name, index) {
            const select = findChild(root.dialog, select_name);
            mouseClick(select);
            const option = findChild(select, "option_" + index);
            verify(option, "option " + index);
            mouseClick(option);
            compare(select.dropdown_selected_index, index);
            return select;
        }

        // The footer and the views follow the three flags; two flags at once show both.
        function test_views_and_footer_follow_the_state() {
            const rows = [
                { flags: [false, false, false], footer: ["cancel_button", "start_export_button"], progress: false, result: false },
                { flags: [true, false, false], footer: ["cancel_export_button"], progress: true, result: false },
                { flags: [false, true, false], footer: ["open_output_button", "done_button"], progress: false, result: true },
                { flags: [false, false, true], footer: ["done_button"], progress: false, result: true },
                { flags: [true, false, true], footer: ["cancel_export_button", "done_button"], progress: true, result: true },
            ];
            for (const r of rows) {
                set_state(r.flags[0], r.flags[1], r.flags[2]);
                compare(footer(), r.footer, JSON.stringify(r.flags));
                compare(findChild(root.dialog, "progress_slot").item !== null, r.progress);
                compare(findChild(root.dialog, "result_slot").item !== null, r.result);
            }
            set_state(false, true, false);
            compare(findChild(root.dialog, "done_button").text, "Done");
            set_state(false, false, true);
            compare(findChild(root.dialog, "done_button").text, "Close");
        }

        // Idle: header, three 26/32 px rows and the 26 px footer, 4 gaps of 16 and 2 × 24 padding.
        function test_the_panel_is_centred_and_grows_with_its_views() {
            const panel = findChild(root.dialog, "panel");
            compare(panel.width, 480);
            compare(panel.x, (1280 - 480) / 2);
            const idle_height = panel.height;
            compare(panel.y, (800 - idle_height) / 2);
            set_state(true, false, false);
            verify(panel.height > idle_height + 16, panel.height + " after " + idle_height);
            compare(panel.y, (800 - panel.height) / 2);
        }

        function test_export_sends_the_destination_and_the_chosen_values() {
            mouseClick(findChild(root.dialog, "start_export_button"));
            choose("resolution_select", 3);
            choose("frame_rate_select", 3);
            mouseClick(findChild(root.dialog, "start_export_button"));
            choose("resolution_select", 1);
            choose("frame_rate_select", 5);
            mouseClick(findChild(root.dialog, "start_export_button"));
            const calls = TestHarness.worker.calls_of("ExportDialogState", "start_export");
            compare(calls.length, 3);
            compare(calls[0].args, ["/videos/untitled.mp4", 0, 0]);
            compare(calls[1].args, ["/videos/untitled.mp4", 1080, 30]);
            compare(calls[2].args, ["/videos/untitled.mp4", 2160, 60]);
            // Nothing else changed: the application answers through the state.
            verify(AppShellState.export_dialog_open);
            verify(!ExportDialogState.export_running);
        }

        function test_an_empty_destination_disables_export_and_shows_the_placeholder() {
            const text = findChild(root.dialog, "destination_text");
            ExportDialogState.export_destination = "";
            compare(text.text, "Choose a destination…");
            verify(Qt.colorEqual(text.color, ThemeState.palette.text_muted));
            const button = findChild(root.dialog, "start_export_button");
            verify(!button.enabled);
            compare(button.opacity, 0.35);
            mouseClick(button);
            compare(TestHarness.worker.calls_of("ExportDialogState", "start_export").length, 0);
            ExportDialogState.export_destination = " ";  // not empty: sent as it is
            compare(text.text, " ");
            verify(Qt.colorEqual(text.color, ThemeState.palette.text_primary));
            mouseClick(button);
            compare(TestHarness.worker.calls_of("ExportDialogState", "start_export")[0].args, [" ", 0, 0]);
        }

        function test_browse_asks_for_a_destination_only_while_idle() {
            mouseClick(findChild(root.dialog, "browse_button"));
            compare(TestHarness.worker.calls_of("ExportDialogState", "choose_export_destination").length, 1);
            set_state(true, false, false);
            const browse = findChild(root.dialog, "browse_button");
            compare(browse.opacity, 0.35);
            mouseClick(browse);
            compare(TestHarness.worker.calls_of("ExportDialogState", "choose_export_destination").length, 1);
            verify(!findChild(root.dialog, "resolution_select").enabled);
            verify(!findChild(root.dialog, "frame_rate_select").enabled);
            const close = findChild(root.dialog, "close_button");
            compare(close.opacity, 0.3);
            mouseClick(close);
            verify(AppShellState.export_dialog_open);
        }

        function test_closing_resets_the_progress_but_keeps_the_destination() {
            const closers = [
                () => mouseClick(findChild(root.dialog, "cancel_button")),
                () => mouseClick(findChild(root.dialog, "close_button")),
                () => { set_state(false, false, true); ExportDialogState.export_status_text = "Export cancelled";
                        mouseClick(findChild(root.dialog, "done_button")); },
                () => { set_state(false, true, false); ExportDialogState.export_frames_done = 9;
                        ExportDialogState.export_frames_total = 9; ExportDialogState.export_progress = 1;
                        mouseClick(findChild(root.dialog, "done_button")); },
            ];
            for (let i = 0; i < closers.length; ++i) {
                AppShellState.export_dialog_open = true;
                closers[i]();
                verify(!AppShellState.export_dialog_open, "closer " + i);
                verify(!ExportDialogState.export_running && !ExportDialogState.export_succeeded && !ExportDialogState.export_failed);
                compare(ExportDialogState.export_frames_done, 0);
                compare(ExportDialogState.export_frames_total, 0);
                compare(ExportDialogState.export_progress, 0);
                compare(ExportDialogState.export_status_text, "");
                compare(ExportDialogState.export_destination, "/videos/untitled.mp4");
            }
        }

        function test_cancel_export_and_open_raise_their_callbacks() {
            set_state(true, false, false);
            mouseClick(findChild(root.dialog, "cancel_export_button"));
            mouseClick(findChild(root.dialog, "cancel_export_button"));
            compare(TestHarness.worker.calls_of("ExportDialogState", "cancel_export").length, 2);
            verify(present("cancel_export_button"));  // goes only when the job has stopped
            set_state(false, true, false);
            mouseClick(findChild(root.dialog, "open_output_button"));
            compare(TestHarness.worker.calls_of("ExportDialogState", "reveal_export_output").length, 1);
            verify(AppShellState.export_dialog_open);
        }

        // Opened during an export it shows that export; opened after one it starts empty.
        function test_start_up_keeps_a_running_export_and_clears_a_finished_one() {
            set_state(true, false, false);
            ExportDialogState.export_frames_done = 5;
            ExportDialogState.export_frames_total = 10;
            root.dialog.start_up();
            verify(ExportDialogState.export_running);
            compare(ExportDialogState.export_frames_done, 5);
            set_state(false, false, true);
            ExportDialogState.export_status_text = "Export failed: disk full";
            root.dialog.start_up();
            verify(!ExportDialogState.export_failed);
            compare(ExportDialogState.export_status_text, "");
            compare(ExportDialogState.export_frames_done, 0);
            compare(ExportDialogState.export_destination, "/videos/untitled.mp4");
        }

        function test_progress_text_and_fill() {
            set_state(true, false, false);
            const view = findChild(root.dialog, "progress_slot").item;
            const rows = [
                { p: 0, done: 0, total: 0, text: "0%  ·  0 / 0 frames", fill: 0 },
                { p: 0.42, done: 1008, total: 2400, text: "42%  ·  1008 / 2400 frames", fill: 432 * 0.42 },
                { p: 0.125, done: 1, total: 8, text: "13%  ·  1 / 8 frames", fill: 432 * 0.125 },
                { p: 0.995, done: 199, total: 200, text: "100%  ·  199 / 200 frames", fill: 432 * 0.995 },
                { p: 1.5, done: 12, total: 10, text: "100%  ·  12 / 10 frames", fill: 432 },
                { p: -0.5, done: 0, total: 10, text: "0%  ·  0 / 10 frames", fill: 0 },
                { p: NaN, done: 3, total: 10, text: "100%  ·  3 / 10 frames", fill: 432 },
            ];
            for (const r of rows) {
                ExportDialogState.export_progress = r.p;
                ExportDialogState.export_frames_done = r.done;
                ExportDialogState.export_frames_total = r.total;
                compare(findChild(view, "caption").text, r.text);
                fuzzyCompare(findChild(view, "fill").width, r.fill, 0.01);
            }
        }

        // The result line: accent after a success, the fixed red after a failure, in every theme.
        function test_result_colours() {
            for (let theme = 0; theme < 3; ++theme) {
                ThemeState.theme_index = theme;
                set_state(false, true, false);
                ExportDialogState.export_status_text = "Saved";
                verify(Qt.colorEqual(findChild(root.dialog, "result_slot").item.color, ThemeState.palette.accent));
                set_state(false, false, true);
                verify(Qt.colorEqual(findChild(root.dialog, "result_slot").item.color, "#ff6b6b"));
            }
        }
    }

    // The dropdown keeps its shown text in step with its list and index.
    Component {
        id: dropdown_component
        DialogDropdown { width: 200; height: 32; dropdown_options: ["a", "b", "c"]; dropdown_selected_index: 2 }
    }

    TestCase {
        name: "DialogDropdown"
        when: windowShown

        function test_the_shown_text_follows_the_list_and_the_index() {
            const d = createTemporaryObject(dropdown_component, root);
            compare(d.dropdown_current_text, "c");  // the start-up shows the first text
            d.dropdown_options = ["x", "y"];          // shorter: the last option
            compare(d.dropdown_selected_index, 1);
            compare(d.dropdown_current_text, "y");
            d.dropdown_options = [];
            compare(d.dropdown_selected_index, 0);
            compare(d.dropdown_current_text, "");
            d.dropdown_options = ["p", "q"];
            d.dropdown_selected_index = -1;
            compare(d.dropdown_current_text, "");
            compare(d.dropdown_selected_index, -1);
            d.dropdown_selected_index = 7;
            compare(d.dropdown_current_text, "");
            compare(d.dropdown_selected_index, 7);
            d.show_focus_ring = true;
            d.expanded = true;
            verify(!d.show_focus_ring);
        }
    }
}
