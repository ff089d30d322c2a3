import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 1280
    height: 800

    Component {
        id: relink_component
        RelinkDialog { width: 1280; height: 800 }
    }
    Component {
        id: remove_component
        RemoveMediaDialog { width: 1280; height: 800 }
    }
    Component {
        id: error_component
        ErrorDialog { width: 1280; height: 800 }
    }

    function media(id, missing) {
        return { media_id: id, name: "clip" + id + ".mp4", path: "/gone/clip" + id + ".mp4", missing: missing };
    }
    // A published projection as the dialog sees it: the snapshot's media and the missing count.
    function publish_media(rows) {
        const timeline = ProjectState.timeline;
        timeline.media = rows;
        ProjectState.timeline = timeline;
        ProjectState.missing_media_count = rows.filter((r) => r.missing).length;
    }

    TestCase {
        name: "RelinkDialog"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
        }

        function visible_rows(dialog) {
            const box = findChild(dialog, "rows_box");
            let rows = [];
            for (let i = 0; i < box.children.length; ++i) {
                const row = box.children[i];
                if (row.missing !== undefined && row.visible) rows.push(row);
            }
            return rows;
        }

        function test_only_missing_files_show_and_each_locates_its_media() {
            publish_media([media("1", true), media("2", false), media("3", true)]);
            AppShellState.relink_dialog_open = true;
            const dialog = createTemporaryObject(relink_component, root);
            waitForRendering(dialog);
            const rows = visible_rows(dialog);
            compare(rows.length, 2);
            compare(findChild(dialog, "rows_box").height, 96);
            const card = findChild(dialog, "card");
            compare(card.width, 520);
            compare(card.y, (800 - card.height) / 2);
            mouseClick(findChild(rows[1], "locate_button"));
            mouseClick(findChild(dialog, "locate_folder_button"));
            compare(TestHarness.worker.calls_of("ProjectState", "relink_media").map((c) => c.args), [["3"]]);
            compare(TestHarness.worker.calls_of("ProjectState", "relink_folder").length, 1);

            // One file relinked: its row collapses and the card shrinks; the last one closes it.
            const before = card.height;
            publish_media([media("1", true), media("2", false), media("3", false)]);
            compare(visible_rows(dialog).length, 1);
            tryCompare(card, "height", before - 48);
            verify(AppShellState.relink_dialog_open);
            publish_media([media("1", false), media("2", false), media("3", false)]);
            verify(!AppShellState.relink_dialog_open);
        }

        function test_later_closes_and_locate_folder_needs_missing_files() {
            publish_media([media("1", false)]);
            AppShellState.relink_dialog_open = true;
            const dialog = createTemporaryObject(relink_component, root);
            const folder = findChild(dialog, "locate_folder_button");
            verify(!folder.enabled);
            compare(folder.opacity, 0.35);
            mouseClick(folder);
            compare(TestHarness.worker.calls_of("ProjectState", "relink_folder").length, 0);
            verify(AppShellState.relink_dialog_open);  // opened with nothing missing: stays until dismissed
            mouseClick(findChild(dialog, "later_button"));
            verify(!AppShellState.relink_dialog_open);
        }
    }

    TestCase {
        name: "RemoveMediaDialog"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            AppShellState.delete_media_id = "42";
            AppShellState.delete_media_name = "clip.mp4";
            AppShellState.confirm_delete_media_open = true;
        }

        function test_the_message_counts_the_clips() {
            const dialog = createTemporaryObject(remove_component, root);
            const message = findChild(dialog, "message_text");
            const rows = [
                { n: 1, text: "“clip.mp4” is used by 1 clip on the timeline. Removing it from the library deletes that clip too. You can undo this." },
                { n: 3, text: "“clip.mp4” is used by 3 clips on the timeline. Removing it from the library deletes those clips too. You can undo this." },
                { n: 0, text: "“clip.mp4” is used by 0 clips on the timeline. Removing it from the library deletes those clips too. You can undo this." },
            ];
            for (const r of rows) {
                AppShellState.delete_media_clip_count = r.n;
                compare(message.text, r.text);
            }
        }

        function test_delete_sends_the_removal_with_its_clips_and_closes() {
            const dialog = createTemporaryObject(remove_component, root);
            mouseClick(findChild(dialog, "delete_button"));
            compare(TestHarness.worker.calls_of("ProjectState", "delete_media").map((c) => c.args), [["42", true]]);
            verify(!AppShellState.confirm_delete_media_open);
        }

        function test_cancel_and_the_scrim_close_without_removing() {
            let dialog = createTemporaryObject(remove_component, root);
            mouseClick(findChild(dialog, "card"), 10, 10);  // the card's empty part: nothing
            verify(AppShellState.confirm_delete_media_open);
            mouseClick(findChild(dialog, "cancel_button"));
            verify(!AppShellState.confirm_delete_media_open);
            AppShellState.confirm_delete_media_open = true;
            mouseClick(dialog, 5, 5);
            verify(!AppShellState.confirm_delete_media_open);
            compare(TestHarness.worker.calls_of("ProjectState", "delete_media").length, 0);
        }
    }

    TestCase {
        name: "ErrorDialog"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
        }

        function test_shows_the_message_and_ok_clears_it() {
            ProjectState.project_message = "Couldn't relink to /a.mp4: unreadable";
            const dialog = createTemporaryObject(error_component, root);
            compare(findChild(dialog, "message_text").text, "Couldn't relink to /a.mp4: unreadable");
            ProjectState.project_message = "Couldn't remove the media: gone";  // replaced in place
            compare(findChild(dialog, "message_text").text, "Couldn't remove the media: gone");
            mouseClick(dialog, 5, 5);
            compare(ProjectState.project_message, "Couldn't remove the media: gone");
            mouseClick(findChild(dialog, "ok_button"));
            compare(ProjectState.project_message, "");
        }

        function test_escape_and_return_close_other_keys_stay() {
            for (const key of [Qt.Key_Escape, Qt.Key_Return]) {
                ProjectState.project_message = "failed";
                const dialog = createTemporaryObject(error_component, root);
                dialog.forceActiveFocus();
                keyClick(Qt.Key_Space);
                keyClick(Qt.Key_Delete);
                compare(ProjectState.project_message, "failed");
                keyClick(key);
                compare(ProjectState.project_message, "");
            }
        }
    }
}
