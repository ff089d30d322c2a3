// The fullscreen preview: frame fitting, the control bar's place, its fading out and coming back,
// the size reports to the worker, and opening it from the preview panel and leaving it.
import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 1280
    height: 720

    Component {
        id: fullscreen_component
        FullscreenPreview {
            area_width: root.width
            area_height: root.height
        }
    }

    // The editor's two views of the preview as the main window chooses between them.
    Component {
        id: host_component
        Item {
            anchors.fill: parent
            readonly property alias fullscreen: fullscreen_host.item
            PreviewPanel {
                objectName: "panel"
                visible: !AppShellState.preview_maximized
                width: 800
                height: 600
            }
            Loader {
                id: fullscreen_host
                active: AppShellState.preview_maximized
                sourceComponent: FullscreenPreview {
                    area_width: root.width
                    area_height: root.height
                }
            }
        }
    }

    function find(item, name) {
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = find(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    TestCase {
        name: "FullscreenPreview"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            PreviewFixture.load({ canvas_width: 1920, canvas_height: 1080, tracks: [] });
            root.width = 1280;
            root.height = 720;
        }

        function test_frame_fits_and_the_bar_sits_near_the_bottom() {
            const f = createTemporaryObject(fullscreen_component, root);
            const bar = root.find(f, "control_bar");
            compare(Qt.rect(bar.x, bar.y, bar.width, bar.height), Qt.rect(350, 610, 580, 45));
            compare(root.find(f, "frame_backdrop").width, 1280);
            // A 4:3 window: full width, centred down; the bands show the backdrop.
            root.height = 960;
            const frame = root.find(f, "frame_backdrop");
            compare(Qt.rect(frame.x, frame.y, frame.width, frame.height), Qt.rect(0, 120, 1280, 720));
            compare(bar.y, 850);
            // A wider window: full height, centred across.
            root.width = 1600;
            root.height = 720;
            compare(frame.x, 160);
            compare(frame.width, 1280);
            for (const index of [0, 1, 2]) {
                ThemeState.theme_index = index;
                verify(Qt.colorEqual(f.color, ThemeState.palette.surface_popup));
            }
            PreviewFixture.show_frame("#0000ff", 160, 90);
            const image = grabImage(f);
            verify(Qt.colorEqual(image.pixel(800, 300), "#0000ff"));
            verify(Qt.colorEqual(image.pixel(80, 300), ThemeState.palette.surface_popup));
        }

        function test_reports_its_frame_size_at_creation_and_on_each_change() {
            const f = createTemporaryObject(fullscreen_component, root);
            let sizes = TestHarness.worker.calls_of("DropTargetState", "preview_viewport_resized");
            compare(sizes.length, 1);
            compare(sizes[0].args, [1280, 720]);
            TestHarness.worker.clear();
            root.height = 540;  // both sides change: one report each
            sizes = TestHarness.worker.calls_of("DropTargetState", "preview_viewport_resized");
            compare(sizes.length, 2);
            compare(sizes[1].args, [960, 540]);
        }

        function test_the_bar_hides_after_thirteen_idle_ticks_and_movement_brings_it_back() {
            const f = createTemporaryObject(fullscreen_component, root);
            verify(f.controls_visible);
            for (let i = 0; i < 12; ++i)
                f.idle_timer.triggered();
            verify(f.controls_visible);
            f.idle_timer.triggered();
            verify(!f.controls_visible);
            const hider = root.find(f, "cursor_hider");
            verify(hider.enabled);
            compare(hider.cursorShape, Qt.BlankCursor);
            verify(!root.find(f, "exit_touch").enabled);
            // The bar fades out over 250 ms.
            tryCompare(root.find(f, "control_bar"), "opacity", 0, 1000);
            // The first movement anywhere shows it again and restarts the count.
            mouseMove(f, 100, 100);
            verify(f.controls_visible);
            compare(f.idle_ticks, 0);
            // Resting on the bar keeps it.
            mouseMove(f, 400, 630);
            tryCompare(f, "bar_hovered", true);
            for (let i = 0; i < 20; ++i)
                f.idle_timer.triggered();
            verify(f.controls_visible);
        }

        function test_the_bar_hides_after_about_two_point_six_seconds() {
            const f = createTemporaryObject(fullscreen_component, root);
            const started = Date.now();
            tryCompare(f, "controls_visible", false, 4000);
            const elapsed = Date.now() - started;
            verify(elapsed >= 2400, elapsed);
        }

        function test_slider_follows_the_playhead_and_seeks() {
            // A 1001-tick sequence at 30 fps.
            PreviewFixture.load({ canvas_width: 1920, canvas_height: 1080, rate_num: 30, rate_den: 1, tracks: [
                { id: "2", clips: [ { id: "5", media_id: "1", duration: 1001 } ] } ] });
            TimelineState.playhead = 250;
            const f = createTemporaryObject(fullscreen_component, root);
            const slider = root.find(f, "seek_slider");
            fuzzyCompare(slider.value, 250 * 100 / 1001, 1e-6);
            compare(root.find(f, "fullscreen_current_time").text, "00:00:08:10");
            compare(root.find(f, "fullscreen_length").text, "00:00:33:11");
            TimelineState.playhead = 1001;
            compare(slider.value, 100);
            // Moving the slider to 50 seeks to 500.5, rounded away from zero; the bar comes back.
            f.controls_visible = false;
            slider.value = 50;
            slider.moved();
            compare(TimelineState.playhead, 501);
            verify(f.controls_visible);
            fuzzyCompare(slider.value, 501 * 100 / 1001, 1e-6);
            // With an empty sequence the slider rests at 0 and seeks to 0.
            PreviewFixture.load({ canvas_width: 1920, canvas_height: 1080, tracks: [] });
            TimelineState.playhead = 7;
            compare(slider.value, 0);
            slider.value = 80;
            slider.moved();
            compare(TimelineState.playhead, 0);
        }

        function test_play_icon_and_exit_are_disabled_while_the_bar_is_hidden() {
            const f = createTemporaryObject(fullscreen_component, root);
            const icon = root.find(f, "fullscreen_play_icon");
            compare(icon.glyph, "play");
            TimelineState.playing = true;
            compare(icon.glyph, "pause");
            f.controls_visible = false;
            verify(!root.find(f, "fullscreen_play_touch").enabled);
            verify(!root.find(f, "exit_touch").enabled);
            // A press where the exit button is only brings the bar back.
            AppShellState.preview_maximized = true;
            mouseClick(f, 350 + 555, 610 + 22);
            verify(f.controls_visible);
            verify(AppShellState.preview_maximized);
        }

        function test_the_panel_opens_it_and_its_exit_button_closes_it() {
            const host = createTemporaryObject(host_component, root);
            verify(!host.fullscreen);
            mouseClick(root.find(host, "fullscreen_touch"));
            verify(AppShellState.preview_maximized);
            verify(host.fullscreen);
            mouseClick(root.find(host.fullscreen, "exit_touch"));
            verify(!AppShellState.preview_maximized);
            verify(!host.fullscreen);
            // A new instance starts with its bar shown.
            AppShellState.preview_maximized = true;
            verify(host.fullscreen.controls_visible);
            compare(host.fullscreen.idle_ticks, 0);
        }
    }
}
