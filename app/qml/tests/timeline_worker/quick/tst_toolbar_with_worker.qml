import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 1200
    height: 400

    Component {
        id: page_component

        WorkerPage {}
    }

    property var page: null
    readonly property var toolbar: page ? page.toolbar : null

    function sent(global, callback) {
        return TestHarness.worker.calls_of(global, callback).map(c => c.args);
    }

    TestCase {
        id: test

        name: "ToolbarWithTheWorker"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            root.page = createTemporaryObject(page_component, root, { test: test });
            root.page.new_project();
            mouseMove(root, 5, 5);
            TestHarness.worker.clear();
        }

        // Media on the main track: { media, video } once the clip is shown.
        function media_clip(start) {
            const media = WorkerFixture.import_media_with_sound();
            verify(media !== "", "ffmpeg made and the worker imported a clip with sound");
            const before = page.clips().length;
            WorkerFixture.drop_media(media, "", start);
            page.wait_clips(before + 1);
            return { media: media, video: page.clips()[before].clip.id };
        }

        function test_undo_redo_split_and_delete_on_the_project() {
            // A new project: nothing to undo or redo, no selection.
            compare(toolbar.undo_button.opacity, 0.35);
            compare(toolbar.redo_button.opacity, 0.35);
            for (const b of [toolbar.split_button, toolbar.delete_button, toolbar.extract_button, toolbar.unlink_button])
                compare(b.opacity, 0.35, b.caption);
            mouseClick(toolbar.undo_button);
            compare(sent("ProjectState", "undo"), []);  // a dimmed button is deaf

            WorkerFixture.drop_solid("", 0, 90);
            page.wait_clips(1);
            tryCompare(toolbar.undo_button, "opacity", 1);
            const solid = page.clips()[0].clip.id;
            page.select(solid);
            compare(TimelineState.selected_clip_id, solid);
            compare(toolbar.delete_button.opacity, 1);
            // Split only with the playhead strictly inside the clip.
            for (const tick of [0, 90, 200]) {
                TimelineState.playhead = tick;
                verify(!toolbar.split_enabled, "playhead " + tick);
            }
            TimelineState.playhead = 45;
            verify(toolbar.split_enabled);
            compare(toolbar.split_button.opacity, 1);
            mouseClick(toolbar.split_button);
            page.wait_clips(2);
            compare(page.clip(solid).clip.duration_ticks, 45);
            const right = page.clips().filter(c => c.clip.id !== solid)[0].clip;
            compare(right.start_tick, 45);
            compare(right.duration_ticks, 45);

            // Undo joins the halves again, Redo splits them once more.
            mouseClick(toolbar.undo_button);
            page.wait_clips(1);
            compare(page.clip(solid).clip.duration_ticks, 90);
            tryCompare(toolbar.redo_button, "opacity", 1);
            mouseClick(toolbar.redo_button);
            page.wait_clips(2);
            tryCompare(toolbar.redo_button, "opacity", 0.35);

            // Delete removes the selection and clears it.
            page.select(right.id);
            mouseClick(toolbar.delete_button);
            compare(TimelineState.selected_clip_id, "");
            compare(toolbar.delete_button.opacity, 0.35);
            page.wait_clips(1);
            compare(page.clip(right.id), null);
            verify(page.clip(solid) !== null);
        }

        function test_extract_takes_the_sound_out_and_unlink_parts_it() {
            const m = media_clip(0);
            const video = page.clip(m.video);
            compare(video.track.kind, 0);
            verify(video.track.main);
            verify(video.clip.audio_extractable);
            verify(!toolbar.extract_enabled);  // nothing selected
            page.select(m.video);
            verify(toolbar.extract_enabled);
            verify(!toolbar.unlink_enabled);  // not linked yet
            mouseClick(toolbar.extract_button);
            page.wait_clips(2);
            const audio_track = page.track_of_kind(1);
            verify(audio_track !== null);
            const sound = audio_track.clips[0];
            const linked = page.clip(m.video).clip;
            verify(linked.link_id !== "");
            compare(sound.link_id, linked.link_id);
            compare(sound.start_tick, linked.start_tick);
            // Its sound is out: Extract is off for the video, and for a clip on the audio track.
            tryVerify(() => !toolbar.extract_enabled);
            compare(toolbar.extract_button.opacity, 0.35);
            page.select(sound.id);
            verify(!toolbar.extract_enabled);

            // With Link on a click takes both; Unlink parts them in the project.
            page.select(m.video);
            compare(TimelineState.selected_ids.length, 2);
            verify(toolbar.unlink_enabled);
            mouseClick(toolbar.unlink_button);
            // Parted: the two no longer share a link group.
            tryVerify(() => page.clip(m.video).clip.link_id !== page.clip(sound.id).clip.link_id, 10000);
            tryVerify(() => !toolbar.unlink_enabled);
            // A click now takes the video alone.
            TimelineActions.clear_selection();
            page.select(m.video);
            compare(TimelineState.selected_ids, [m.video]);
        }

        function test_magnet_decides_whether_the_main_track_closes_a_gap() {
            const a = media_clip(0);
            const main = page.clip(a.video).track.id;
            const length = page.clip(a.video).clip.duration_ticks;
            WorkerFixture.drop_media(a.media, main, length);
            page.wait_clips(2);
            const b = page.clips().filter(c => c.clip.id !== a.video)[0].clip.id;
            compare(page.clip(b).clip.start_tick, length);
            // Magnet on (the default): deleting the first clip pulls the second to the start.
            verify(TimelineState.magnet_enabled);
            page.select(a.video);
            mouseClick(toolbar.delete_button);
            page.wait_clips(1);
            compare(page.clip(b).clip.start_tick, 0);
            mouseClick(toolbar.undo_button);
            page.wait_clips(2);
            compare(page.clip(b).clip.start_tick, length);
            // Magnet off: the second clip keeps its place.
            mouseClick(toolbar.magnet_button);
            verify(!TimelineState.magnet_enabled);
            compare(toolbar.magnet_button.surface.border.width, 0);
            compare(sent("ProjectState", "toggle_main_track_magnet"), [[false]]);
            page.select(a.video);
            mouseClick(toolbar.delete_button);
            page.wait_clips(1);
            compare(page.clip(b).clip.start_tick, length);
        }

        function test_link_decides_whether_a_trim_takes_the_partner_along() {
            const m = media_clip(0);
            page.select(m.video);
            mouseClick(toolbar.extract_button);
            page.wait_clips(2);
            const sound = page.track_of_kind(1).clips[0].id;
            const length = page.clip(m.video).clip.duration_ticks;
            // Link off: a click takes the clip alone, and a trim leaves the partner as it was.
            mouseClick(toolbar.link_button);
            verify(!TimelineState.linkage_enabled);
            compare(sent("ProjectState", "toggle_linkage"), [[false]]);
            page.select(m.video);
            compare(TimelineState.selected_ids, [m.video]);
            ProjectState.trim_clip(m.video, 0, length - 30);
            tryVerify(() => page.clip(m.video).clip.duration_ticks === length - 30, 10000);
            compare(page.clip(sound).clip.duration_ticks, length);
            // Link on again: the trim takes the partner along, its end moving as far.
            mouseClick(toolbar.link_button);
            compare(sent("ProjectState", "toggle_linkage"), [[false], [true]]);
            ProjectState.trim_clip(m.video, 0, length - 60);
            tryVerify(() => page.clip(m.video).clip.duration_ticks === length - 60, 10000);
            compare(page.clip(sound).clip.duration_ticks, length - 30);  // 30 ticks shorter, as the video's second trim
        }

        function test_view_buttons_leave_the_project_alone() {
            WorkerFixture.drop_solid("", 0, 300);
            page.wait_clips(1);
            const applied = WorkerFixture.projections;
            mouseClick(toolbar.loop_button);
            mouseClick(toolbar.snap_button);
            mouseClick(toolbar.preview_button);
            mouseClick(toolbar.track_height_button);
            mouseClick(toolbar.fit_button);
            mouseClick(toolbar.zoom_in_button);
            verify(TimelineState.loop_enabled && !TimelineState.snap_enabled && !TimelineState.hover_preview_enabled);
            compare(TimelineState.track_height_index, 2);
            wait(200);
            compare(WorkerFixture.projections, applied);
            compare(TestHarness.worker.count, 0);
        }

        function test_marker_added_renamed_recoloured_moved_and_removed() {
            WorkerFixture.drop_solid("", 0, 300);
            page.wait_clips(1);
            TimelineState.playhead = 30;
            mouseClick(toolbar.marker_button);
            tryVerify(() => ProjectState.timeline.markers.length === 1, 10000);
            let marker = ProjectState.timeline.markers[0];
            compare(marker.tick, 30);
            compare(marker.name, "");
            const id = marker.id;

            // Renamed and recoloured through the popup.
            const row = page.marker_row(id);
            mouseDoubleClickSequence(row.hit_area, 8, 15);
            const popup = page.body.ruler.marker_popup;
            tryVerify(() => popup.opened && popup.name_field.has_focus);
            for (const key of [Qt.Key_I, Qt.Key_N, Qt.Key_T, Qt.Key_R, Qt.Key_O])
                keyClick(key);
            mouseClick(popup.swatches.children[4], 9, 9);  // red
            mouseClick(popup.apply_area, 100, 14);
            tryVerify(() => ProjectState.timeline.markers[0].name === "intro", 10000);
            marker = ProjectState.timeline.markers[0];
            compare(marker.color_name, "red");
            compare(marker.tick, 30);
            // The tab is drawn in the marker's colour, the name beside it.
            tryVerify(() => Qt.colorEqual(page.marker_row(id).marker_color, marker.color));

            // Moved by a drag of 60 px (20 ticks at zoom 3); without snapping the drop tick is the pointer's.
            TimelineState.snap_enabled = false;
            const moved = page.marker_row(id);
            mousePress(moved.hit_area, 8, 15);
            mouseMove(moved.hit_area, 8 + 60, 15, -1, Qt.LeftButton);
            mouseRelease(moved.hit_area, 8 + 60, 15);
            tryVerify(() => ProjectState.timeline.markers[0].tick === 50, 10000);

            // Removed by a right press, and back with Undo as one step.
            mousePress(page.marker_row(id).hit_area, 8, 15, Qt.RightButton);
            mouseRelease(page.marker_row(id).hit_area, 8, 15, Qt.RightButton);
            tryVerify(() => ProjectState.timeline.markers.length === 0, 10000);
            mouseClick(toolbar.undo_button);
            tryVerify(() => ProjectState.timeline.markers.length === 1, 10000);
            compare(ProjectState.timeline.markers[0].name, "intro");
            compare(ProjectState.timeline.markers[0].tick, 50);
        }
    }
}
