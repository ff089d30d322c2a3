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
    }
}
