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

    TestCase {
        id: test

        name: "DragTrimDropWithTheWorker"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            root.page = createTemporaryObject(page_component, root, { test: test });
            root.page.new_project();
            mouseMove(root, 5, 5);
            TestHarness.worker.clear();
        }

        function overlay(name) {
            const loader = page.find_named(page.body.drag_layer, name);
            return loader && loader.active ? loader.item : null;
        }

        // An item's rectangle in the lane content, rounded to 1/100 px.
        function rect_of(item) {
            const p = item.mapToItem(page.body.lane_content, 0, 0);
            const r = v => Math.round(v * 100) / 100;
            return { x: r(p.x), y: r(p.y), width: r(item.width), height: r(item.height) };
        }

        function undo() {
            const before = WorkerFixture.projections;
            ProjectState.undo();
            tryVerify(() => WorkerFixture.projections > before, 10000, "the undo published");
        }

        // Presses the clip's block at (20, 20), moves the pointer by (dx, dy) in steps and returns
        // the landing ghost's rectangle (null when the named overlay is not shown) before the release.
        function drag_clip(clip_id, dx, dy, ghost_name) {
            const block = page.block(clip_id);
            verify(block !== null, "block of " + clip_id);
            mousePress(block, 20, 20);
            for (let i = 1; i <= 4; ++i)
                mouseMove(block, 20 + dx * i / 4, 20 + dy * i / 4);
            const ghost = overlay(ghost_name);
            const shown = ghost ? rect_of(ghost) : null;
            const floating = overlay("dragged_clip_ghost");
            verify(floating !== null, "the dragged clip follows the pointer");
            compare(Math.round(floating.color.a * 255), 217);
            fuzzyCompare(floating.x, block.block_x + dx, 1);
            if (ghost_name === "clip_move_ghost" && ghost)
                compare(Math.round(ghost.color.a * 255), 76);
            mouseRelease(block, 20 + dx, 20 + dy);
            compare(TimelineViewport.move_clip_id, "", "the gesture ends with the release");
            return shown;
        }

        // Two solids on one colour track, at 0..60 and 100..140.
        function two_solids() {
            WorkerFixture.drop_solid("", 0, 60);
            page.wait_clips(1);
            const track = page.clips()[0].track.id;
            WorkerFixture.drop_solid(track, 100, 40);
            page.wait_clips(2);
            const ids = page.track(track).clips.map(c => c.id);
            return { track: track, first: ids[0], second: ids[1] };
        }

        function test_a_move_within_a_track_lands_where_its_ghost_was_and_undoes() {
            const s = two_solids();
            const zoom = TimelineState.zoom;
            // 10 ticks left of its place, too far from the first clip's end to snap.
            const shown = drag_clip(s.second, -30 * zoom, 0, "clip_move_ghost");
            verify(shown !== null);
            tryVerify(() => page.clip(s.second).clip.start_tick === 70, 10000, "moved to 70");
            compare(page.clip(s.second).track.id, s.track);
            compare(rect_of(page.block(s.second)), shown);
            undo();
            tryVerify(() => page.clip(s.second).clip.start_tick === 100, 10000);
        }

        function test_a_move_snaps_to_a_neighbour_and_shows_its_guide() {
            const s = two_solids();
            const zoom = TimelineState.zoom;
            // 41 ticks left: 59, within the 10 px reach of the first clip's end at 60... but that
            // place overlaps, so the clip is placed at 60, the snapped free start.
            const block = page.block(s.second);
            mousePress(block, 20, 20);
            mouseMove(block, 20 - 38 * zoom, 20);
            mouseMove(block, 20 - 39 * zoom, 20);
            verify(overlay("clip_move_snap_line") !== null, "the snap guide shows");
            compare(overlay("clip_move_snap_line").x, 60 * zoom);
            const shown = rect_of(overlay("clip_move_ghost"));
            mouseRelease(block, 20 - 39 * zoom, 20);
            tryVerify(() => page.clip(s.second).clip.start_tick === 60, 10000);
            compare(rect_of(page.block(s.second)), shown);
            undo();
            tryVerify(() => page.clip(s.second).clip.start_tick === 100, 10000);

            // With snapping off the same drag lands where the pointer put it.
            TimelineState.snap_enabled = false;
            compare(page.body.drag_layer.snap_threshold, 0);
            const free = drag_clip(s.second, -39 * zoom, 0, "clip_move_snap_line");
            compare(free, null, "no snap guide");
            tryVerify(() => page.clip(s.second).clip.start_tick === 61, 10000);
        }

        // Rows change when the clip's centre crosses into the next band: with 60 px lanes and
        // 8 px gaps, 37 px down keeps the row and 38 px takes the next.
        function test_the_target_row_follows_the_clip_centre() {
            const s = two_solids();
            WorkerFixture.drop_solid("", 0, 30);
            page.wait_clips(3);
            compare(page.body.row_pitch, 68);
            const row = page.clip(s.second).row;
            const block = page.block(s.second);
            mousePress(block, 20, 20);
            mouseMove(block, 20, 20 + 37);
            compare(page.body.drag_layer.move_target_row, row);
            verify(page.body.drag_layer.move_placement.unchanged);
            mouseMove(block, 20, 20 + 38);
            compare(page.body.drag_layer.move_target_row, row + 1);
            mouseMove(block, 20, 20 - 30);
            compare(page.body.drag_layer.move_target_row, row);
            mouseMove(block, 20, 20 - 31);
            compare(page.body.drag_layer.move_target_row, row - 1);
            mouseMove(block, 20, 20);
            const before = WorkerFixture.projections;
            mouseRelease(block, 20, 20);
            compare(TestHarness.worker.calls_of("ProjectState", "move_clip").length, 0);
            compare(WorkerFixture.projections, before);
        }

        function test_a_move_to_its_own_place_or_a_cancelled_move_changes_nothing() {
            const s = two_solids();
            const before = WorkerFixture.projections;
            drag_clip(s.second, 0.4, 0, "clip_move_ghost");
            const block = page.block(s.second);
            mousePress(block, 20, 20);
            mouseMove(block, 80, 20);
            block.body_area.canceled();
            compare(TimelineViewport.move_clip_id, "");
            wait(200);
            compare(WorkerFixture.projections, before, "nothing was sent");
            compare(TestHarness.worker.calls_of("ProjectState", "move_clip").length, 0);
            compare(page.clip(s.second).clip.start_tick, 100);
        }

        function test_a_move_across_tracks_and_onto_a_new_track() {
            const s = two_solids();
            WorkerFixture.drop_solid("", 0, 30);
            page.wait_clips(3);
            const other = page.tracks().filter(t => t.id !== s.track && t.kind === 3)[0].id;
            const from_row = page.clip(s.second).row;
            const to_row = page.tracks().findIndex(t => t.id === other);
            const pitch = page.body.row_pitch;
            // Onto the other colour track at the same start.
            let shown = drag_clip(s.second, 0, (to_row - from_row) * pitch, "clip_move_ghost");
            verify(shown !== null);
            tryVerify(() => page.clip(s.second).track.id === other, 10000, "moved across");
            compare(page.clip(s.second).clip.start_tick, 100);
            compare(rect_of(page.block(s.second)), shown);
            undo();
            tryVerify(() => page.clip(s.second).track.id === s.track, 10000);

            // Above the first track no track takes it: the new-track ghost, then a new track.
            const count = page.tracks().length;
            const row = page.clip(s.second).row;
            const block = page.block(s.second);
            mousePress(block, 20, 20);
            mouseMove(block, 20, 20 - (row + 1) * pitch);
            verify(overlay("new_track_ghost") !== null && overlay("new_track_line") !== null);
            verify(overlay("clip_move_ghost") === null);
            mouseRelease(block, 20, 20 - (row + 1) * pitch);
            tryVerify(() => page.tracks().length === count + 1, 10000, "a new track");
            const moved = page.clip(s.second);
            verify(moved.track.id !== s.track && moved.track.id !== other);
            compare(moved.track.clips.length, 1);
            undo();
            tryVerify(() => page.tracks().length === count && page.clip(s.second).track.id === s.track, 10000);
        }

        function test_a_group_move_carries_the_selection_as_one_step() {
            const s = two_solids();
            const zoom = TimelineState.zoom;
            page.select(s.first);
            mouseClick(page.block(s.second), 6, 20, Qt.LeftButton, Qt.ShiftModifier);
            compare(TimelineState.selected_ids.length, 2);
            const block = page.block(s.second);
            mousePress(block, 20, 20);
            verify(TimelineViewport.move_group);
            mouseMove(block, 20 + 15 * zoom, 20);
            mouseMove(block, 20 + 30 * zoom, 20);
            verify(overlay("dragged_clip_ghost") === null, "no single ghost for a group");
            const landing = overlay("group_landing_ghosts");
            const floating = overlay("group_floating_ghosts");
            verify(landing !== null && floating !== null);
            compare(landing.rows.length, 2);
            compare(floating.rows.length, 2);
            mouseRelease(block, 20 + 30 * zoom, 20);
            tryVerify(() => page.clip(s.first).clip.start_tick === 30 && page.clip(s.second).clip.start_tick === 130,
                      10000, "both moved");
            undo();
            tryVerify(() => page.clip(s.first).clip.start_tick === 0 && page.clip(s.second).clip.start_tick === 100,
                      10000, "both back in one step");
        }

        // Two clips of the media on the main track, one after the other.
        function two_on_main() {
            const media = WorkerFixture.import_media_with_sound();
            verify(media !== "");
            WorkerFixture.drop_media(media, "", 0);
            page.wait_clips(1);
            const first = page.clips()[0];
            const length = first.clip.duration_ticks;
            WorkerFixture.drop_media(media, first.track.id, length);
            page.wait_clips(2);
            const ids = page.track(first.track.id).clips.map(c => c.id);
            return { media: media, track: first.track.id, first: ids[0], second: ids[1], length: length };
        }

        function test_a_magnetic_insert_on_the_main_track() {
            const m = two_on_main();
            verify(TimelineState.magnet_enabled);
            const zoom = TimelineState.zoom;
            const block = page.block(m.second);
            mousePress(block, 20, 20);
            mouseMove(block, 20 - m.length * zoom / 2, 20);
            mouseMove(block, 20 - m.length * zoom, 20);
            const preview = overlay("clip_move_insert_preview");
            verify(preview !== null, "the insert preview shows");
            verify(overlay("clip_move_ghost") === null);
            compare(preview.mark_x, 0);
            mouseRelease(block, 20 - m.length * zoom, 20);
            tryVerify(() => page.clip(m.second).clip.start_tick === 0 && page.clip(m.first).clip.start_tick === m.length,
                      10000, "inserted before the first clip");
            undo();
            tryVerify(() => page.clip(m.first).clip.start_tick === 0 && page.clip(m.second).clip.start_tick === m.length,
                      10000);
        }

        function test_left_and_right_trims_show_the_trim_box_and_commit_it() {
            WorkerFixture.drop_solid("", 0, 60);
            page.wait_clips(1);
            const id = page.clips()[0].clip.id;
            const zoom = TimelineState.zoom;
            // The right edge 10 ticks to the left.
            let block = page.block(id);
            mousePress(block, block.width - 2, 20);
            mouseMove(block, block.width - 2 - 5 * zoom, 20);
            mouseMove(block, block.width - 2 - 10 * zoom, 20);
            let box = overlay("trim_box");
            verify(box !== null, "the trim box shows");
            let shown = rect_of(box);
            compare(Math.round(box.color.a * 255), 229);
            const badge = overlay("trim_time_badge");
            verify(badge.text.endsWith("  -10"), badge.text);
            compare(badge.text.split("  ")[0], SequenceMetrics.format_timecode(50, ProjectState.timeline.rate_num,
                                                                               ProjectState.timeline.rate_den,
                                                                               ProjectState.timeline.drop_frame));
            mouseRelease(block, block.width - 2 - 10 * zoom, 20);
            compare(TimelineViewport.trim_clip_id, "");
            tryVerify(() => page.clip(id).clip.duration_ticks === 50, 10000, "trimmed at the end");
            compare(page.clip(id).clip.start_tick, 0);
            compare(rect_of(page.block(id)), shown);

            // The left edge 20 ticks to the right.
            block = page.block(id);
            mousePress(block, 2, 20);
            mouseMove(block, 2 + 10 * zoom, 20);
            mouseMove(block, 2 + 20 * zoom, 20);
            shown = rect_of(overlay("trim_box"));
            mouseRelease(block, 2 + 20 * zoom, 20);
            tryVerify(() => page.clip(id).clip.start_tick === 20 && page.clip(id).clip.duration_ticks === 30, 10000,
                      "trimmed at the start");
            compare(rect_of(page.block(id)), shown);
            undo();
            tryVerify(() => page.clip(id).clip.start_tick === 0 && page.clip(id).clip.duration_ticks === 50, 10000);
            undo();
            tryVerify(() => page.clip(id).clip.duration_ticks === 60, 10000);
        }

        // The window point of a tick on a display row of the lanes.
        function lane_point(tick, row) {
            const b = page.body;
            return { x: b.lanes_origin.x + b.scroll_x + tick * TimelineState.zoom + 0.2,
                     y: b.lanes_origin.y + b.scroll_y + (row + 1) * b.row_pitch + b.row_height / 2 };
        }

        function test_a_library_media_drop_lands_where_its_ghost_was() {
            const m = two_on_main();
            TimelineState.magnet_enabled = false;
            const row = page.tracks().findIndex(t => t.id === m.track);
            const at = lane_point(3 * m.length, row);
            AppShellState.library_drag_media_id = m.media;
            AppShellState.library_drag_kind = 0;
            AppShellState.library_drag_length = m.length;
            AppShellState.library_drag_x = at.x;
            AppShellState.library_drag_y = at.y;
            AppShellState.library_drag_active = true;
            const ghost = overlay("media_drop_ghost");
            verify(ghost !== null, "the drop ghost shows");
            verify(AppShellState.library_drag_over_timeline);
            const shown = rect_of(ghost);
            AppShellState.library_drag_active = false;
            page.wait_clips(3);
            const added = page.track(m.track).clips.filter(c => c.id !== m.first && c.id !== m.second)[0];
            compare(added.start_tick, 3 * m.length);
            compare(rect_of(page.block(added.id)), shown);
            undo();
            page.wait_clips(2);
        }

        function test_a_library_drag_released_outside_the_timeline_drops_nothing() {
            const m = two_on_main();
            AppShellState.library_drag_media_id = m.media;
            AppShellState.library_drag_length = m.length;
            AppShellState.library_drag_x = 600;
            AppShellState.library_drag_y = 200;
            AppShellState.library_drag_active = true;
            verify(overlay("media_drop_ghost") !== null || overlay("media_drop_insert_preview") !== null);
            AppShellState.library_drag_x = -10000;
            verify(overlay("media_drop_ghost") === null && overlay("media_drop_insert_preview") === null);
            AppShellState.library_drag_active = false;
            compare(TestHarness.worker.calls_of("ProjectState", "drop_library_media").length, 0);
        }

        function test_a_drop_the_worker_refuses_leaves_the_project_as_it_was() {
            const m = two_on_main();
            const row = page.tracks().findIndex(t => t.id === m.track);
            const at = lane_point(3 * m.length, row);
            AppShellState.library_drag_media_id = "999";  // not in the pool
            AppShellState.library_drag_length = m.length;
            AppShellState.library_drag_x = at.x;
            AppShellState.library_drag_y = at.y;
            AppShellState.library_drag_active = true;
            AppShellState.library_drag_active = false;
            // The worker handles commands in order: once a later edit is shown, the refused one was seen.
            WorkerFixture.drop_solid("", 0, 30);
            page.wait_clips(3);
            compare(page.track(m.track).clips.map(c => c.id), [m.first, m.second]);
            undo();
            page.wait_clips(2);
        }

        function test_a_file_drag_shows_a_three_second_ghost_and_its_hint() {
            WorkerFixture.drop_solid("", 0, 60);
            page.wait_clips(1);
            TimelineState.magnet_enabled = false;
            const at = lane_point(200, 0);
            AppShellState.file_drag_x = at.x;
            AppShellState.file_drag_y = at.y;
            AppShellState.file_drag_count = 2;
            AppShellState.file_drag_active = true;
            const ghost = overlay("file_drop_ghost");
            verify(ghost !== null);
            const t = ProjectState.timeline;
            compare(ghost.width, Math.trunc(t.rate_num * 3 / Math.max(t.rate_den, 1)) * TimelineState.zoom);
            compare(ghost.x, 200 * TimelineState.zoom);
            verify(overlay("file_drop_badge") !== null);
            compare(overlay("file_drop_badge").text, "Drop to add 2 files");
            AppShellState.file_drag_count = 1;
            compare(overlay("file_drop_badge").text, "Drop to add");
            AppShellState.file_drag_x = -1;
            verify(overlay("file_drop_ghost") === null);
            AppShellState.file_drag_active = false;
        }

        function test_a_transition_dropped_on_a_cut_is_added_there() {
            const m = two_on_main();
            const row = page.tracks().findIndex(t => t.id === m.track);
            // Away from the cut: no highlight; near it: the highlight on the cut.
            const far = lane_point(m.length / 2, row);
            AppShellState.transition_drag_id = "crossfade";
            AppShellState.transition_drag_x = far.x;
            AppShellState.transition_drag_y = far.y;
            AppShellState.transition_drag_active = true;
            verify(overlay("cut_drop_highlight") === null);
            const near = lane_point(m.length + 1, row);
            AppShellState.transition_drag_x = near.x;
            AppShellState.transition_drag_y = near.y;
            const mark = overlay("cut_drop_highlight");
            verify(mark !== null, "the cut is highlighted");
            compare(mark.x + mark.width / 2, m.length * TimelineState.zoom);
            // The source moves the pointer away as it releases; the cut shown is the one used.
            AppShellState.transition_drag_x = -10000;
            AppShellState.transition_drag_active = false;
            tryVerify(() => page.track(m.track).transitions.length === 1, 10000, "a transition");
            compare(page.track(m.track).transitions[0].clip_id, m.first);
            undo();
            tryVerify(() => page.track(m.track).transitions.length === 0, 10000);
        }
    }
}
