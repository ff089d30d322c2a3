import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 1280
    height: 800

    Component {
        id: launch_component
        LaunchScreen { width: 1280; height: 800 }
    }

    property var launch: null

    TestCase {
        name: "LaunchScreen"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            root.launch = createTemporaryObject(launch_component, root);
            verify(root.launch);
            waitForRendering(root.launch);
        }

        function item(name) {
            const found = findChild(root.launch, name);
            verify(found, name);
            return found;
        }

        function rect_of(name) {
            const it = item(name);
            const p = it.mapToItem(root.launch, 0, 0);
            return Qt.rect(p.x, p.y, it.width, it.height);
        }

        function calls(global, callback) {
            return TestHarness.worker.calls_of(global, callback);
        }

        function test_the_rail_the_title_bar_and_the_content_area_have_fixed_places() {
            compare(rect_of("title_bar"), Qt.rect(0, 0, 1280, 40));
            compare(rect_of("rail"), Qt.rect(0, 40, 252, 760));
            compare(rect_of("rail_divider"), Qt.rect(251, 40, 1, 760));
            compare(rect_of("content_area"), Qt.rect(252, 40, 1028, 760));
            // The three window buttons take the right 132 px, 44 × 40 each.
            compare(rect_of("minimize_button"), Qt.rect(1148, 0, 44, 40));
            compare(rect_of("maximize_button"), Qt.rect(1192, 0, 44, 40));
            compare(rect_of("close_button"), Qt.rect(1236, 0, 44, 40));
            // The navigation entries: 204 × 34, 24 px in, 2 px apart.
            const home = rect_of("nav_home");
            compare(Qt.rect(home.x, 0, home.width, home.height), Qt.rect(24, 0, 204, 34));
            compare(rect_of("nav_templates").y, home.y + 36);
            compare(rect_of("nav_learn").y, home.y + 72);
            compare(rect_of("logo"), Qt.rect(24, rect_of("logo").y, 28, 28));
        }

        function test_the_rail_texts_and_their_styles() {
            compare(item("brand_name").text, "Velmora");
            compare(item("brand_name").font.pixelSize, 15);
            compare(item("brand_name").font.weight, 600);
            compare(item("tagline").text, "Prompt-to-edit video");
            compare(item("tagline").font.pixelSize, 11);
            compare(item("tagline").color, ThemeState.palette.text_muted);
            compare(item("nav_home").label, "Home");
            compare(item("nav_templates").label, "Templates");
            compare(item("nav_learn").label, "Learn");
            compare(item("nav_learn").badge, "Soon");
            compare(item("nav_learn").enabled, false);
            compare(item("minimize_button").glyph, "─");
            compare(item("maximize_button").glyph, "□");
            compare(item("close_button").glyph, "✕");
            WindowChrome.maximized = true;
            compare(item("maximize_button").glyph, "❐");
        }

        function test_flat_colours_follow_every_theme() {
            for (const index of [0, 1, 2]) {
                ThemeState.theme_index = index;
                waitForRendering(root.launch);
                const image = grabImage(root.launch);
                const p = ThemeState.palette;
                verify(Qt.colorEqual(image.pixel(600, 20), p.surface_card), "title bar " + index);
                verify(Qt.colorEqual(image.pixel(100, 700), p.surface_card), "rail " + index);
                verify(Qt.colorEqual(image.pixel(270, 780), p.surface_card), "content " + index);
                // The selected entry: white at alpha 0x12 over the background.
                const home = rect_of("nav_home");
                const under = image.pixel(home.x + 150, home.y + 3);
                verify(under.r > p.surface_card.r, "home highlight " + index);
            }
        }

        function test_home_is_the_first_page_and_templates_ask_for_the_catalogue_once() {
            compare(root.launch.page, "home");
            verify(item("start_page"));
            compare(item("nav_home").selected, true);
            mouseClick(item("nav_templates"));
            compare(root.launch.page, "templates");
            tryVerify(() => findChild(root.launch, "start_page") === null);
            compare(calls("TemplatesState", "template_request").length, 1);
            compare(calls("TemplatesState", "template_request")[0].args[0], "all");
            // Still "idle" (nothing answered): asked again; once the catalogue answers, not.
            mouseClick(item("nav_home"));
            mouseClick(item("nav_templates"));
            compare(calls("TemplatesState", "template_request").length, 2);
            TemplatesState.templates_state = "results";
            mouseClick(item("nav_home"));
            mouseClick(item("nav_templates"));
            compare(calls("TemplatesState", "template_request").length, 2);
        }

        function test_learn_is_disabled() {
            mouseClick(item("nav_learn"));
            compare(root.launch.page, "home");
            mouseMove(item("nav_learn"), 100, 17);
            compare(item("nav_learn").color, "#00000000");
        }

        function test_the_title_bar_moves_the_window_only_past_two_pixels() {
            const bar = item("drag_area");
            mousePress(bar, 400, 20);
            mouseMove(bar, 402, 22);
            compare(calls("WindowChrome", "start_window_drag").length, 0);
            mouseMove(bar, 403, 22);
            compare(calls("WindowChrome", "start_window_drag").length, 1);
            mouseRelease(bar, 403, 22);
            mouseDoubleClickSequence(bar, 500, 20);
            compare(calls("WindowChrome", "toggle_maximized").length, 1);
        }

        function test_the_window_buttons_raise_their_callbacks() {
            mouseClick(item("minimize_button"));
            mouseClick(item("maximize_button"));
            mouseClick(item("close_button"));
            compare(calls("WindowChrome", "minimize").length, 1);
            compare(calls("WindowChrome", "toggle_maximized").length, 1);
            compare(calls("WindowChrome", "close").length, 1);
            AppShellState.native_window_controls = true;
            tryVerify(() => findChild(root.launch, "close_button") === null);
        }

        function test_window_buttons_light_up_under_the_pointer() {
            mouseMove(item("minimize_button"), 22, 20);
            compare(item("minimize_button").color, "#14ffffff");
            mouseMove(item("close_button"), 22, 20);
            compare(item("close_button").color, "#e81123");
            compare(item("minimize_button").color, "#00000000");
        }

        function test_the_update_notice_shows_while_an_update_is_known() {
            tryVerify(() => findChild(root.launch, "update_notice") === null);
            AccountState.latest_version = "0.7.0";
            AccountState.update_available = true;
            const notice = item("update_notice");
            compare(notice.width, 204);
            compare(notice.height, 30);
            // 24 px above the rail's bottom.
            compare(rect_of("update_notice").y + 30, 800 - 24);
            compare(findChild(notice, "update_label").text, "Update available — 0.7.0");
            mouseClick(notice);
            compare(calls("AccountState", "open_update").length, 1);
        }
    }
}
