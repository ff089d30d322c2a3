import QtQuick
import QtQuick.Window
import QtTest
import Velmora.Ui
import Velmora.Testing
import Velmora.SettingsTesting

Item {
    id: root
    width: 200
    height: 200

    property var window: null

    TestCase {
        name: "SettingsInTheMainWindow"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            SettingsKit.remove_config();
            SettingsKit.restart_bridge();
            const component = Qt.createComponent("qrc:/qt/qml/Velmora/Ui/Main.qml");
            compare(component.status, Component.Ready, component.errorString());
            root.window = createTemporaryObject(component, root);
            root.window.visible = true;
            waitForRendering(root.window.contentItem);
        }

        function test_the_flag_shows_the_dialog_over_the_whole_window_until_done() {
            const host = findChild(root.window.contentItem, "settings_host");
            verify(!host.item);
            AppShellState.settings_dialog_open = true;
            verify(host.item);
            compare(host.item.width, root.window.width);
            compare(host.item.height, root.window.height);
            const card = findChild(host.item, "settings_card");
            compare(card.x, (root.window.width - 760) / 2);
            // The launch screen stays underneath.
            verify(findChild(root.window.contentItem, "launch_host").item);
            mouseClick(findChild(host.item, "done_button"));
            verify(!AppShellState.settings_dialog_open);
            verify(!host.item);
        }

        // The window's key handler closes the dialog on Escape once the settings are saved, and
        // lets no editor shortcut act under it, wherever the keyboard focus is in the dialog.
        function test_escape_saves_and_closes_and_other_shortcuts_wait() {
            const host = findChild(root.window.contentItem, "settings_host");
            AppShellState.settings_dialog_open = true;
            AppShellState.launch_visible = false;
            waitForRendering(root.window.contentItem);
            const model = findChild(host.item, "model_field");
            mouseClick(model);
            verify(model.has_focus);
            keyClick("q");
            compare(CacheSettingsState.ai_model, "q");
            // Keys the page does not use go on to the window, which lets none act under the dialog.
            mouseClick(findChild(host.item, "page_area"), 400, 390);
            verify(!model.has_focus);
            keyClick(Qt.Key_Space);
            keyClick(Qt.Key_Z, Qt.ControlModifier);
            verify(!TimelineState.playing);
            compare(TestHarness.worker.calls_of("ProjectState", "undo").length, 0);

            // A save that fails keeps the dialog open with what was typed.
            SettingsKit.write_config("[ai\n");
            keyClick(Qt.Key_Escape);
            verify(AppShellState.settings_dialog_open);
            compare(CacheSettingsState.settings_message,
                    "Settings could not be saved because the configuration file is invalid.");
            compare(model.text, "q");

            SettingsKit.remove_config();
            mouseClick(findChild(host.item, "page_area"), 400, 390);
            keyClick(Qt.Key_Escape);
            verify(!AppShellState.settings_dialog_open);
            verify(SettingsKit.config_text().indexOf('model = "q"') >= 0, SettingsKit.config_text());
            // The editor's shortcuts are back.
            keyClick(Qt.Key_Z, Qt.ControlModifier);
            compare(TestHarness.worker.calls_of("ProjectState", "undo").length, 1);
        }
    }
}
