import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 1280
    height: 800

    Component {
        id: launch_component
        LaunchScreen { width: 1280; height: 800 }
    }

    property var launch: null

    TestCase {
        name: "ConfirmDelete"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            ProjectState.projects.replace_rows([{ name: "Trip", draft_id: "a-1", modified_label: "just now" },
                                                { name: "Beach", draft_id: "b-2", modified_label: "1 day ago" }]);
            root.launch = createTemporaryObject(launch_component, root);
            waitForRendering(root.launch);
        }

        // Hovers the second card and clicks its Delete button (only the hovered card shows one).
        function click_delete_of_second_card() {
            const list = findChild(root.launch, "project_list");
            verify(list);
            const p = list.mapToItem(root, 300, 54 + 26);
            mouseMove(root, p.x, p.y);
            const cards = list.viewport.contentItem.children[0].children;
            let target = null;
            for (let i = 0; i < cards.length; ++i) {
                const button = findChild(cards[i], "delete_button");
                if (button && button.visible)
                    target = button;
            }
            verify(target, "a visible Delete button");
            mouseClick(target);
        }

        function test_delete_asks_first_and_cancel_keeps_the_project() {
            click_delete_of_second_card();
            const dialog = findChild(root.launch, "confirm_delete");
            verify(dialog);
            compare(dialog.project_name, "Beach");
            compare(TestHarness.worker.calls_of("ProjectState", "delete_project").length, 0);
            mouseClick(findChild(dialog, "cancel_button"));
            tryVerify(() => findChild(root.launch, "confirm_delete") === null);
            compare(TestHarness.worker.calls_of("ProjectState", "delete_project").length, 0);
        }

        function test_escape_cancels() {
            click_delete_of_second_card();
            verify(findChild(root.launch, "confirm_delete"));
            keyClick(Qt.Key_Escape);
            tryVerify(() => findChild(root.launch, "confirm_delete") === null);
            compare(TestHarness.worker.calls_of("ProjectState", "delete_project").length, 0);
        }

        function test_confirming_deletes_that_draft_only() {
            click_delete_of_second_card();
            const dialog = findChild(root.launch, "confirm_delete");
            mouseClick(findChild(dialog, "confirm_button"));
            const calls = TestHarness.worker.calls_of("ProjectState", "delete_project");
            compare(calls.length, 1);
            compare(calls[0].args[0], "b-2");
            tryVerify(() => findChild(root.launch, "confirm_delete") === null);
        }

        function test_the_backdrop_swallows_clicks() {
            click_delete_of_second_card();
            mouseClick(root, 600, 200);  // on the "New project" card, under the backdrop
            compare(TestHarness.worker.calls_of("ProjectState", "new_project").length, 0);
            verify(findChild(root.launch, "confirm_delete"));
        }
    }
}
