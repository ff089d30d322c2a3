// A global's list shown by a Repeater: one delegate per row, a grown list creates only the new
// delegate, an edited row updates its delegate in place, a list in a hidden Loader creates none.
import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 300
    height: 300

    property int created: 0

    Column {
        id: column

        Repeater {
            id: repeater
            model: ProjectState.projects

            ThemedText {
                required property string name
                required property int index
                text: index + " " + name
                Component.onCompleted: root.created++
            }
        }
    }

    Loader {
        id: hidden
        active: false
        sourceComponent: Repeater {
            model: ProjectState.projects
            Item { Component.onCompleted: root.created += 1000 }
        }
    }

    TestCase {
        name: "RepeatedRows"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            root.created = 0;
        }

        function test_rows_make_delegates_once() {
            compare(repeater.count, 0);
            ProjectState.projects.replace_rows([{ name: "A" }, { name: "B" }]);
            compare(repeater.count, 2);
            compare(root.created, 2);
            ProjectState.projects.append_row({ name: "C" });
            compare(root.created, 3);
            const second = repeater.itemAt(1);
            ProjectState.projects.set_row(1, { name: "B2" });
            compare(repeater.itemAt(1), second);
            compare(second.text, "1 B2");
            compare(root.created, 3);
            ProjectState.projects.remove(0);
            compare(repeater.itemAt(0).text, "0 B2");
        }
    }
}
