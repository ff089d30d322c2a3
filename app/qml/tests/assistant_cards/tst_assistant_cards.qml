import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

// The assistant's cards inside the panel, with the fake worker: the tool approval card (texts,
// the arguments box's cap and scrolling, pointer and keyboard answers), the provider hint, the
// plan review card and the project rules editor.
Item {
    id: root
    width: 600
    height: 900

    Component { id: panel_component; AssistantPanel { width: 420; height: 800 } }
    Item { id: elsewhere; focus: true }

    property var panel: null

    TestCase {
        name: "AssistantCards"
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

        function calls(name) {
            return TestHarness.worker.calls_of("AssistantState", name);
        }

        // The card a slot shows, after the column has laid it out.
        function card(slot) {
            const loader = child(slot);
            tryVerify(() => loader.item !== null && loader.item.width > 0);
            waitForItemPolished(loader.parent);
            wait(0);
            return loader.item;
        }

        function lines(n) {
            let out = [];
            for (let i = 0; i < n; ++i)
                out.push("line " + i);
            return out.join("\n");
        }

        function request(title, detail) {
            AssistantState.tool_approval_title = title;
            AssistantState.tool_approval_detail = detail;
            AssistantState.tool_approval_pending = true;
            return card("tool_approval_slot");
        }

        // ---- tool approval ----

        function test_the_approval_card_shows_the_request_and_leaves_with_it() {
            verify(child("tool_approval_slot").item === null);
            const c = request("Reveal this path?", "{\n  \"path\": \"/home/me\"\n}");
            compare(c.width, 420);
            compare(findChild(c, "approval_title").text, "Reveal this path?");
            compare(findChild(c, "approval_title").x, 0);
            const box = c.details_box;
            compare(box.mapToItem(c, 0, 0).x, 10);
            compare(box.width, 400);
            verify(findChild(c, "run_button").mapToItem(c, 0, 0).x === 10);
            compare(findChild(c, "run_button").text, "Run");
            compare(findChild(c, "decline_button").text, "Decline");
            // Title, box, warning, buttons: three 8 px gaps and 10 px padding around.
            const title = findChild(c, "approval_title");
            compare(c.implicitHeight, 10 + title.height + 8 + box.height + 8
                    + findChild(c, "approval_warning").height + 8 + 26 + 10);
            compare(findChild(c, "approval_warning").text, "This action runs now and cannot be undone from Velmora.");
            AssistantState.tool_approval_pending = false;
            tryCompare(child("tool_approval_slot"), "item", null);
        }

        function test_the_arguments_box_grows_to_a_quarter_of_the_panel_then_scrolls() {
            const c = request("Run?", "{}");
            const box = c.details_box;
            compare(box.height, c.details_preferred_height);  // a short text: exactly as tall
            verify(!box.vertical_in_use);
            AssistantState.tool_approval_detail = lines(200);
            compare(box.height, 200);  // a quarter of 800
            verify(box.vertical_in_use);
            panel.height = 240;
            compare(box.height, 80);  // never below 80
            AssistantState.tool_approval_detail = "";
            compare(box.height, 0);
        }

        function test_a_new_request_starts_at_the_top() {
            let c = request("Run?", lines(200));
            c.details_box.scroll_y = -300;
            compare(c.details_box.scroll_y, -300);
            AssistantState.tool_approval_pending = false;
            tryCompare(child("tool_approval_slot"), "item", null);
            c = request("Run again?", lines(200));
            compare(c.details_box.scroll_y, 0);
        }

        function test_run_and_decline_answer_once_per_click() {
            const c = request("Reveal this path?", "{}");
            mouseClick(findChild(c, "run_button"));
            compare(calls("approve_tool").length, 1);
            compare(calls("decline_tool").length, 0);
            mouseClick(findChild(c, "decline_button"));
            compare(calls("approve_tool").length, 1);
            compare(calls("decline_tool").length, 1);
            verify(AssistantState.tool_approval_pending);  // the gate clears it, not the card
        }

        function test_the_buttons_light_up_under_the_pointer() {
            const c = request("Run?", "{}");
            const run = findChild(c, "run_button");
            const decline = findChild(c, "decline_button");
            verify(Qt.colorEqual(run.color, ThemeState.palette.accent));
            mouseMove(run, 5, 5);
            verify(Qt.colorEqual(run.color, ThemeState.palette.accent_bright));
            mouseMove(decline, 5, 5);
            verify(Qt.colorEqual(run.color, ThemeState.palette.accent));
            verify(Qt.colorEqual(decline.color, "#14ffffff"));
            mouseMove(root, 599, 899);
            verify(Qt.colorEqual(decline.color, "#00000000"));
            verify(Qt.colorEqual(decline.border.color, "#22ffffff"));
        }

        function test_the_keyboard_answers_without_the_pointer() {
            const c = request("Open this draft?", "{}");
            const run = findChild(c, "run_button");
            const decline = findChild(c, "decline_button");
            // The card has the keys; Return alone answers nothing.
            verify(c.activeFocus);
            verify(!run.activeFocus && !decline.activeFocus);
            keyClick(Qt.Key_Return);
            compare(calls("approve_tool").length + calls("decline_tool").length, 0);
            keyClick(Qt.Key_Tab);
            verify(run.activeFocus);
            verify(findChild(run, "focus_ring").visible);
            keyClick(Qt.Key_Tab);
            verify(decline.activeFocus);
            verify(!findChild(run, "focus_ring").visible);
            keyClick(Qt.Key_Return);
            compare(calls("decline_tool").length, 1);
            keyClick(Qt.Key_Backtab);
            verify(run.activeFocus);
            keyClick(Qt.Key_Enter);
            compare(calls("approve_tool").length, 1);
            // Escape declines from anywhere in the card.
            keyClick(Qt.Key_Escape);
            compare(calls("decline_tool").length, 2);
            compare(calls("approve_tool").length, 1);
        }

        function test_a_theme_switch_recolours_the_card_at_once() {
            const c = request("Run?", "{}");
            for (const theme of [0, 1, 2]) {
                ThemeState.theme_index = theme;
                verify(Qt.colorEqual(findChild(c, "run_button").color, ThemeState.palette.accent), theme);
                verify(Qt.colorEqual(findChild(c, "run_button").children[0].color, ThemeState.palette.accent_contrast), theme);
                verify(Qt.colorEqual(findChild(c, "approval_warning").color, ThemeState.palette.danger), theme);
                verify(Qt.colorEqual(findChild(c, "approval_title").color, ThemeState.palette.text_primary), theme);
            }
        }

        function test_the_buttons_are_buttons_to_assistive_technology() {
            const c = request("Run?", "{}");
            const run = findChild(c, "run_button");
            compare(run.Accessible.role, Accessible.Button);
            compare(run.Accessible.name, "Run");
            compare(findChild(c, "decline_button").Accessible.role, Accessible.Button);
        }

        // ---- provider hint ----

        function test_the_provider_hint_shows_while_no_provider_is_set_up() {
            verify(child("provider_hint_slot").item === null);
            const transcript_height = child("transcript").height;
            AssistantState.settings_path = "/home/me/.velmora/config.toml";
            AssistantState.provider_configured = false;
            const c = card("provider_hint_slot");
            compare(c.width, 420);
            compare(findChild(c, "hint_title").text, "Connect an AI provider");
            compare(findChild(c, "hint_title").x, 0);
            compare(findChild(c, "hint_title").mapToItem(c, 0, 0).x, 16);
            compare(findChild(c, "hint_settings_path").text, "/home/me/.velmora/config.toml");
            const sample = findChild(c, "hint_sample_table").text.split("\n");
            compare(sample.length, 4);
            compare(sample[0], "[ai]");
            verify(/^base_url = "http:\/\/(localhost|127\.0\.0\.1):11434\/v1"$/.test(sample[1]), sample[1]);
            compare(sample[2], "model = \"qwen3:14b\"");
            compare(sample[3], "# api_key_env = \"OPENAI_API_KEY\"");
            tryCompare(child("transcript"), "height", transcript_height - c.implicitHeight);
            // An empty path still takes one line.
            const path_height = findChild(c, "hint_settings_path").height;
            AssistantState.settings_path = "";
            compare(findChild(c, "hint_settings_path").height, path_height);
            AssistantState.provider_configured = true;
            tryCompare(child("provider_hint_slot"), "item", null);
            tryCompare(child("transcript"), "height", transcript_height);
        }

        // ---- plan review ----

        function plan(rows) {
            AssistantState.planned_edit_rows = rows;
            AssistantState.plan_pending = true;
            return card("plan_review_slot");
        }

        function test_the_plan_card_counts_and_lists_the_planned_edits() {
            const c = plan(["Add a track \u201CB-roll\u201D", "Trim clip 2"]);
            compare(findChild(c, "plan_header").text, "2 planned edits");
            const list = c.edit_list;
            const column = list.viewport.contentItem.children[0];
            let rows = [];
            for (let i = 0; i < column.children.length; ++i) {
                if (column.children[i].hasOwnProperty("summary"))
                    rows.push(column.children[i]);
            }
            compare(rows.length, 2);
            compare(rows[0].text, "\u2022 Add a track \u201CB-roll\u201D");
            compare(rows[1].index, 1);
            compare(rows[1].width, 400);
            compare(list.height, rows[0].height + rows[1].height);
            AssistantState.planned_edit_rows = ["One"];
            compare(findChild(c, "plan_header").text, "1 planned edit");
            AssistantState.planned_edit_rows = [];
            compare(findChild(c, "plan_header").text, "0 planned edits");
            tryCompare(list, "height", 0);
            AssistantState.plan_pending = false;
            tryCompare(child("plan_review_slot"), "item", null);
        }

        function test_a_long_plan_scrolls_in_a_capped_list() {
            let rows = [];
            for (let i = 0; i < 100; ++i)
                rows.push("Edit " + i);
            const c = plan(rows);
            compare(c.edit_list.height, 280);  // 35 % of 800
            verify(c.edit_list.vertical_in_use);
            panel.height = 300;
            compare(c.edit_list.height, 120);
        }

        function test_apply_and_discard_raise_their_callbacks() {
            const c = plan(["Trim clip 2"]);
            mouseClick(findChild(c, "apply_button"));
            compare(calls("apply_plan").length, 1);
            mouseClick(findChild(c, "discard_button"));
            compare(calls("discard_plan").length, 1);
            mouseMove(findChild(c, "apply_button"), 4, 4);
            verify(Qt.colorEqual(findChild(c, "apply_button").color, ThemeState.palette.accent_bright));
        }

        // ---- project rules ----

        function open_rules() {
            panel.open_rules_dialog(ProjectState.project_rules);
            return card("rules_dialog_slot");
        }

        function type(text) {
            for (const ch of text) {
                if (ch === "\n")
                    keyClick(Qt.Key_Return);
                else if (ch === " ")
                    keyClick(Qt.Key_Space);
                else
                    keyClick(ch);
            }
        }

        function test_the_rules_editor_is_a_90_px_frame_with_a_74_px_view() {
            const d = open_rules();
            compare(d.width, 420);
            compare(findChild(d, "rules_editor_frame").height, 90);
            compare(d.scroller.height, 74);
            compare(d.scroller.x, 10);
            compare(d.scroller.y, 8);
            compare(d.scroller.width, 380);
            verify(!d.input.activeFocus);  // opening does not take the keys
        }

        function test_the_placeholder_shows_over_an_empty_editor_only() {
            const d = open_rules();
            const placeholder = findChild(d, "rules_placeholder");
            verify(placeholder.item !== null);
            compare(placeholder.item.text, "Add project-specific instructions\u2026");
            compare(placeholder.item.height, 19);
            mouseClick(findChild(d, "rules_editor_frame"), 200, 80);
            verify(d.input.activeFocus);
            type("a");
            compare(panel.rules_edit_text, "a");
            verify(placeholder.item === null);
            keyClick(Qt.Key_Backspace);
            verify(placeholder.item !== null);
        }

        function test_save_sends_the_rules_exactly_as_typed_and_hands_back_the_keys() {
            ProjectState.project_rules = "";
            const d = open_rules();
            const focus_before = AppShellState.focus_request;
            mouseClick(findChild(d, "rules_editor_frame"), 200, 80);
            type("  keep cuts short\n\n");
            mouseClick(findChild(d, "save_button"));
            compare(calls("save_project_rules").length, 1);
            compare(calls("save_project_rules")[0].args[0], "  keep cuts short\n\n");
            verify(!panel.rules_dialog_open);
            compare(AppShellState.focus_request, focus_before + 1);
            tryCompare(child("rules_dialog_slot"), "item", null);
        }

        function test_an_empty_editor_saves_the_empty_text() {
            ProjectState.project_rules = "old";
            const d = open_rules();
            compare(d.input.text, "old");
            d.input.text = "";
            mouseClick(findChild(d, "save_button"));
            compare(calls("save_project_rules")[0].args[0], "");
        }

        function test_cancel_and_escape_put_back_the_published_rules() {
            ProjectState.project_rules = "Use warm looks.";
            let d = open_rules();
            const focus_before = AppShellState.focus_request;
            mouseClick(findChild(d, "rules_editor_frame"), 200, 80);
            type(" edited");
            compare(panel.rules_edit_text, "Use warm looks. edited");
            mouseClick(findChild(d, "cancel_button"));
            compare(panel.rules_edit_text, "Use warm looks.");
            verify(!panel.rules_dialog_open);
            compare(AppShellState.focus_request, focus_before + 1);

            tryCompare(child("rules_dialog_slot"), "item", null);
            d = open_rules();
            mouseClick(findChild(d, "rules_editor_frame"), 200, 80);
            type("x\n");  // Return is a line break, not Save
            verify(panel.rules_dialog_open);
            keyClick(Qt.Key_Escape);
            verify(!panel.rules_dialog_open);
            compare(panel.rules_edit_text, "Use warm looks.");
            compare(calls("save_project_rules").length, 0);
            compare(AppShellState.focus_request, focus_before + 2);
        }

        function test_long_rules_scroll_and_keep_the_caret_in_view() {
            ProjectState.project_rules = "";
            const d = open_rules();
            mouseClick(findChild(d, "rules_editor_frame"), 200, 80);
            for (let i = 0; i < 12; ++i)
                type("rule " + i + "\n");
            compare(findChild(d, "rules_editor_frame").height, 90);
            verify(d.content_height > 74);
            verify(d.scroller.scroll_y < 0);
            const caret_top = d.input.cursorRectangle.y + d.scroller.scroll_y;
            // The caret's line is in view (the last line may sit lower than the 24 px margin: the
            // view never scrolls past the end of the text).
            verify(caret_top >= 8 && caret_top + d.input.cursorRectangle.height <= 74, caret_top);
            verify(d.scroller.vertical_in_use);
            // Back to the top: the view follows.
            keyClick(Qt.Key_Home, Qt.ControlModifier);
            compare(d.scroller.scroll_y, 0);
        }

        function test_keys_the_editor_leaves_alone_scroll_its_view() {
            ProjectState.project_rules = lines(30);
            const d = open_rules();
            mouseClick(findChild(d, "rules_editor_frame"), 200, 80);
            d.input.cursorPosition = 0;
            compare(d.scroller.scroll_y, 0);
            d.scroller.scroll_y = -100;  // as a wheel would
            keyClick(Qt.Key_Up);  // the caret is on the first line: the view moves
            compare(d.scroller.scroll_y, -60);
            keyClick(Qt.Key_Up);
            keyClick(Qt.Key_Up);
            compare(d.scroller.scroll_y, 0);  // never past the top
        }

        function test_the_editor_frame_shows_its_focus() {
            const d = open_rules();
            const frame = findChild(d, "rules_editor_frame");
            verify(Qt.colorEqual(frame.color, ThemeState.palette.surface_card));
            mouseClick(frame, 200, 80);
            tryVerify(() => Qt.colorEqual(frame.border.color, ThemeState.palette.accent));
            verify(!Qt.colorEqual(frame.color, ThemeState.palette.surface_card));
            elsewhere.forceActiveFocus();
            tryVerify(() => Qt.colorEqual(frame.border.color, "#14ffffff"));
        }

        function test_the_rules_chip_closes_the_editor_without_saving() {
            ProjectState.project_rules = "Stored";
            const d = open_rules();
            d.input.text = "draft";
            mouseClick(findChild(panel, "options_row").children[1]);
            verify(!panel.rules_dialog_open);
            compare(panel.rules_edit_text, "draft");
            compare(calls("save_project_rules").length, 0);
        }
    }
}
