import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

// The prompt box alone: its growth with the text, the keys, the send and stop buttons, the focus
// look and the caret following in a box that scrolls.
Item {
    id: root
    width: 400
    height: 400

    Component { id: box_component; PromptBox { x: 10; y: 200; width: 300 } }
    Item { id: elsewhere; focus: true }
    SignalSpy { id: submitted; signalName: "submit" }
    SignalSpy { id: stopped; signalName: "stop" }

    property var box: null

    TestCase {
        name: "PromptBox"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            ThemeState.theme_index = 0;
            mouseMove(root, 399, 399);
            root.box = createTemporaryObject(box_component, root);
            verify(root.box);
            submitted.target = root.box;
            stopped.target = root.box;
            submitted.clear();
            stopped.clear();
        }

        function child(name) {
            for (let i = 0; i < box.children.length; ++i) {
                if (box.children[i].objectName === name)
                    return box.children[i];
            }
            return null;
        }

        // Within half a step of 8 bits per channel (an animated colour lands between the steps).
        function near(a, b) {
            const c = Qt.color(b);
            return Math.abs(a.r - c.r) < 0.5 / 255 && Math.abs(a.g - c.g) < 0.5 / 255 && Math.abs(a.b - c.b) < 0.5 / 255;
        }

        function lines(n) {
            let out = [];
            for (let i = 0; i < n; ++i)
                out.push("line " + i);
            return out.join("\n");
        }

        function test_an_empty_prompt_is_one_short_line_with_the_placeholder_and_a_disabled_send() {
            compare(box.height, 44);
            verify(!box.overflowing);
            compare(box.viewport_y, (28 - box.text_height) / 2 + 8);  // the line is centred
            const placeholder = child("placeholder").item;
            verify(placeholder);
            compare(placeholder.text, "Describe an edit...");
            compare(placeholder.width, 300 - 20 - 36);
            const send = child("send_button").item;
            verify(!send.enabled);
            compare(send.opacity, 0.55);
            verify(Qt.colorEqual(send.face_color, ThemeState.palette.control_disabled));
            compare(child("send_button").x, 300 - 10 - 28);
            compare(child("send_button").y, 8);
            mouseClick(send);
            compare(submitted.count, 0);
        }

        function test_the_box_grows_with_its_text_up_to_110_then_scrolls() {
            box.input.text = lines(3);
            verify(box.text_height >= 28);
            compare(box.height, box.text_height + 16);
            compare(box.viewport_y, 8);
            verify(!box.overflowing);
            box.input.text = lines(12);
            compare(box.height, 110);
            verify(box.overflowing);
            compare(box.viewport_height, 94);
            compare(box.content_height, box.text_height);
            compare(child("send_button").y, 110 - 8 - 28);
            // Deleting back to one line shrinks it and centres the line again.
            box.input.text = "x";
            compare(box.height, 44);
            compare(child("send_button").y, 8);
        }

        function test_return_sends_and_shift_return_breaks_the_line() {
            box.input.forceActiveFocus();
            keyClick(Qt.Key_H);
            keyClick(Qt.Key_I);
            keyClick(Qt.Key_Return, Qt.ShiftModifier);
            keyClick(Qt.Key_X);
            compare(submitted.count, 0);
            compare(box.input.text, "hi\nx");
            keyClick(Qt.Key_Return);
            compare(submitted.count, 1);
            compare(submitted.signalArguments[0][0], "hi\nx");
            verify(child("placeholder").item === null);
            // The send button raises the same.
            mouseClick(child("send_button").item);
            compare(submitted.count, 2);
        }

        function test_escape_hands_the_keys_back_and_keeps_the_text() {
            box.input.text = "keep me";
            box.input.forceActiveFocus();
            const before = AppShellState.focus_request;
            keyClick(Qt.Key_Escape);
            keyClick(Qt.Key_Escape);
            compare(AppShellState.focus_request, before + 2);
            compare(box.input.text, "keep me");
        }

        function test_a_running_prompt_dims_the_box_and_swaps_send_for_stop() {
            box.input.text = "waiting";
            box.input.forceActiveFocus();
            AssistantState.assistant_busy = true;
            compare(box.opacity, 0.55);
            verify(!box.input.enabled);
            compare(child("send_button").item, null);
            const stop = child("stop_button").item;
            verify(stop);
            verify(Qt.colorEqual(stop.face_color, ThemeState.palette.ghost_fill));
            mouseMove(stop, 10, 10);
            verify(Qt.colorEqual(stop.face_color, ThemeState.palette.ghost_fill_hover));
            mouseClick(stop);
            compare(stopped.count, 1);
            compare(box.input.text, "waiting");
            // No focus look while running, even with the keys still in the input.
            verify(!box.focus_look);
            AssistantState.assistant_busy = false;
            verify(child("send_button").item);
            compare(child("stop_button").item, null);
        }

        function test_focus_turns_the_border_to_the_accent_and_brightens_the_fill() {
            const frame = child("frame");
            verify(Qt.colorEqual(frame.border.color, "#14ffffff"));
            mouseClick(box, 250, 30);  // beside the text
            verify(box.input.activeFocus);
            verify(Qt.colorEqual(frame.border.color, ThemeState.palette.accent));
            tryVerify(() => near(frame.color, "#151515"), 1000);
            elsewhere.forceActiveFocus();
            verify(Qt.colorEqual(frame.border.color, "#14ffffff"));
            tryVerify(() => near(frame.color, "#141414"), 1000);
        }

        function test_the_caret_stays_in_view_while_the_text_scrolls() {
            box.input.text = lines(20);
            verify(box.overflowing);
            box.input.forceActiveFocus();
            box.input.cursorPosition = box.input.text.length;
            const c = box.input.cursorRectangle.y;
            // 24 px above the bottom of the 94 px window.
            compare(box.scroller.scroll_y, Math.min(Math.max(94 - box.input.height, 94 - c - 24), 0));
            verify(box.scroller.scroll_y < 0);
            box.input.cursorPosition = 0;
            compare(box.scroller.scroll_y, 0);  // 8 - 0 clamps to the top
            // Keys the input leaves alone scroll the window: Up on the first line.
            keyClick(Qt.Key_Up);
            compare(box.scroller.scroll_y, 0);
        }
    }
}
