import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 400
    height: 300

    Rectangle {
        id: backdrop
        anchors.fill: parent
        color: "black"
    }

    ThemedText {
        id: plain
        x: 10; y: 10
        text: "Your projects"
    }

    ThemedText {
        id: coloured
        x: 10; y: 60
        text: "Stays red"
        color: "#ff0000"
    }

    ThemedText {
        id: code
        x: 10; y: 110
        text: "00:00:59:29"
        mono: true
    }

    ThemedText {
        id: styled
        x: 10; y: 160
        text: "Title"
        text_style: ThemeState.palette.text_title
    }

    // A block of glyphs drawn large enough to have a flat interior: its colour is the label's.
    ThemedText {
        id: block
        x: 200; y: 10
        text: "\u2588"
        text_style: ({ size: 80, weight: 400, italic: false })
    }

    TestCase {
        name: "ThemedText"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
        }

        function test_defaults_follow_the_theme() {
            compare(ThemeState.theme_index, 2);
            compare(plain.font.pixelSize, 13);
            compare(plain.font.weight, 400);
            compare(plain.font.italic, false);
            compare(plain.font.family, Qt.application.font.family);  // the platform's default interface font
            compare(plain.horizontalAlignment, Text.AlignLeft);
            compare(plain.verticalAlignment, Text.AlignTop);
            compare(plain.wrapMode, Text.NoWrap);
            compare(plain.color, "#eef0f4");
            ThemeState.theme_index = 0;
            compare(plain.color, "#ffffff");
            ThemeState.theme_index = 1;
            compare(plain.color, "#f4ede3");
        }

        function test_an_overridden_colour_stays_across_themes() {
            ThemeState.theme_index = 0;
            compare(coloured.color, "#ff0000");
            ThemeState.theme_index = 1;
            compare(coloured.color, "#ff0000");
            // Its font still follows the theme.
            compare(coloured.font.pixelSize, 13);
        }

        function test_mono_switches_only_the_family() {
            compare(code.font.family, "monospace");
            compare(code.font.pixelSize, 13);
            compare(code.color, plain.color);
            code.mono = false;
            compare(code.font.family, plain.font.family);
            code.mono = true;
        }

        function test_a_text_style_sets_size_weight_and_italic_together() {
            compare(styled.font.pixelSize, 15);
            compare(styled.font.weight, 600);
            compare(styled.font.italic, false);
        }

        function test_drawn_colour_matches_the_palette_in_each_theme() {
            const expected = ["#ffffff", "#f4ede3", "#eef0f4"];
            for (let theme = 0; theme < 3; ++theme) {
                ThemeState.theme_index = theme;
                waitForRendering(block);
                const image = grabImage(block);
                const spot = image.pixel(block.width / 2, block.height / 2);
                verify(Qt.colorEqual(spot, expected[theme]), "theme " + theme + ": " + spot);
            }
        }

        function test_labels_are_exposed_to_accessibility() {
            compare(plain.Accessible.role, Accessible.StaticText);
            compare(plain.Accessible.name, "Your projects");
        }
    }
}
