import QtQuick
import QtQuick.Window
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 200
    height: 200

    property var window: null

    TestCase {
        name: "MainWindow"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            const component = Qt.createComponent("qrc:/qt/qml/Velmora/Ui/Main.qml");
            compare(component.status, Component.Ready, component.errorString());
            root.window = createTemporaryObject(component, root);
            verify(root.window);
            root.window.visible = true;
            waitForRendering(root.window.contentItem);
        }

        function host(name) {
            return findChild(root.window.contentItem, name);
        }

        function test_a_new_window_is_1280_by_800_titled_velmora_on_the_launch_screen() {
            compare(root.window.title, "Velmora");
            compare(root.window.width, 1280);
            compare(root.window.height, 800);
            verify(root.window.flags & Qt.FramelessWindowHint);
            compare(root.window.color, ThemeState.palette.surface_card);
            verify(host("launch_host").item);
            verify(!host("editor_host").item);
            verify(!host("error_host").item);
            verify(host("key_handler").activeFocus);
        }

        function test_command_n_starts_a_new_project() {
            keyClick(Qt.Key_N, Qt.ControlModifier);
            compare(TestHarness.worker.calls_of("ProjectState", "new_project").length, 1);
            keyClick(Qt.Key_N, Qt.MetaModifier);
            compare(TestHarness.worker.calls_of("ProjectState", "new_project").length, 2);
            keyClick(Qt.Key_N);
            compare(TestHarness.worker.calls_of("ProjectState", "new_project").length, 2);
        }

        function test_an_opened_project_shows_the_editor_and_maximises_the_window() {
            DropTargetState.preview_zoom = 2;
            DropTargetState.preview_pan_x = 5;
            ProjectState.missing_media_count = 2;
            ProjectState.project_generation += 1;
            compare(AppShellState.launch_visible, false);
            verify(!host("launch_host").item);
            verify(host("editor_host").item);
            compare(DropTargetState.preview_zoom, 1);
            compare(DropTargetState.preview_pan_x, 0);
            compare(AppShellState.relink_dialog_open, true);
            compare(TestHarness.worker.calls_of("AssistantState", "send_project_rules").length, 1);
            const maximize = TestHarness.worker.calls_of("WindowChrome", "set_window_maximized");
            compare(maximize.length, 1);
            compare(maximize[0].args[0], true);
            // Returning to the launch screen builds a fresh one and restores the window.
            AppShellState.launch_visible = true;
            verify(host("launch_host").item);
            compare(host("launch_host").item.page, "home");
            compare(TestHarness.worker.calls_of("WindowChrome", "set_window_maximized")[1].args[0], false);
            // Another project without missing media closes a relink dialog left open.
            ProjectState.missing_media_count = 0;
            ProjectState.project_generation += 1;
            compare(AppShellState.relink_dialog_open, false);
        }

        function test_the_maximised_preview_replaces_only_the_editor_and_changes_the_background() {
            AppShellState.preview_maximized = true;
            verify(host("launch_host").item);
            compare(root.window.color, ThemeState.palette.surface_popup);
            AppShellState.launch_visible = false;
            verify(!host("editor_host").item);
            AppShellState.preview_maximized = false;
            verify(host("editor_host").item);
            compare(root.window.color, ThemeState.palette.surface_card);
        }

        function test_errors_show_over_everything_until_dismissed() {
            ProjectState.project_message = "Velmora didn't quit because your project couldn't be saved: disk full";
            verify(host("error_host").item);
            keyClick(Qt.Key_Escape);
            compare(ProjectState.project_message, "");
            verify(!host("error_host").item);
            tryVerify(() => host("key_handler").activeFocus);
        }

        function test_the_playhead_and_focus_handlers() {
            TimelineState.playhead = 42;
            const moved = TestHarness.worker.calls_of("ProjectState", "playhead_moved");
            compare(moved.length, 1);
            compare(moved[0].args[0], 42);
            host("launch_host").item.forceActiveFocus();
            AppShellState.focus_request += 1;
            verify(host("key_handler").activeFocus);
        }

        function test_a_window_close_request_goes_to_the_title_bars_close() {
            root.window.close();
            compare(TestHarness.worker.calls_of("WindowChrome", "close").length, 1);
            verify(root.window.visible);
        }
    }
}
