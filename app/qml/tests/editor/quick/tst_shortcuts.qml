import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing
import Velmora.EditorTesting

// The main window's key handler: key presses reach the shortcut table by key code and modifiers;
// under an open dialog only the dialog's own keys act.
Item {
    id: root
    width: 400
    height: 300

    property bool last_accepted: false

    FocusScope {
        id: key_handler
        anchors.fill: parent
        focus: true
        Keys.onPressed: (event) => {
            event.accepted = AppShellState.handle_shortcut(event.key, event.modifiers);
            root.last_accepted = event.accepted;
        }
    }

    TestCase {
        name: "Shortcuts"
        when: windowShown

        function calls(global, callback) {
            return TestHarness.worker.calls_of(global, callback);
        }
        function press(key, modifiers) {
            keyClick(key, modifiers === undefined ? Qt.NoModifier : modifiers);
            return root.last_accepted;
        }

        function init() {
            TestHarness.reset_globals();
            EditorFixture.reset();
            EditorFixture.sequence_end = 100;
            EditorFixture.clips = [{ track_id: "1", clip_id: "7", start: 10, duration: 20 }];
            AppShellState.launch_visible = false;
            key_handler.forceActiveFocus();
        }

        function test_editor_keys() {
            verify(press(Qt.Key_Space));
            verify(TimelineState.playing);
            verify(press(Qt.Key_K));
            verify(!TimelineState.playing);
            // J twice plays backwards at twice the speed.
            press(Qt.Key_J);
            press(Qt.Key_J);
            compare(TimelineState.playback_rate, -2);
            // Shift does not change a letter: Shift+L shuttles forward.
            press(Qt.Key_L, Qt.ShiftModifier);
            compare(TimelineState.playback_rate, 1);
            // Control+L (or Meta+L) toggles the loop instead.
            press(Qt.Key_L, Qt.ControlModifier);
            press(Qt.Key_L, Qt.MetaModifier);
            press(Qt.Key_L, Qt.ControlModifier);
            verify(TimelineState.loop_enabled);
            press(Qt.Key_K);
            TimelineState.playhead = 20;
            press(Qt.Key_I);
            compare(TimelineState.in_mark, 20);
            press(Qt.Key_X, Qt.AltModifier);
            compare(TimelineState.in_mark, -1);
            verify(!press(Qt.Key_Z));
            compare(TimelineState.zoom, 3);
            TimelineViewport.visible_width = 1000;
            verify(press(Qt.Key_Z, Qt.ShiftModifier));
            fuzzyCompare(TimelineState.zoom, 1000 / 105, 0.0001);
        }

        function test_command_keys() {
            TimelineViewport.visible_width = 1000;
            TimelineState.selected_ids = ["7"];
            TimelineState.selected_track_id = "1";
            TimelineState.selected_clip_id = "7";
            TimelineState.playhead = 15;
            press(Qt.Key_B, Qt.ControlModifier);
            compare(calls("ProjectState", "split_clip").length, 1);
            press(Qt.Key_B, Qt.MetaModifier);
            compare(calls("ProjectState", "split_clip").length, 2);
            press(Qt.Key_Z, Qt.ControlModifier);
            press(Qt.Key_Z, Qt.ControlModifier | Qt.ShiftModifier);
            compare(calls("ProjectState", "undo").length, 1);
            compare(calls("ProjectState", "redo").length, 1);
            press(Qt.Key_S, Qt.ControlModifier | Qt.ShiftModifier);
            compare(calls("ProjectState", "save_project")[0].args, [true]);
            press(Qt.Key_Equal, Qt.ControlModifier);
            fuzzyCompare(TimelineState.zoom, 5.1212, 0.0001);
            press(Qt.Key_Minus, Qt.ControlModifier);
            fuzzyCompare(TimelineState.zoom, 3.0, 0.0001);
            press(Qt.Key_C, Qt.ControlModifier);
            press(Qt.Key_V, Qt.ControlModifier);
            press(Qt.Key_D, Qt.ControlModifier);
            compare(calls("ProjectState", "copy_clips").length, 1);
            compare(calls("ProjectState", "paste_clips").length, 1);
            compare(calls("ProjectState", "duplicate_clip").length, 1);
            press(Qt.Key_Delete);
            compare(calls("ProjectState", "delete_clips").length, 1);
            compare(TimelineState.selected_clip_id, "");
        }

        function test_arrows_nudge_or_step() {
            TimelineState.playhead = 1;
            verify(press(Qt.Key_Left));
            compare(TimelineState.playhead, 0);
            verify(press(Qt.Key_Left, Qt.ShiftModifier));
            compare(TimelineState.playhead, 0);
            verify(!press(Qt.Key_Up));
            TimelineState.selected_clip_id = "7";
            EditorFixture.nudge_applies = true;
            verify(press(Qt.Key_Left, Qt.ShiftModifier));
            compare(TimelineState.playhead, 0);
            verify(press(Qt.Key_Up));
            const moves = calls("ProjectState", "set_transform");
            compare(moves.length, 2);
            compare(moves[0].args[0], "7");
            compare(moves[0].args[2].position_x, -10);
            compare(moves[1].args[2].position_y, -1);
            // A clip that cannot be moved on the canvas: Right steps the playhead instead.
            EditorFixture.nudge_applies = false;
            press(Qt.Key_Right);
            compare(TimelineState.playhead, 1);
        }

        function test_space_with_the_settings_dialog_open() {
            AppShellState.settings_dialog_open = true;
            verify(press(Qt.Key_Space));
            compare(TimelineState.playing, false);
            TimelineState.selected_clip_id = "7";
            TimelineState.selected_ids = ["7"];
            press(Qt.Key_Delete);
            compare(calls("ProjectState", "delete_clips").length, 0);
            compare(TimelineState.selected_clip_id, "7");
            // Escape closes it only once its settings are saved.
            EditorFixture.settings_save = false;
            press(Qt.Key_Escape);
            compare(AppShellState.settings_dialog_open, true);
            EditorFixture.settings_save = true;
            press(Qt.Key_Escape);
            compare(AppShellState.settings_dialog_open, false);
            press(Qt.Key_Space);
            verify(TimelineState.playing);
        }

        function test_escape_with_two_dialogs_open() {
            ProjectState.project_message = "The project could not be opened.";
            AppShellState.relink_dialog_open = true;
            verify(press(Qt.Key_Space));
            compare(TimelineState.playing, false);
            press(Qt.Key_Escape);
            compare(ProjectState.project_message, "");
            compare(AppShellState.relink_dialog_open, true);
            press(Qt.Key_Escape);
            compare(AppShellState.relink_dialog_open, false);
            // Nothing is left open: Escape now clears the selection.
            TimelineState.selected_clip_id = "7";
            press(Qt.Key_Escape);
            compare(TimelineState.selected_clip_id, "");
        }

        function test_other_dialogs() {
            AppShellState.export_dialog_open = true;
            ExportDialogState.export_running = true;
            ExportDialogState.export_progress = 0.4;
            press(Qt.Key_Escape);
            compare(AppShellState.export_dialog_open, true);
            ExportDialogState.export_running = false;
            press(Qt.Key_Escape);
            compare(AppShellState.export_dialog_open, false);
            compare(ExportDialogState.export_progress, 0);

            AppShellState.canvas_dialog_open = true;
            press(Qt.Key_Delete);
            press(Qt.Key_Escape);
            compare(AppShellState.canvas_dialog_open, false);
            AppShellState.confirm_delete_media_open = true;
            press(Qt.Key_Return);
            compare(AppShellState.confirm_delete_media_open, true);
            press(Qt.Key_Escape);
            compare(AppShellState.confirm_delete_media_open, false);
        }

        function test_launch_screen() {
            AppShellState.launch_visible = true;
            verify(press(Qt.Key_Space));
            compare(TimelineState.playing, false);
            press(Qt.Key_S, Qt.ControlModifier);
            compare(calls("ProjectState", "save_project").length, 0);
            press(Qt.Key_N, Qt.ControlModifier);
            press(Qt.Key_O, Qt.MetaModifier);
            compare(calls("ProjectState", "new_project").length, 1);
            compare(calls("ProjectState", "import_project_file").length, 1);
        }
    }
}
