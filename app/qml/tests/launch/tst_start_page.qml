import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 1700
    height: 800

    Component {
        id: page_component
        StartPage { width: 1028; height: 760 }
    }

    property var page: null

    TestCase {
        name: "StartPage"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            root.page = createTemporaryObject(page_component, root);
            verify(root.page);
        }

        function item(name) {
            const found = findChild(root.page, name);
            verify(found, name);
            return found;
        }

        function x_of(name) { return item(name).mapToItem(root.page, 0, 0).x; }
        function y_of(name) { return item(name).mapToItem(root.page, 0, 0).y; }

        function rows(n) {
            const list = [];
            for (let i = 0; i < n; ++i)
                list.push({ name: "Project " + i, draft_id: "a-" + i, modified_label: "just now" });
            return list;
        }

        function test_action_cards_share_the_row_data() {
            return [
                // The primary card takes what is left of the row beside 320 px and the 10 px gap.
                { tag: "1028 wide", width: 1028, new_width: 638, open_x: 30 + 648 },
                // ... but never more than 700 px; the rest of the row stays empty.
                { tag: "1090 wide", width: 1090, new_width: 700, open_x: 740 },
                { tag: "1600 wide", width: 1600, new_width: 700, open_x: 740 },
            ];
        }

        function test_action_cards_share_the_row(data) {
            root.page.width = data.width;
            compare(item("new_project_card").width, data.new_width);
            compare(item("new_project_card").height, 156);
            compare(x_of("new_project_card"), 30);
            compare(item("open_file_card").width, 320);
            compare(x_of("open_file_card"), data.open_x);
        }

        function test_cards_texts_and_clicks() {
            compare(item("new_project_card").title, "New project");
            compare(item("new_project_card").description, "Start with a blank timeline.");
            compare(item("new_project_card").primary, true);
            compare(item("open_file_card").title, "Open file…");
            compare(item("open_file_card").description, "Import a .velmora into your projects.");
            mouseClick(item("new_project_card"));
            mouseClick(item("open_file_card"));
            compare(TestHarness.worker.calls_of("ProjectState", "new_project").length, 1);
            compare(TestHarness.worker.calls_of("ProjectState", "import_project_file").length, 1);
        }

        function test_a_primary_card_brightens_to_the_accent_under_the_pointer() {
            const card = item("new_project_card");
            compare(card.color, ThemeState.palette.surface_popup);
            compare(card.border.color, "#24ffffff");
            mouseMove(card, 100, 100);
            compare(card.color, ThemeState.palette.color_10);
            compare(card.border.color, ThemeState.palette.accent);
            mouseMove(item("open_file_card"), 100, 100);
            compare(item("open_file_card").border.color, "#33ffffff");
        }

        function test_no_projects_shows_the_empty_state_alone() {
            compare(item("projects_label").text, "Your projects");
            tryVerify(() => findChild(root.page, "count_badge") === null);
            tryVerify(() => findChild(root.page, "project_list") === null);
            const empty = item("empty_state");
            // Below the header row, to the page's bottom padding.
            compare(y_of("empty_state") + empty.height, 760 - 24);
            compare(empty.width, 1028 - 60);
        }

        function test_projects_show_the_list_and_their_count() {
            ProjectState.projects.replace_rows(rows(3));
            tryVerify(() => findChild(root.page, "empty_state") === null);
            const badge = item("count_badge");
            compare(findChild(badge, "count_text").text, "3");
            compare(badge.width, findChild(badge, "count_text").implicitWidth + 16);
            // The pill sits 8 px after the label.
            compare(x_of("count_badge"), x_of("projects_label") + item("projects_label").width + 8);
            ProjectState.projects.replace_rows(rows(10));
            const wider = badge.width;
            ProjectState.projects.replace_rows(rows(9));
            verify(badge.width < wider);
            ProjectState.projects.clear();
            tryVerify(() => findChild(root.page, "count_badge") === null);
            verify(item("empty_state"));
        }

        function test_a_failed_listing_says_so_instead_of_no_projects() {
            ProjectState.projects_message = "draft root must not be a symlink: '/x'";
            compare(item("empty_title").text, "Your projects couldn't be listed");
            compare(item("empty_text").text, "draft root must not be a symlink: '/x'");
            ProjectState.projects_message = "";
            compare(item("empty_title").text, "No projects yet");
            compare(item("empty_text").text, "New projects you create are saved automatically and appear here.");
            compare(item("empty_title").color, ThemeState.palette.text_secondary);
            compare(item("empty_text").color, ThemeState.palette.text_muted);
        }

        function test_cards_stack_every_54_px_and_the_list_scrolls() {
            ProjectState.projects.replace_rows(rows(20));
            const list = item("project_list");
            compare(list.content_height, 20 * 52 + 19 * 2);
            verify(list.content_height > list.height);
        }
    }
}
