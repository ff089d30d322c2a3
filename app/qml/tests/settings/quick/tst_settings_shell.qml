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
        name: "SettingsShell"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            SettingsKit.remove_config();
            SettingsKit.restart_bridge();
            AppShellState.settings_dialog_open = true;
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

        function refreshes() {
            return TestHarness.worker.calls_of("CacheSettingsState", "refresh_cache_usage").length;
        }

        function test_card_is_centred_with_its_rows_in_place() {
            const card = child("settings_card");
            compare(card.width, 760);
            compare(card.height, 540);
            compare(card.x, (1000 - 760) / 2);
            compare(card.y, (700 - 540) / 2);
            const body = child("settings_body");
            compare(body.mapToItem(card, 0, 0).y, 66);
            compare(body.height, 408);
            const area = child("page_area");
            compare(area.width, 511);
            compare(area.mapToItem(card, 0, 0).x, 24 + 201);
            // The footer: the settings path and the two buttons, label + 32 wide, 26 high.
            compare(child("settings_path").text, SettingsKit.config_path());
            const done = child("done_button");
            compare(done.height, 26);
            fuzzyCompare(done.mapToItem(card, 0, 0).x + done.width, 760 - 24, 1);
            compare(done.mapToItem(card, 0, 0).y, 490);
        }

        function test_opens_on_the_first_page_and_refreshes_the_caches() {
            compare(host.dialog.current_page, 0);
            compare(refreshes(), 1);
            mouseClick(child("nav_1"));
            compare(host.dialog.current_page, 1);
            compare(refreshes(), 1);
            mouseClick(child("nav_2"));
            mouseClick(child("nav_2"));
            compare(host.dialog.current_page, 2);
            compare(refreshes(), 3);
            // A fresh dialog at every opening.
            AppShellState.settings_dialog_open = false;
            AppShellState.settings_dialog_open = true;
            compare(host.dialog.current_page, 0);
            compare(refreshes(), 4);
        }

        // The colour of the window at a flat spot of `item`.
        function colour_at(item, x, y) {
            const p = item.mapToItem(host, x, y);
            return grabImage(host).pixel(p.x, p.y);
        }

        function near(a, b) {
            return Math.abs(a.r - b.r) < 0.02 && Math.abs(a.g - b.g) < 0.02 && Math.abs(a.b - b.b) < 0.02;
        }

        function over(fg, alpha, bg) {
            return Qt.rgba(fg.r * alpha + bg.r * (1 - alpha), fg.g * alpha + bg.g * (1 - alpha),
                           fg.b * alpha + bg.b * (1 - alpha), 1);
        }

        function test_navigation_entries_show_the_page_in_the_accent() {
            for (const theme of [0, 1, 2]) {
                ThemeState.theme_index = theme;
                waitForRendering(host);
                const palette = ThemeState.palette;
                const selected = colour_at(child("nav_0"), 150, 4);
                verify(near(selected, over(palette.accent, 36 / 255, palette.surface_popup)), selected);
                const other = colour_at(child("nav_3"), 150, 4);
                verify(near(other, palette.surface_popup), other);
            }
        }

        function test_backdrop_click_closes_nothing() {
            mouseClick(host, 10, 10);
            verify(AppShellState.settings_dialog_open);
            verify(host.dialog !== null);
        }

        function test_done_saves_and_closes() {
            mouseClick(child("done_button"));
            verify(!AppShellState.settings_dialog_open);
            verify(SettingsKit.config_text().length > 0);
        }

        function test_close_is_refused_while_a_cache_operation_runs() {
            CacheSettingsState.busy_cache_id = "proxies";
            CacheSettingsState.cache_notice = "Cleared Proxies";
            mouseClick(child("close_button"));
            verify(AppShellState.settings_dialog_open);
            compare(host.dialog.current_page, 2);
            compare(CacheSettingsState.cache_notice, "");
            compare(CacheSettingsState.cache_error, "Wait for the cache operation to finish before closing Settings.");
            compare(CacheSettingsState.settings_message, "");
            compare(SettingsKit.config_text(), "");
            mouseClick(child("done_button"));
            verify(AppShellState.settings_dialog_open);
            compare(SettingsKit.config_text(), "");
        }

        function test_reveal_config_reveals_each_time() {
            mouseClick(child("reveal_config_button"));
            mouseClick(child("reveal_config_button"));
            compare(TestHarness.worker.calls_of("CacheSettingsState", "reveal_settings_file").length, 2);
            verify(AppShellState.settings_dialog_open);
        }

        function test_page_keys_scroll_within_the_page_and_are_consumed() {
            const area = child("page_area");
            // A click on the page (not on one of its fields) gives the page the keys.
            mouseClick(area, 400, 390);
            verify(area.activeFocus);
            for (const key of [Qt.Key_Down, Qt.Key_PageDown, Qt.Key_End, Qt.Key_Up, Qt.Key_Home])
                keyClick(key);
            compare(host.dialog.scroll_area.scroll_y, 0);
            // A page taller than the area: End reaches the bottom, Down stops there.
            CacheSettingsState.settings_message = "x ".repeat(2000);
            waitForRendering(host);
            const area_height = host.dialog.scroll_area.visible_height;
            const content = host.dialog.scroll_area.content_height;
            verify(content > area_height, content + " " + area_height);
            keyClick(Qt.Key_End);
            compare(host.dialog.scroll_area.scroll_y, area_height - content);
            keyClick(Qt.Key_Down);
            compare(host.dialog.scroll_area.scroll_y, area_height - content);
            keyClick(Qt.Key_Home);
            compare(host.dialog.scroll_area.scroll_y, 0);
        }
    }
}
