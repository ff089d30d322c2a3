import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 640
    height: 480

    GlobalsPage {
        id: page
    }

    TestCase {
        name: "GlobalsPage"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
        }

        function test_every_global_is_reachable() {
            compare(page.readings.length, 31);
            for (let i = 0; i < page.readings.length; ++i) {
                const reading = page.readings[i];
                verify(reading[1] !== undefined, reading[0] + " unreadable");
            }
            compare(page.readings[0][1], "signed-out");
            compare(page.readings[4][1], "dark-blue");
            compare(page.readings[5][1], "function");  // a callback is callable from QML
        }

        function test_flat_spots_match_the_palette_in_each_theme() {
            for (let theme = 0; theme < 3; ++theme) {
                ThemeState.theme_index = theme;
                waitForRendering(page);
                const image = grabImage(page);
                verify(Qt.colorEqual(image.pixel(630, 470), ThemeState.palette.surface_popup), "page background");
                for (let i = 0; i < page.swatches.children.length; ++i) {
                    const swatch = page.swatches.children[i];
                    if (swatch.field === undefined)
                        continue;  // the repeater itself
                    const spot = swatch.mapToItem(page, 20, 20);
                    const expected = ThemeState.palette[swatch.field];
                    verify(Qt.colorEqual(image.pixel(spot.x, spot.y), expected),
                           "theme " + theme + " " + swatch.field + ": " + image.pixel(spot.x, spot.y) + " != " + expected);
                }
            }
        }

        function test_callbacks_reach_the_fake_worker() {
            ProjectState.split_clip("7", 12);
            InspectorState.set_clip_speed("7", 2, 1, false);
            const calls = TestHarness.worker.calls_of("ProjectState", "split_clip");
            compare(calls.length, 1);
            compare(calls[0].args[0], "7");
            compare(calls[0].args[1], 12);
            compare(TestHarness.worker.count, 2);
        }

        function test_a_handler_installed_by_the_suite_answers_from_qml() {
            compare(TimelineGeometryAux.selection_contains(["c1", "c2"], "c2"), true);
            compare(TimelineGeometryAux.selection_contains([], "c2"), false);
            // Without a handler a value-returning callback yields its type's default.
            compare(SequenceMetrics.format_timecode(1799, 30, 1, false), "");
        }

        function test_a_global_list_filled_from_a_test_shows_in_a_repeater() {
            ProjectState.projects.replace_rows([{ name: "Trip", draft_id: "d1", modified_label: "just now" },
                                                { name: "Beach", draft_id: "d2" }]);
            compare(ProjectState.projects.count, 2);
            compare(ProjectState.projects.get(1).name, "Beach");
            compare(page.readings[8][1], 2);
        }

        function test_the_private_appearance_state_follows_the_scheme_and_accent() {
            TestHarness.set_color_scheme(2);
            verify(AppearanceState.dark_mode);
            verify(Qt.colorEqual(AppearanceState.text_brush, "#ffffff"));
            verify(Qt.colorEqual(AppearanceState.accent_warning_brush, "#ffcd60"));
            TestHarness.set_color_scheme(1);
            verify(Qt.colorEqual(AppearanceState.text_brush, Qt.rgba(0, 0, 0, 230 / 255)));
            TestHarness.set_accent_color("#0078d7");
            const tinted = AppearanceState.tint_with_accent("#b85f00");
            verify(tinted.b > tinted.r, "tinted toward the blue accent: " + tinted);
            compare(tinted.a, 1);
        }

        function test_both_scroll_widgets_are_on_the_page() {
            compare(page.bar.thumb_length, 50);      // 200 × 200 / 800
            compare(page.area.bars_shown, false);    // created overflowing: hidden until a scroll
            page.area.scroll_y = -40;
            verify(page.area.bars_shown);
        }
    }
}
