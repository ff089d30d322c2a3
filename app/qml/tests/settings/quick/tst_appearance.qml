import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing
import Velmora.SettingsTesting

Item {
    id: root
    width: 1000
    height: 700

    SettingsHost {
        id: host
        anchors.fill: parent
    }

    TestCase {
        name: "AppearancePage"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            SettingsKit.remove_config();
            SettingsKit.restart_bridge();
            AppShellState.settings_dialog_open = true;
            mouseClick(findChild(host.dialog, "nav_1"));
            waitForRendering(host);
        }

        function cleanup() {
            AppShellState.settings_dialog_open = false;
        }

        function child(name) {
            const item = findChild(host.dialog, name);
            verify(item !== null, name);
            return item;
        }

        function colour_at(item, x, y) {
            const p = item.mapToItem(host, x, y);
            return grabImage(host).pixel(p.x, p.y);
        }

        function pick(option_index) {
            const picker = child("theme_picker");
            mouseClick(picker);
            tryVerify(() => picker.popup.opened);
            const option = findChild(picker.popup.contentItem, "option_" + option_index);
            verify(option !== null);
            // The list lays its rows out before it is first drawn: the last row moves down then.
            tryCompare(findChild(picker.popup.contentItem, "option_2"), "y", 52);
            mouseClick(option);
            tryVerify(() => !picker.popup.visible);
        }

        // A flat spot of the card, right of the navigation and below the page.
        function card_colour() {
            return colour_at(child("settings_card"), 400, 400);
        }

        function test_a_pick_repaints_at_once_and_is_saved_on_done() {
            const picker = child("theme_picker");
            compare(ThemeState.theme_index, 2);  // no file yet: dark blue
            compare(picker.value, "Dark blue");
            verify(Qt.colorEqual(card_colour(), "#1a2030"));

            pick(1);
            compare(ThemeState.theme_index, 1);
            compare(picker.value, "Ember");
            waitForRendering(host);
            verify(Qt.colorEqual(card_colour(), "#241e19"), card_colour());
            verify(Qt.colorEqual(card_colour(), ThemeState.palette.surface_popup));
            // Picking alone writes nothing.
            compare(SettingsKit.config_text(), "");

            mouseClick(child("done_button"));
            verify(!AppShellState.settings_dialog_open);
            verify(SettingsKit.config_text().indexOf('theme = "ember"') >= 0, SettingsKit.config_text());
            compare(SettingsKit.config_mode(), 0o600);
        }

        function test_the_saved_theme_survives_a_restart_of_the_bridge() {
            pick(0);
            compare(ThemeState.theme_index, 0);
            mouseClick(child("done_button"));
            TestHarness.reset_globals();
            compare(ThemeState.theme_index, 2);
            SettingsKit.restart_bridge();
            compare(ThemeState.theme_index, 0);
            AppShellState.settings_dialog_open = true;
            waitForRendering(host);
            verify(Qt.colorEqual(card_colour(), "#262626"), card_colour());
        }

        function test_a_pick_without_done_is_not_kept_by_a_restart() {
            pick(1);
            AppShellState.settings_dialog_open = false;  // hidden without a save
            TestHarness.reset_globals();
            SettingsKit.restart_bridge();
            compare(ThemeState.theme_index, 2);
        }

        function test_an_index_outside_the_themes_shows_the_placeholder() {
            ThemeState.theme_index = 7;
            compare(child("theme_picker").value, "");
            pick(1);
            compare(ThemeState.theme_index, 1);
        }
    }
}
