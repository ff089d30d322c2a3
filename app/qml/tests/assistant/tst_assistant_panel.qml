import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

// The whole assistant panel with the fake worker: layout, the transcript's rows and their shared
// state, following new text, keyboard scrolling, submitting, the run lock, the picker, the toggle,
// the rules chip and the scroll bar's reveal.
Item {
    id: root
    width: 600
    height: 900

    Component { id: panel_component; AssistantPanel { width: 420; height: 800 } }
    Item { id: elsewhere; focus: true }

    property var panel: null

    TestCase {
        name: "AssistantPanel"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            ThemeState.theme_index = 0;
            mouseMove(root, 599, 899);
            root.panel = createTemporaryObject(panel_component, root);
            verify(root.panel);
            elsewhere.forceActiveFocus();
        }

        function child(name) {
            const item = findChild(panel, name);
            verify(item !== null, name);
            return item;
        }

        // Columns and layouts place their children when the window polishes, before a frame.
        function settle() {
            waitForItemPolished(panel.transcript.area.viewport.contentItem.children[0]);
            waitForItemPolished(child("composer"));
            wait(0);
        }

        function rows(list) {
            AssistantState.transcript_rows.replace_rows(list.map(r => ({ kind: r[0], text: r[1] })));
            settle();
        }

        function append(kind, text) {
            AssistantState.transcript_rows.append_row({ kind: kind, text: text });
            settle();
        }

        function entries() {
            let out = [];
            const column = panel.transcript.area.viewport.contentItem.children[0];
            for (let i = 0; i < column.children.length; ++i) {
                const c = column.children[i];
                if (c.hasOwnProperty("reasoning_open"))
                    out.push(c);
            }
            return out.sort((a, b) => a.index - b.index);
        }

        function calls(name) {
            return TestHarness.worker.calls_of("AssistantState", name);
        }

        function test_the_sections_stack_from_the_title_bar_to_the_composer() {
            settle();
            const transcript = child("transcript");
            compare(transcript.y, 90);  // title bar 50, chat row 40
            const composer = child("composer");
            compare(composer.y + composer.height, 800);
            compare(transcript.y + transcript.height, composer.y);
            compare(child("prompt_box").x, 10);
            compare(child("prompt_box").width, 400);
            compare(child("prompt_box").height, 44);
            // With the warning, the composer grows by it and one spacing; the transcript gives way.
            const before = transcript.height;
            AssistantState.rules_truncated = true;
            settle();
            const warning = child("rules_cap_warning").item;
            verify(warning);
            compare(warning.text, "Rules exceed the size cap \u2014 the assistant sees a truncated version.");
            compare(transcript.height, before - warning.height - 8);
            verify(child("rules_cap_warning").y < child("prompt_box").y);
        }

        function test_the_empty_hint_shows_only_for_an_empty_chat_with_a_provider() {
            verify(child("empty_hint").item);
            AssistantState.provider_configured = false;
            compare(child("empty_hint").item, null);
            AssistantState.provider_configured = true;
            rows([["user", "hi"]]);
            compare(child("empty_hint").item, null);
            rows([]);
            verify(child("empty_hint").item);
        }

        function test_each_kind_shows_its_own_row_and_an_unknown_kind_only_its_padding() {
            rows([["user", "u"], ["assistant", "a"], ["reasoning", "r"], ["action", "x"], ["status", "s"],
                  ["applied", "Applied 1 edit as one undo step."], ["error", "e"], ["User", "no"], ["", "no"]]);
            const e = entries();
            compare(e.length, 9);
            const types = ["UserMessageRow", "AssistantMessageRow", "ReasoningRow", "TranscriptActionRow",
                           "TranscriptStatusRow", "TranscriptAppliedRow", "TranscriptErrorRow"];
            for (let i = 0; i < 7; ++i)
                verify(String(e[i].row_item).indexOf(types[i]) === 0, String(e[i].row_item));
            compare(e[7].row_item, null);
            compare(e[7].height, 8);
            compare(e[8].height, 8);
            // Entries are 20 px narrower than the list and start 10 px in, in model order.
            for (let i = 0; i < e.length; ++i) {
                compare(e[i].x, 10);
                compare(e[i].width, 400);
                if (i > 0)
                    compare(e[i].y, e[i - 1].y + e[i - 1].height);
            }
            compare(e[0].y, 10);
        }

        function test_an_image_frame_follows_the_picture_between_120_and_320_px() {
            const cases = [[16 / 9, 225], [1, 320], [4, 120], [0, 225], [-2, 225]];
            AssistantState.transcript_rows.replace_rows(cases.map(c => ({ kind: "image", text: "", image_aspect: c[0] })));
            settle();
            const e = entries();
            for (let i = 0; i < cases.length; ++i) {
                compare(e[i].row_item.frame_height, cases[i][1], "aspect " + cases[i][0]);
                compare(e[i].row_item.height, cases[i][1]);  // no caption without text
            }
            AssistantState.transcript_rows.set_row(0, { kind: "image", text: "Timeline map", image_aspect: 16 / 9 });
            verify(e[0].row_item.height > 225 + 12);  // 4 px above and 8 px below the caption's line
            const picture = findChild(e[0].row_item, "picture");
            compare(picture.Accessible.name, "Agent image attachment");
        }

        function test_streaming_grows_the_last_entry_in_place() {
            rows([["user", "u"], ["assistant", "Hel"]]);
            const first = entries()[1];
            const h = first.height;
            AssistantState.transcript_rows.set_row(1, { kind: "assistant", text: "Hello, " + "more words ".repeat(40) });
            settle();
            compare(entries()[1], first);  // the same entry
            verify(first.height > h);
        }

        function test_undo_is_offered_on_the_last_applied_row_only_and_taken_once() {
            rows([["applied", "Applied 2 edits as one undo step."], ["status", "s"], ["applied", "Applied 1 edit as one undo step."]]);
            AssistantState.undo_available = true;
            let e = entries();
            compare(findChild(e[0].row_item, "undo_button").item, null);
            const button = findChild(e[2].row_item, "undo_button").item;
            verify(button);
            mouseClick(button);
            compare(AssistantState.undo_available, false);
            compare(findChild(e[2].row_item, "undo_button").item, null);
            compare(TestHarness.worker.calls_of("ProjectState", "undo").length, 1);
            // A new run withdraws the offer even while the applied row is still last; so does
            // another row appended behind it.
            AssistantState.undo_available = true;
            verify(findChild(entries()[2].row_item, "undo_button").item);
            append("status", "next");
            compare(findChild(entries()[2].row_item, "undo_button").item, null);
        }

        function test_a_reasoning_row_is_live_only_while_last_in_a_run() {
            rows([["user", "u"], ["reasoning", "thinking"]]);
            AssistantState.assistant_busy = true;
            let r = entries()[1];
            verify(r.reasoning_live);
            verify(findChild(r.row_item, "reasoning_body").item);
            append("assistant", "answer");
            verify(!r.reasoning_live);
            compare(findChild(r.row_item, "reasoning_body").item, null);
            mouseClick(findChild(r.row_item, "header"));
            verify(r.reasoning_open);
            verify(findChild(r.row_item, "reasoning_body").item);
            AssistantState.assistant_busy = false;
            verify(findChild(r.row_item, "reasoning_body").item);  // the user's choice stays
        }

        function test_thinking_ends_the_transcript_while_a_prompt_runs() {
            rows([["user", "u"]]);
            AssistantState.assistant_busy = true;
            settle();
            const thinking = child("thinking");
            verify(thinking.item);
            compare(thinking.item.text, "Thinking\u2026");
            const last = entries()[0];
            compare(thinking.y, last.y + last.height);
            compare(thinking.item.wrapMode, Text.NoWrap);
            AssistantState.assistant_busy = false;
            compare(thinking.item, null);
        }

        function fill_tall(n) {
            let list = [];
            for (let i = 0; i < n; ++i)
                list.push(["assistant", "A reply long enough to wrap over a few lines of the transcript, number " + i]);
            rows(list);
        }

        function test_new_text_is_followed_only_while_the_reader_is_at_the_bottom() {
            const t = panel.transcript;
            fill_tall(30);
            verify(t.overflowing);
            compare(t.area.scroll_y, t.height - t.content_height);
            verify(t.following);
            compare(child("jump_to_latest").item, null);
            // The reader scrolls up: new text no longer moves the view.
            t.scroll_to(-200);
            verify(!t.following);
            append("assistant", "new");
            compare(t.area.scroll_y, -200);
            const jump = child("jump_to_latest").item;
            verify(jump);
            compare(jump.Accessible.name, "Jump to latest");
            mouseClick(jump);
            compare(t.area.scroll_y, t.height - t.content_height);
            verify(t.following);
            append("assistant", "newer");
            compare(t.area.scroll_y, t.height - t.content_height);
            // Scrolling back down by hand resumes following too.
            t.scroll_to(-100);
            verify(!t.following);
            t.forceActiveFocus();
            keyClick(Qt.Key_End);
            verify(t.following);
        }

        function test_a_shrinking_transcript_returns_to_the_top() {
            const t = panel.transcript;
            fill_tall(30);
            t.scroll_to(-300);
            rows([["user", "new chat"]]);
            compare(t.area.scroll_y, 0);
            verify(t.following);
        }

        function test_keys_scroll_the_transcript_within_its_ends() {
            const t = panel.transcript;
            rows([["user", "short"]]);
            t.forceActiveFocus();
            keyClick(Qt.Key_End);
            compare(t.area.scroll_y, 0);  // content shorter than the list
            fill_tall(30);
            const bottom = t.height - t.content_height;
            keyClick(Qt.Key_Home);
            compare(t.area.scroll_y, 0);
            keyClick(Qt.Key_Up);
            compare(t.area.scroll_y, 0);
            keyClick(Qt.Key_Down);
            compare(t.area.scroll_y, -40);
            keyClick(Qt.Key_PageDown);
            compare(t.area.scroll_y, Math.max(bottom, -40 - t.height));
            keyClick(Qt.Key_End);
            compare(t.area.scroll_y, bottom);
            keyClick(Qt.Key_PageDown);
            compare(t.area.scroll_y, bottom);
            keyClick(Qt.Key_Down, Qt.ShiftModifier);  // modifiers do not matter
            compare(t.area.scroll_y, bottom);
            t.scroll_to(50);
            compare(t.area.scroll_y, 0);
            t.scroll_to(NaN);
            compare(t.area.scroll_y, 0);
        }

        function test_growth_of_an_overflowing_transcript_shows_its_bar_for_1100_ms() {
            fill_tall(30);
            const area = panel.transcript.area;
            tryCompare(area, "scrolling", false, 3000);
            append("status", "more");
            verify(area.scrolling);
            const at = Date.now();
            tryCompare(area, "scrolling", false, 3000);
            verify(Date.now() - at >= 1000);
        }

        function test_a_prompt_goes_out_exactly_as_typed_and_the_box_empties() {
            const box = child("prompt_box");
            box.input.forceActiveFocus();
            keyClick(Qt.Key_Return);  // empty: nothing
            compare(calls("submit_prompt").length, 0);
            box.input.text = "   ";
            keyClick(Qt.Key_Return);
            compare(calls("submit_prompt").length, 1);
            compare(calls("submit_prompt")[0].args[0], "   ");
            compare(box.input.text, "");
            verify(findChild(box, "placeholder").item);
            // While a prompt runs a submit does nothing and keeps the text.
            box.input.text = "second";
            AssistantState.assistant_busy = true;
            panel.submit_prompt("second");
            compare(calls("submit_prompt").length, 1);
            compare(box.input.text, "second");
        }

        function test_a_run_locks_the_header_and_swaps_send_for_stop() {
            AssistantState.chat_history_labels = ["Trim", "Colour", "Trim"];
            AssistantState.chat_history_ids = ["c1", "c2", "c3"];
            AssistantState.assistant_busy = true;
            compare(child("picker_group").opacity, 0.35);
            compare(child("new_chat_group").opacity, 0.35);
            verify(child("picker_shield").item);
            const picker = child("chat_picker");
            mouseClick(picker);
            verify(!picker.popup.opened);
            picker.selected("Colour");  // a pick that still arrives is dropped
            mouseClick(child("new_chat_group"));
            compare(calls("open_chat").length, 0);
            compare(calls("new_chat").length, 0);
            mouseClick(findChild(child("prompt_box"), "stop_button").item);
            compare(calls("stop_run").length, 1);
            AssistantState.assistant_busy = false;
            compare(child("picker_shield").item, null);
            picker.selected("Trim");
            compare(calls("open_chat")[0].args[0], "Trim");
            mouseClick(child("new_chat_group"));
            compare(calls("new_chat").length, 1);
        }

        function test_the_picker_shows_the_open_chat_or_its_placeholder() {
            const picker = child("chat_picker");
            compare(picker.value, "");
            compare(picker.placeholder, "Chat history");
            AssistantState.current_chat_label = "Trim";
            compare(picker.value, "Trim");
        }

        function test_the_preview_toggle_flips_the_choice_and_follows_it() {
            const toggle = child("options_row").children[0];
            const was = AssistantState.preview_before_applying;
            mouseClick(toggle);
            compare(AssistantState.preview_before_applying, !was);
            mouseClick(toggle);
            compare(AssistantState.preview_before_applying, was);
            AssistantState.preview_before_applying = true;
            verify(findChild(toggle, "check_mark").item);
            verify(Qt.colorEqual(findChild(toggle, "box").color, ThemeState.palette.accent));
            AssistantState.preview_before_applying = false;
            compare(findChild(toggle, "check_mark").item, null);
            compare(findChild(toggle, "box").color.a, 0);
        }

        function test_the_rules_chip_opens_with_the_stored_rules_and_closes() {
            const chip = child("options_row").children[1];
            compare(chip.children[0].text, "Project rules");
            ProjectState.project_rules = "  ";
            compare(chip.children[0].text, "\u25CF Project rules");
            mouseClick(chip);
            verify(panel.rules_dialog_open);
            compare(panel.rules_edit_text, "  ");
            panel.rules_edit_text = "unsaved";
            const before = AppShellState.focus_request;
            mouseClick(chip);
            verify(!panel.rules_dialog_open);
            compare(AppShellState.focus_request, before + 1);
            mouseClick(chip);
            compare(panel.rules_edit_text, "  ");
            compare(TestHarness.worker.calls_of("AssistantState", "save_project_rules").length, 0);
        }

        function test_the_panel_takes_its_colours_from_the_theme() {
            for (let t = 0; t < 3; ++t) {
                ThemeState.theme_index = t;
                verify(Qt.colorEqual(panel.color, ["#262626", "#241e19", "#1a2030"][t]));
                compare(panel.radius, [6, 7, 6][t]);
            }
        }
    }
}
