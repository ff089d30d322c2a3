import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Rectangle {
    id: root
    width: 600
    height: 300
    color: "#000000"

    property int escapes: 0
    property int clicks: 0

    Item {
        id: field_host
        x: 10; y: 10
        width: 300; height: 28
        Keys.onEscapePressed: root.escapes += 1

        SettingsTextField {
            id: field
            anchors.fill: parent
            placeholder: "qwen3:14b"
            text: CacheSettingsState.ai_model
            onText_edited: CacheSettingsState.ai_model = text
        }
    }

    Item { id: elsewhere; x: 500; y: 250; width: 10; height: 10 }

    Row {
        x: 10; y: 60
        spacing: 8
        SettingsChoicePill { id: on_pill; label: "Responses"; selected: true }
        SettingsChoicePill { id: off_pill; label: "Chat Completions"; selected: false }
    }

    Row {
        x: 10; y: 100
        spacing: 10
        OutlineButton { id: outline; text: "Test connection"; onClicked: root.clicks += 1 }
        AccentButton { id: accent_button; text: "Done" }
    }

    SettingsNavItem { id: nav; x: 10; y: 140; width: 168; label: "Appearance" }

    TestCase {
        name: "SettingsWidgets"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            root.escapes = 0;
            root.clicks = 0;
            outline.enabled = true;
            elsewhere.forceActiveFocus();
            mouseMove(root, 590, 290);
        }

        function colour_at(item, x, y) {
            const p = item.mapToItem(root, x, y);
            return grabImage(root).pixel(p.x, p.y);
        }

        function near(a, b) {
            return Math.abs(a.r - b.r) < 0.02 && Math.abs(a.g - b.g) < 0.02 && Math.abs(a.b - b.b) < 0.02;
        }

        function over(fg, alpha, bg) {
            return Qt.rgba(fg.r * alpha + bg.r * (1 - alpha), fg.g * alpha + bg.g * (1 - alpha),
                           fg.b * alpha + bg.b * (1 - alpha), 1);
        }

        function test_field_frame_follows_pointer_and_focus() {
            // A spot inside the frame with no text on it.
            const spot = () => colour_at(field, 290, 4);
            verify(Qt.colorEqual(spot(), "#1a1a1a"), spot());
            mouseMove(field, 150, 14);
            tryVerify(() => Qt.colorEqual(spot(), "#1e1e1e"), 1000);
            mouseClick(field, 290, 14);
            verify(field.has_focus);
            tryVerify(() => Qt.colorEqual(spot(), "#202020"), 1000);
            tryVerify(() => near(colour_at(field, 150, 0), ThemeState.palette.accent), 1000);
        }

        function test_field_placeholder_goes_with_the_first_character() {
            const placeholder = findChild(field, "placeholder");
            compare(placeholder.text, "qwen3:14b");
            verify(Qt.colorEqual(placeholder.color, ThemeState.palette.text_muted));
            compare(placeholder.font.family, ThemeState.palette.mono_font_family);
            mouseClick(field);
            keyClick("l");
            compare(CacheSettingsState.ai_model, "l");
            compare(placeholder.text, "");
            keyClick(Qt.Key_Backspace);
            compare(CacheSettingsState.ai_model, "");
            compare(placeholder.text, "qwen3:14b");
            // Set from outside: shown at once.
            CacheSettingsState.ai_model = "qwen3:14b";
            compare(field.text, "qwen3:14b");
        }

        function test_field_lets_escape_and_return_go_on() {
            mouseClick(field);
            keyClick(Qt.Key_Escape);
            compare(root.escapes, 1);
            keyClick(Qt.Key_Return);
            compare(CacheSettingsState.ai_model, "");
        }

        function test_pills_size_to_their_label_and_show_the_choice() {
            compare(on_pill.height, 24);
            verify(off_pill.width > on_pill.width);
            const palette = ThemeState.palette;
            verify(near(colour_at(on_pill, on_pill.width / 2, 2), over(palette.accent, 56 / 255, Qt.rgba(0, 0, 0, 1))));
            verify(near(colour_at(off_pill, off_pill.width / 2, 2), Qt.rgba(0, 0, 0, 1)));
            mouseMove(off_pill, off_pill.width / 2, 12);
            verify(near(colour_at(off_pill, off_pill.width / 2, 2), over(Qt.rgba(1, 1, 1, 1), 10 / 255, Qt.rgba(0, 0, 0, 1))));
        }

        function test_buttons_hover_and_refuse_clicks_while_disabled() {
            compare(outline.height, 26);
            const palette = ThemeState.palette;
            verify(near(colour_at(accent_button, 3, 13), palette.accent));
            mouseMove(accent_button, 3, 13);
            verify(near(colour_at(accent_button, 3, 13), palette.accent_bright));
            mouseClick(outline);
            compare(root.clicks, 1);
            outline.enabled = false;
            compare(outline.opacity, 0.35);
            mouseClick(outline);
            compare(root.clicks, 1);
        }

        function test_nav_entry_tints_under_the_pointer_unless_selected() {
            verify(near(colour_at(nav, 160, 4), Qt.rgba(0, 0, 0, 1)));
            mouseMove(nav, 100, 16);
            verify(near(colour_at(nav, 160, 4), over(Qt.rgba(1, 1, 1, 1), 16 / 255, Qt.rgba(0, 0, 0, 1))));
            nav.selected = true;
            verify(near(colour_at(nav, 160, 4), over(ThemeState.palette.accent, 36 / 255, Qt.rgba(0, 0, 0, 1))));
            nav.selected = false;
        }
    }
}
