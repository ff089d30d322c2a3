// The library panel and the timeline with the real preview and thumbnail workers: media imported
// through the (fake) file dialog come back as tiles with thumbnails, a tile dragged onto the
// timeline becomes a clip where it was dropped, files dropped from the file manager are imported
// in one batch (unsupported ones skipped, a FIFO refused), a missing file's badge goes once it is
// relinked, and removing media asks first only when clips use it.
import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 1200
    height: 900

    Item {
        id: page
        anchors.fill: parent

        LibraryPanel {
            id: panel
            width: 460
            height: 480
        }
        TimelineBody {
            id: timeline
            y: 480
            width: 1200
            height: 420
        }
    }

    TestCase {
        id: test_case
        name: "LibraryWithTheWorkers"
        when: windowShown


        property var media: ({})

        function tile_of(id) {
            for (let i = 0; i < ProjectState.media_items.count; ++i) {
                if (ProjectState.media_items.get(i).id === id)
                    return findChild(panel, "media_tile_" + i);
            }
            return null;
        }
        function row_of(path) {
            for (let i = 0; i < ProjectState.media_items.count; ++i) {
                const row = ProjectState.media_items.get(i);
                if (row.path === path)
                    return row;
            }
            return null;
        }
        function clips() {
            let out = [];
            const tracks = ProjectState.timeline.tracks;
            for (let t = 0; t < tracks.length; ++t) {
                for (let c = 0; c < tracks[t].clips.length; ++c)
                    out.push(tracks[t].clips[c]);
            }
            return out;
        }
        function click_import() {
            const button = findChild(panel, "import_button");
            verify(button !== null);
            mouseClick(button, button.width / 2, button.height / 2);
        }

        function initTestCase() {
            LibraryTesting.install_file_drop(page);
            TimelineState.magnet_enabled = false;  // the drop lands where it is released, not packed to 0
            media.clip = LibraryTesting.make_media("clip.mp4");
            media.tone = LibraryTesting.make_media("tone.wav");
            media.still = LibraryTesting.make_media("still.png");
            media.second = LibraryTesting.make_media("second.mp4");
            verify(media.clip !== "" && media.tone !== "" && media.still !== "" && media.second !== "", "ffmpeg made the media");
            tryVerify(() => ProjectState.projection_revision > 0, 20000, "the worker published its project");
        }

        function test_1_import_two_files_through_the_dialog() {
            LibraryTesting.set_picker_answer([media.clip, media.tone]);
            click_import();
            compare(LibraryTesting.picker_requests(), 1);
            compare(LibraryTesting.last_picker_filters()[0],
                    "Media (*.mp4 *.mov *.mkv *.webm *.m4v *.mp3 *.wav *.m4a *.aac *.flac *.ogg *.png *.jpg *.jpeg *.webp)");
            tryCompare(ProjectState.media_items, "count", 2, 30000);
            tryVerify(() => row_of(media.clip) !== null && row_of(media.clip).has_thumbnail
                            && row_of(media.tone) !== null && row_of(media.tone).has_thumbnail, 60000, "both thumbnails arrived");
            const clip_row = row_of(media.clip);
            const tone_row = row_of(media.tone);
            compare(clip_row.name, "clip.mp4");
            verify(clip_row.duration_text !== "");
            verify(tone_row.audio_only);
            compare(ProjectState.audio_items.count, 1);
            // Each tile shows its picture.
            for (const row of [clip_row, tone_row]) {
                const tile = tile_of(row.id);
                verify(tile !== null);
                tryVerify(() => findChild(tile, "thumbnail").item !== null, 5000);
            }
        }

        function test_2_a_refused_fifo_imports_nothing_and_says_why() {
            const fifo = LibraryTesting.make_fifo("pipe.mp4");
            verify(fifo !== "");
            const before = ProjectState.media_items.count;
            LibraryTesting.set_picker_answer([fifo]);
            click_import();
            tryVerify(() => ProjectState.project_message !== "", 5000);
            verify(ProjectState.project_message.indexOf("it is not a regular file") >= 0, ProjectState.project_message);
            wait(200);
            compare(ProjectState.media_items.count, before);
            ProjectState.project_message = "";
        }

        function test_3_a_tile_dragged_onto_the_timeline_becomes_a_clip_where_it_lands() {
            const row = row_of(media.clip);
            const tile = tile_of(row.id);
            const before = clips().length;
            mousePress(tile, 50, 50);
            verify(AppShellState.library_drag_active);
            compare(AppShellState.library_drag_media_id, row.id);
            // Onto the lanes: 300 px right of their origin at zoom 3 is tick 100.
            const lanes = timeline.lanes_origin;
            const x = lanes.x + 300;
            const y = lanes.y + timeline.row_pitch * 1.5;
            mouseMove(page, 300, 300);
            mouseMove(page, x, y);
            verify(AppShellState.library_drag_over_timeline);
            mouseRelease(page, x, y);
            verify(!AppShellState.library_drag_active);
            tryCompare(test_case, "clip_count", before + 1, 20000);
            const placed = clips().filter((c) => c.media_id === row.id);
            compare(placed.length, 1);
            compare(placed[0].start_tick, TimelineGeometry.pointer_tick(300, TimelineViewport.scroll_x, TimelineState.zoom));
            compare(placed[0].start_tick, 100);
            tryCompare(row_of(media.clip), "clip_count", 1, 5000);
        }
        readonly property int clip_count: {
            ProjectState.timeline;
            return clips().length;
        }

        function test_4_dropped_files_import_in_one_batch_skipping_unknown_kinds() {
            const before = ProjectState.media_items.count;
            const notes = LibraryTesting.scratch_path("notes.txt");
            // Hovering: only the two media count, and the overlay's state is up.
            LibraryTesting.drag_files_in(page, [media.still, media.second, notes], 200, 200);
            verify(AppShellState.file_drag_active);
            compare(AppShellState.file_drag_count, 2);
            verify(!AppShellState.file_drag_audio_only);
            LibraryTesting.drop_files(page, [media.still, media.second, notes], 200, 200);
            verify(!AppShellState.file_drag_active);
            compare(AppShellState.file_drag_x, -1);
            tryCompare(ProjectState.media_items, "count", before + 2, 30000);
            verify(row_of(media.still) !== null && row_of(media.still).is_image);
            verify(row_of(media.second) !== null);
            verify(row_of(notes) === null);
        }

        function test_5_a_relinked_missing_file_loses_its_badge() {
            const row = row_of(media.tone);
            const moved = LibraryTesting.scratch_path("moved_tone.wav");
            verify(LibraryTesting.move_file(media.tone, moved));
            // Any new projection finds the file gone.
            ProjectState.rename_project("Trip");
            tryVerify(() => row_of(media.tone) !== null && row_of(media.tone).missing, 20000, "the tone is missing");
            const tile = tile_of(row.id);
            const badge = findChild(tile, "missing_badge");
            tryVerify(() => badge.item !== null, 5000);
            LibraryTesting.set_picker_answer([moved]);
            mouseClick(badge.item, 5, 5);
            tryVerify(() => {
                for (let i = 0; i < ProjectState.media_items.count; ++i) {
                    const r = ProjectState.media_items.get(i);
                    if (r.id === row.id)
                        return !r.missing && r.path === moved;
                }
                return false;
            }, 20000, "relinked");
            tryVerify(() => findChild(tile_of(row.id), "missing_badge").item === null, 5000);
            media.tone = moved;
        }

        function test_6_removing_used_media_asks_and_unused_media_goes_as_one_undoable_edit() {
            // Used by the dropped clip: the confirmation is asked for, nothing is removed.
            const used = row_of(media.clip);
            const count = ProjectState.media_items.count;
            mouseClick(tile_of(used.id), 30, 12, Qt.RightButton);
            let entry = find_entry(tile_of(used.id));
            verify(entry !== null, "the menu opened");
            mouseClick(entry, 10, 10);
            verify(AppShellState.confirm_delete_media_open);
            compare(AppShellState.delete_media_id, used.id);
            compare(AppShellState.delete_media_clip_count, 1);
            wait(200);
            compare(ProjectState.media_items.count, count);
            AppShellState.confirm_delete_media_open = false;

            // Unused: removed at once, and one undo brings it back.
            const unused = row_of(media.second);
            mouseClick(tile_of(unused.id), 30, 12, Qt.RightButton);
            entry = find_entry(tile_of(unused.id));
            verify(entry !== null);
            mouseClick(entry, 10, 10);
            tryCompare(ProjectState.media_items, "count", count - 1, 20000);
            verify(row_of(media.second) === null);
            ProjectState.undo();
            tryCompare(ProjectState.media_items, "count", count, 20000);
            verify(row_of(media.second) !== null);
        }

        // The open context menu's entry (menus are popups over the window).
        function find_entry(tile) {
            let found = null;
            tryVerify(() => {
                found = tile.open_menu ? findChild(tile.open_menu.contentItem, "remove_entry") : null;
                return found !== null && found.visible;
            }, 3000);
            return found;
        }
    }
}
