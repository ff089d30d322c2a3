import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

// The transcript's row components on their own: geometry, colours per theme, and what their
// controls raise.
Item {
    id: root
    width: 500
    height: 600

    Component { id: user_row; UserMessageRow { content_width: 380 } }
    Component { id: assistant_row; AssistantMessageRow { content_width: 380 } }
    Component { id: error_row; TranscriptErrorRow { content_width: 380 } }
    Component { id: status_row; TranscriptStatusRow { content_width: 380 } }
    Component { id: action_row; TranscriptActionRow { content_width: 380 } }
    Component { id: applied_row; TranscriptAppliedRow { content_width: 380 } }
    Component { id: reasoning_row; ReasoningRow { content_width: 380 } }

    SignalSpy { id: spy }

    TestCase {
        name: "TranscriptRows"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            ThemeState.theme_index = 0;
            spy.target = null;
            spy.signalName = "";
            spy.clear();
            mouseMove(root, 499, 599);
        }

        function make(component, props) {
            const item = createTemporaryObject(component, root, props);
            verify(item);
            return item;
        }

        function find(item, name) {
            for (let i = 0; i < item.children.length; ++i) {
                const c = item.children[i];
                if (c.objectName === name)
                    return c;
                const deeper = find(c, name);
                if (deeper)
                    return deeper;
            }
            return null;
        }

        function test_a_short_prompt_gets_a_bubble_as_wide_as_its_text_at_the_right_edge() {
            const row = make(user_row, { text: "Trim" });
            const bubble = find(row, "bubble");
            verify(bubble.width > 20 && bubble.width < 80, "bubble " + bubble.width);
            compare(bubble.x + bubble.width, 380);
            compare(row.height, bubble.height);
            const empty = make(user_row, { text: "" });
            compare(find(empty, "bubble").width, 20);  // the padding alone
            verify(find(empty, "bubble").height > 16);  // one empty line and the padding
        }

        function test_a_long_prompt_fills_the_row_and_wraps_inside_it() {
            const row = make(user_row, { text: "Put the beach clip on a new track, cut it at two seconds and add a title" });
            const one_line = make(user_row, { text: "x" }).height;
            const bubble = find(row, "bubble");
            compare(bubble.width, 380);
            compare(bubble.x, 0);
            verify(row.height > one_line, "wrapped to more lines");
            const wide = row.height;
            row.content_width = 200;  // a narrower panel re-wraps and grows
            compare(bubble.width, 200);
            verify(row.height > wide);
        }

        function test_bubble_fill_follows_the_theme() {
            const row = make(user_row, { text: "Hi" });
            const bubble = find(row, "bubble");
            const fills = [Qt.rgba(0, 0xE5 / 255, 0xC7 / 255, 0x24 / 255), Qt.rgba(1, 0xB4 / 255, 0x54 / 255, 0x24 / 255),
                           "#12161f"];
            for (let t = 0; t < 3; ++t) {
                ThemeState.theme_index = t;
                verify(Qt.colorEqual(bubble.color, fills[t]), "theme " + t + ": " + bubble.color);
                compare(bubble.radius, [6, 7, 6][t]);
            }
        }

        function test_message_styles() {
            const reply = make(assistant_row, { text: "Done." });
            compare(reply.font.pixelSize, 13);
            verify(Qt.colorEqual(reply.color, "#a3a3a3"));
            compare(reply.width, 380);
            const error = make(error_row, { text: "The editor engine is not responding." });
            compare(error.font.pixelSize, 11);
            verify(Qt.colorEqual(error.color, "#ff6b6b"));
            const status = make(status_row, { text: "Expanded /tighten." });
            compare(status.font.pixelSize, 11);
            verify(Qt.colorEqual(status.color, "#737373"));
            const user = make(user_row, { text: "x" });
            verify(Qt.colorEqual(find(user, "bubble").children[0].color, "#ffffff"));
            compare(find(user, "bubble").children[0].font.pixelSize, 13);
        }

        function test_an_action_row_has_a_bar_as_tall_as_its_wrapped_text() {
            const row = make(action_row, { text: "add_clip: beach.mp4 at 0 s" });
            const bar = find(row, "bar");
            compare(bar.width, 2);
            compare(bar.height, row.height);
            compare(row.children[1].x, 10);  // 2 px bar and 8 px gap
            compare(row.children[1].width, 370);
            const one_line = row.height;
            row.text = "add_clip: " + "very long words ".repeat(30);
            verify(row.height > 2 * one_line);
            compare(bar.height, row.height);
            verify(Qt.colorEqual(bar.color, "#00e5c7"));
        }

        function test_the_applied_row_offers_undo_only_when_asked_and_raises_it() {
            const row = make(applied_row, { text: "Applied 3 edits as one undo step." });
            compare(find(row, "undo_button").item, null);
            const without = row.height;
            row.undo_offered = true;
            const button = find(row, "undo_button").item;
            verify(button);
            compare(button.height, 26);
            compare(row.height, Math.max(without, 26));
            compare(find(row, "undo_button").x, row.note_width + 8);  // 8 px gap after the note
            compare(find(row, "undo_button").y, 0);
            // Hover shows a faint white fill; leaving removes it completely.
            mouseMove(button, 5, 5);
            verify(Qt.colorEqual(button.color, "#14ffffff"));
            mouseMove(root, 499, 599);
            compare(button.color.a, 0);
            spy.signalName = "undo";
            spy.target = row;
            mouseClick(button);
            compare(spy.count, 1);
            // A note that wraps makes the row taller; the button stays at its top.
            row.text = "Applied 12 edits in 4 undo steps. ".repeat(8);
            verify(row.height > 26);
            compare(find(row, "undo_button").y, 0);
            for (let t = 0; t < 3; ++t) {
                ThemeState.theme_index = t;
                verify(Qt.colorEqual(row.children[1].color, ["#00e5c7", "#ffb454", "#d4a017"][t]));
            }
        }

        function test_a_reasoning_row_opens_by_click_unless_it_is_live() {
            const row = make(reasoning_row, { text: "Looking at the clips first." });
            compare(row.height, 38);
            compare(find(row, "chevron").text, "\u25B6");
            compare(find(row, "reasoning_body").item, null);
            spy.signalName = "toggled";
            spy.target = row;
            mouseClick(find(row, "header"));
            compare(spy.count, 1);
            row.user_open = true;  // the entry keeps the choice
            compare(find(row, "chevron").text, "\u25BC");
            const body = find(row, "reasoning_body").item;
            verify(body);
            compare(row.height, 38 + 1 + body.height);
            compare(body.children[0].x, 10);
            compare(body.children[0].width, 360);
            // Live: open without a click, and a click does nothing.
            row.user_open = false;
            row.live = true;
            verify(find(row, "reasoning_body").item);
            mouseClick(find(row, "header"));
            compare(spy.count, 1);
        }

        function test_the_reasoning_header_tints_under_the_pointer_only() {
            const row = make(reasoning_row, { text: "x" });
            const header = find(row, "header");
            compare(header.color.a, 0);
            mouseMove(header, 50, 10);
            verify(Math.abs(header.color.a - 0.04) < 0.01);
            mouseMove(root, 499, 599);
            compare(header.color.a, 0);
            verify(Math.abs(row.border.color.a - 0.28) < 0.01);
        }
    }
}
