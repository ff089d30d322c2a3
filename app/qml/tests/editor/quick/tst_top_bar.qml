import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing
import Velmora.EditorTesting

// The editor's top bar in a 1600 px wide window: its texts, its row, its buttons and menus, the
// drag area and the project name field.
Item {
    id: root
    width: 1600
    height: 900

    Loader {
        id: host
        width: parent.width
        active: false
        sourceComponent: EditorTopBar {}
    }
    // Where the keys go when the name field gives them back.
    FocusScope {
        id: elsewhere
        width: 10
        height: 10
        y: 800
    }

    TestCase {
        name: "EditorTopBar"
        when: windowShown

        function find(name) {
            const found = findChild(host.item, name);
            verify(found !== null, name);
            return found;
        }
        function x_of(name) {
            return find(name).mapToItem(root, 0, 0).x;
        }
        function settle() {
            const row = find("bar_row");
            tryVerify(() => !isPolishScheduled(row), 1000);
        }
        function calls(global, callback) {
            return TestHarness.worker.calls_of(global, callback);
        }
        function field_input() {
            return find("project_name_field").input;
        }

        function init() {
            TestHarness.reset_globals();
            EditorFixture.reset();
            host.active = true;
            settle();
        }
        function cleanup() {
            host.active = false;
        }

        function test_texts() {
            compare(host.item.height, 40);
            compare(field_input().text, "Untitled project");
            EditorFixture.set_project_name("Trip to Rome");
            compare(field_input().text, "Trip to Rome");
            // A name of one blank is shown as it is.
            EditorFixture.set_project_name(" ");
            compare(field_input().text, " ");
            compare(find("file_button").text, "File");
            compare(find("view_button").text, "View");
            compare(find("settings_button").text, "⚙");
            compare(find("assistant_button").text, "Hide Assistant");
            AppShellState.assistant_visible = false;
            compare(find("assistant_button").text, "Assistant");
            compare(find("export_button").text, "Export");
        }

        function test_export_label_follows_the_running_export() {
            ExportDialogState.export_progress = 0.5;
            compare(find("export_button").text, "Export");
            ExportDialogState.export_running = true;
            const cases = [[0, "0"], [0.004, "0"], [0.125, "13"], [0.42, "42"], [1, "100"], [-0.5, "0"], [1.7, "100"], [NaN, "100"]];
            for (const [progress, percent] of cases) {
                ExportDialogState.export_progress = progress;
                compare(find("export_button").text, "Exporting " + percent + "%", String(progress));
            }
            // The button stays clickable while the export runs.
            mouseClick(find("export_button"));
            compare(AppShellState.export_dialog_open, true);
        }

        function test_row_geometry() {
            compare(x_of("brand"), 10);
            const file = find("file_button");
            compare(file.width, Math.ceil(file.label.implicitWidth) + 32);
            compare(file.height, 26);
            compare(file.mapToItem(root, 0, 0).y, 7);
            // brand, 8, 8-px gap, 8, File, 8, View
            compare(x_of("file_button"), 10 + find("brand").width + 24);
            compare(x_of("view_button"), x_of("file_button") + file.width + 8);
            compare(find("settings_button").width, 28);
            const close = find("close_button");
            compare(x_of("close_button") + close.width, 1600);
            compare(close.width, 44);
            compare(close.height, 40);
            compare(x_of("maximize_button"), x_of("close_button") - 52);
            compare(x_of("minimize_button"), x_of("maximize_button") - 52);
            const exp = find("export_button");
            // Export, 8, the 10-px gap, 8, the window buttons.
            compare(x_of("export_button") + exp.width + 26, x_of("minimize_button"));
            compare(x_of("settings_button") + 28 + 24, x_of("export_button"));
            // The name field is centred on the whole bar.
            const title = find("project_name_field");
            compare(title.mapToItem(root, 0, 0).x, (1600 - 280) / 2);
            compare(title.mapToItem(root, 0, 0).y, 6);
        }

        function test_assistant_label_widens_its_button_only() {
            const button = find("assistant_button");
            const wide = button.width;
            const gear_x = x_of("settings_button");
            const left = x_of("assistant_button");
            AppShellState.assistant_visible = false;
            settle();
            compare(button.width, Math.ceil(button.label.implicitWidth) + 32);
            verify(button.width < wide);
            compare(x_of("settings_button"), gear_x);
            compare(x_of("assistant_button"), left + (wide - button.width));
        }

        function test_platform_window_buttons() {
            AppShellState.native_window_controls = true;
            settle();
            compare(findChild(host.item, "close_button"), null);
            compare(findChild(host.item, "minimize_button"), null);
            compare(x_of("brand"), 78);
            const exp = find("export_button");
            compare(x_of("export_button") + exp.width + 8 + 10 + 8, 1600);
            AppShellState.native_window_controls = false;
            settle();
            compare(x_of("close_button") + 44, 1600);
        }

        function test_buttons_raise_their_actions() {
            mouseClick(find("assistant_button"));
            compare(AppShellState.assistant_visible, false);
            mouseClick(find("assistant_button"));
            compare(AppShellState.assistant_visible, true);
            mouseClick(find("settings_button"));
            compare(AppShellState.settings_dialog_open, true);
            mouseClick(find("settings_button"));
            compare(AppShellState.settings_dialog_open, true);
            mouseClick(find("minimize_button"));
            mouseClick(find("maximize_button"));
            mouseClick(find("close_button"));
            compare(calls("WindowChrome", "minimize").length, 1);
            compare(calls("WindowChrome", "toggle_maximized").length, 1);
            compare(calls("WindowChrome", "close").length, 1);
            compare(find("maximize_button").glyph, "□");
            WindowChrome.maximized = true;
            compare(find("maximize_button").glyph, "❐");
        }

        function test_hover_faces() {
            const exp = find("export_button");
            mouseMove(exp, 5, 5);
            tryVerify(() => Qt.colorEqual(exp.children[0].color, ThemeState.palette.accent_bright));
            mouseMove(root, 800, 600);
            tryVerify(() => Qt.colorEqual(exp.children[0].color, ThemeState.palette.accent));
            const close = find("close_button");
            mouseMove(close, 5, 5);
            tryVerify(() => Qt.colorEqual(close.color, "#e81123"));
            mouseMove(find("minimize_button"), 5, 5);
            tryVerify(() => Qt.colorEqual(find("minimize_button").color, "#14ffffff"));
        }

        function test_drag_area() {
            const area = find("drag_area");
            const before = AppShellState.focus_request;
            // A click on the bar's empty middle, left of the name field.
            mouseClick(area, 500, 20);
            compare(AppShellState.focus_request, before + 1);
            compare(calls("WindowChrome", "start_window_drag").length, 0);
            compare(calls("WindowChrome", "toggle_maximized").length, 0);

            // Exactly 2 px on each axis starts nothing (tested per axis, not by distance).
            mousePress(area, 500, 20);
            mouseMove(area, 502, 22);
            compare(calls("WindowChrome", "start_window_drag").length, 0);
            mouseMove(area, 502.5, 20);
            verify(calls("WindowChrome", "start_window_drag").length >= 1);
            mouseRelease(area, 502.5, 20);

            TestHarness.worker.clear();
            const count = AppShellState.focus_request;
            mouseDoubleClickSequence(area, 500, 20);
            compare(calls("WindowChrome", "toggle_maximized").length, 1);
            compare(AppShellState.focus_request, count + 2);
            // A secondary-button press counts too.
            mousePress(area, 500, 20, Qt.RightButton);
            mouseRelease(area, 500, 20, Qt.RightButton);
            compare(AppShellState.focus_request, count + 3);
        }

        function test_file_menu() {
            const button = find("file_button");
            const menu = host.item.file_menu;
            mouseClick(button);
            tryCompare(menu, "opened", true);
            compare(menu.parent, button);
            compare(menu.x, 0);
            compare(menu.y, 26);
            const texts = [];
            for (let i = 0; i < menu.count; ++i)
                texts.push(menu.itemAt(i).text === undefined ? "-" : menu.itemAt(i).text);
            compare(texts, ["New Project", "Open file…", "-", "Save", "-", "Canvas Settings…"]);
            // Clicking File again leaves one menu open, at the same place.
            mouseClick(button);
            mouseClick(button);
            tryCompare(menu, "opened", true);
            compare(menu.y, 26);

            mouseClick(menu.itemAt(3));
            tryCompare(menu, "opened", false);
            const saves = calls("ProjectState", "save_project");
            compare(saves.length, 1);
            compare(saves[0].args, [false]);

            for (const [index, callback] of [[0, "new_project"], [1, "import_project_file"]]) {
                mouseClick(button);
                tryCompare(menu, "opened", true);
                mouseClick(menu.itemAt(index));
                compare(calls("ProjectState", callback).length, 1, callback);
            }
            for (let i = 0; i < 2; ++i) {
                mouseClick(button);
                tryCompare(menu, "opened", true);
                mouseClick(menu.itemAt(5));
                compare(AppShellState.canvas_dialog_open, true);
            }
        }

        function test_view_menu_titles_follow_the_flags() {
            const button = find("view_button");
            const menu = host.item.view_menu;
            function titles() {
                const t = [];
                for (let i = 0; i < menu.count; ++i)
                    t.push(menu.itemAt(i).text === undefined ? "-" : menu.itemAt(i).text);
                return t;
            }
            mouseClick(button);
            tryCompare(menu, "opened", true);
            compare(titles(), ["Hide Library", "Hide Inspector", "Hide Assistant", "Hide Timeline", "-", "Maximize Preview"]);
            // Another control hides the assistant while the menu is open: its title follows.
            AppShellState.assistant_visible = false;
            compare(menu.itemAt(2).text, "Show Assistant");
            mouseClick(menu.itemAt(1));
            compare(AppShellState.inspector_visible, false);
            mouseClick(button);
            tryCompare(menu, "opened", true);
            compare(menu.itemAt(1).text, "Show Inspector");
            mouseClick(menu.itemAt(1));
            compare(AppShellState.inspector_visible, true);
            for (const [index, flag] of [[0, "library_visible"], [3, "timeline_visible"], [5, "preview_maximized"]]) {
                const before = AppShellState[flag];
                mouseClick(button);
                tryCompare(menu, "opened", true);
                mouseClick(menu.itemAt(index));
                compare(AppShellState[flag], !before, flag);
            }
            compare(menu.itemAt(5).text, "Exit Maximized Preview");
        }

        function test_name_field_commits_on_enter() {
            EditorFixture.set_project_name("Trip");
            const input = field_input();
            const before = AppShellState.focus_request;
            mouseClick(find("project_name_field"), 3, 14);  // the side margin starts editing too
            verify(input.activeFocus);
            input.text = "  Rome\u202E trip\n ";
            keyClick(Qt.Key_Return);
            const renames = calls("ProjectState", "rename_project");
            compare(renames.length, 1);
            compare(renames[0].args, ["Rome trip"]);
            // The field shows the project's name until the worker publishes the new one.
            compare(input.text, "Trip");
            compare(AppShellState.focus_request, before + 1);
            elsewhere.forceActiveFocus();
            compare(calls("ProjectState", "rename_project").length, 1);
            EditorFixture.set_project_name("Rome trip");
            compare(input.text, "Rome trip");
        }

        function test_name_field_never_commits_an_empty_name() {
            EditorFixture.set_project_name("Trip");
            const input = field_input();
            input.forceActiveFocus();
            input.text = " \u2066\t ";
            keyClick(Qt.Key_Return);
            compare(calls("ProjectState", "rename_project").length, 0);
            compare(input.text, "Trip");
            input.forceActiveFocus();
            input.text = "   ";
            elsewhere.forceActiveFocus();
            compare(calls("ProjectState", "rename_project").length, 0);
            compare(input.text, "Trip");
        }

        function test_name_field_escape_abandons() {
            EditorFixture.set_project_name("Trip");
            const input = field_input();
            const before = AppShellState.focus_request;
            input.forceActiveFocus();
            input.text = "Other";
            keyClick(Qt.Key_Escape);
            compare(input.text, "Trip");
            compare(AppShellState.focus_request, before + 1);
            elsewhere.forceActiveFocus();
            compare(calls("ProjectState", "rename_project").length, 0);
        }

        function test_name_field_commits_on_focus_loss() {
            EditorFixture.set_project_name("Trip");
            const input = field_input();
            // Leaving without a change commits nothing.
            input.forceActiveFocus();
            elsewhere.forceActiveFocus();
            compare(calls("ProjectState", "rename_project").length, 0);
            input.forceActiveFocus();
            input.text = "Holiday";
            // A name published while the field has the focus does not disturb the typing.
            EditorFixture.set_project_name("Published");
            compare(input.text, "Holiday");
            elsewhere.forceActiveFocus();
            const renames = calls("ProjectState", "rename_project");
            compare(renames.length, 1);
            compare(renames[0].args, ["Holiday"]);
            compare(input.text, "Published");
        }

        function test_name_field_frame_colours() {
            const field = find("project_name_field");
            const frame = field.children[0];
            tryVerify(() => Qt.colorEqual(frame.color, "#1a1a1a"));
            mouseMove(field, 100, 14);
            tryVerify(() => Qt.colorEqual(frame.color, "#1e1e1e"));
            field_input().forceActiveFocus();
            tryVerify(() => Qt.colorEqual(frame.color, "#202020") && Qt.colorEqual(frame.border.color, ThemeState.palette.accent), 1000);
            elsewhere.forceActiveFocus();
            tryVerify(() => Qt.colorEqual(frame.color, "#1e1e1e"), 1000);
        }
    }
}
