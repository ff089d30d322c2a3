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

        name: "TracksWithTheWorker"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            root.page = createTemporaryObject(page_component, root, { test: test });
            root.page.new_project();
            mouseMove(root, 5, 5);
            TestHarness.worker.clear();
        }

        // A main video track with a clip of media with sound and its extracted sound on an audio
        // track, and a colour track with two solids: { video, sound, solid_track, solids }.
        function arrange() {
            const media = WorkerFixture.import_media_with_sound();
            verify(media !== "");
            WorkerFixture.drop_media(media, "", 0);
            page.wait_clips(1);
            const video = page.clips()[0].clip.id;
            page.select(video);
            mouseClick(page.toolbar.extract_button);
            page.wait_clips(2);
            WorkerFixture.drop_solid("", 0, 60);
            page.wait_clips(3);
            const solid_track = page.clips().filter(c => c.track.kind === 3)[0].track.id;
            WorkerFixture.drop_solid(solid_track, 90, 40);
            page.wait_clips(4);
            TimelineState.selected_ids = [];
            TimelineState.selected_clip_id = "";
            return { video: video, sound: page.track_of_kind(1).clips[0].id, solid_track: solid_track,
                     solids: page.track(solid_track).clips.map(c => c.id) };
        }

        function flag_toggle(track_id, name) {
            return page.find_named(page.header(track_id), name).item;
        }

        function test_track_flags_toggle_in_the_project_and_undo_one_at_a_time() {
            const a = arrange();
            const main = page.clip(a.video).track.id;
            const audio = page.track_of_kind(1).id;
            // Hide the colour track, lock it, mute the audio, make it the ducking source.
            mouseClick(flag_toggle(a.solid_track, "enabled_toggle"));
            tryVerify(() => !page.track(a.solid_track).enabled, 10000);
            verify(flag_toggle(a.solid_track, "enabled_toggle").active);  // lit while hidden
            mouseClick(page.header(a.solid_track).lock_toggle);
            tryVerify(() => page.track(a.solid_track).locked, 10000);
            mouseClick(flag_toggle(audio, "muted_toggle"));
            tryVerify(() => page.track(audio).muted, 10000);
            mouseClick(flag_toggle(audio, "duck_toggle"));
            tryVerify(() => page.track(audio).duck_source, 10000);
            verify(flag_toggle(audio, "duck_toggle").active && flag_toggle(audio, "muted_toggle").active);
            mouseClick(flag_toggle(main, "enabled_toggle"));
            tryVerify(() => !page.track(main).enabled, 10000);
            // Each flag is one step of the history.
            mouseClick(page.toolbar.undo_button);
            tryVerify(() => page.track(main).enabled, 10000);
            verify(page.track(audio).duck_source);
            mouseClick(page.toolbar.undo_button);
            tryVerify(() => !page.track(audio).duck_source, 10000);
            verify(page.track(audio).muted && page.track(a.solid_track).locked);
            // Shown again from its toggle.
            mouseClick(flag_toggle(a.solid_track, "enabled_toggle"));
            tryVerify(() => page.track(a.solid_track).enabled, 10000);
        }

        function rename(track_id, text) {
            const row = page.header(track_id);
            mousePress(row.row_area, 20, 20, Qt.RightButton);
            mouseRelease(row.row_area, 20, 20, Qt.RightButton);
            tryVerify(() => row.menu !== null && row.menu.opened);
            mouseClick(row.menu.rename_entry, 30, 14);
            tryVerify(() => row.rename_popup !== null && row.rename_popup.name_field.has_focus);
            row.rename_text = text;
            keyClick(Qt.Key_Return);
            tryCompare(row, "rename_popup", null);
        }

        function test_a_track_renamed_moved_removed_and_brought_back() {
            const a = arrange();
            // Renamed, the bidirectional override and the spaces dropped.
            rename(a.solid_track, "  B-\u202Eroll ");
            tryVerify(() => page.track(a.solid_track).name === "B-roll", 10000);
            // Only white space: refused, the name stays.
            rename(a.solid_track, "   ");
            wait(100);
            compare(page.track(a.solid_track).name, "B-roll");

            // Moved by dragging a header one row down. Tracks keep their classes in order (text on
            // top, then the other visual tracks, the main track, sound at the bottom), so the move
            // is among two colour tracks: a new one on top, dragged below the renamed one.
            const order = () => page.tracks().map(t => t.id);
            WorkerFixture.drop_solid("", 0, 30);
            page.wait_clips(5);
            const before = order();
            const added = before[0];
            compare(before[1], a.solid_track);
            const row = page.header(added);
            mousePress(row.row_area, 20, 30);
            mouseMove(row.row_area, 20, 30 + 40, -1, Qt.LeftButton);
            mouseRelease(row.row_area, 20, 30 + 40);
            compare(TestHarness.worker.calls_of("ProjectState", "move_track").map(c => c.args), [[added, before.length - 2]]);
            tryVerify(() => order()[0] === a.solid_track && order()[1] === added, 10000);
            const place = order().indexOf(a.solid_track);

            // Removed from its menu at once (one undoable edit, no question asked), with its clips.
            const solids = page.track(a.solid_track).clips.map(c => ({ id: c.id, start: c.start_tick, length: c.duration_ticks }));
            compare(solids.length, 2);
            const header = page.header(a.solid_track);
            mousePress(header.row_area, 20, 20, Qt.RightButton);
            mouseRelease(header.row_area, 20, 20, Qt.RightButton);
            tryVerify(() => header.menu !== null && header.menu.opened);
            mouseClick(header.menu.delete_entry.item, 30, 14);
            tryVerify(() => page.track(a.solid_track) === null, 10000);
            compare(page.clips().length, 3);
            // Undo brings the track back with every clip where it was.
            mouseClick(page.toolbar.undo_button);
            tryVerify(() => page.track(a.solid_track) !== null, 10000);
            const back = page.track(a.solid_track);
            compare(back.name, "B-roll");
            compare(back.clips.map(c => ({ id: c.id, start: c.start_tick, length: c.duration_ticks })), solids);
            compare(order().indexOf(a.solid_track), place);

            // The main track's menu has no "Delete track".
            const main = page.header(page.clip(a.video).track.id);
            mousePress(main.row_area, 20, 20, Qt.RightButton);
            mouseRelease(main.row_area, 20, 20, Qt.RightButton);
            tryVerify(() => main.menu !== null && main.menu.opened);
            verify(!main.menu.delete_entry.active);
        }

        function test_a_transition_shows_on_its_lane_and_is_edited_there() {
            const media = WorkerFixture.import_media_with_sound();
            verify(media !== "");
            WorkerFixture.drop_media(media, "", 0);
            page.wait_clips(1);
            const first = page.clips()[0];
            const cut = first.clip.duration_ticks;
            WorkerFixture.drop_media(media, first.track.id, cut);
            page.wait_clips(2);
            EffectsState.add_transition(first.clip.id, "crossfade");
            tryVerify(() => page.track(first.track.id).transitions.length === 1, 10000);
            const row = page.track(first.track.id).transitions[0];
            compare(row.clip_id, first.clip.id);
            compare(row.cut_tick, cut);
            compare(row.label, "Cross Fade");
            verify(row.duration_ticks > 0);

            // The chip on the main track's lane, centred on the cut.
            const display_row = page.tracks().findIndex(t => t.id === first.track.id);
            const lanes = [];
            const content = page.body.lane_content;
            for (let i = 0; i < content.children.length; ++i) {
                if (content.children[i].objectName === "transition_lane")
                    lanes.push(content.children[i]);
            }
            let chip = null;
            tryVerify(() => {
                const lane = lanes[display_row];
                for (let i = 0; i < lane.children.length; ++i) {
                    if (lane.children[i].clip_id === first.clip.id)
                        chip = lane.children[i];
                }
                return chip !== null;
            });
            compare(lanes[display_row].y, (display_row + 1) * 68);
            fuzzyCompare(chip.x + chip.width / 2, cut * TimelineState.zoom, 1e-6);
            compare(chip.width, Math.max(row.duration_ticks * TimelineState.zoom, 18));

            // Its right edge lengthens it by twice the pointer's travel in ticks.
            const p = chip.resize_area.mapToItem(root, 3, 20);
            mousePress(root, p.x, p.y);
            mouseMove(root, p.x + 15, p.y, -1, Qt.LeftButton);
            mouseRelease(root, p.x + 15, p.y);
            tryVerify(() => page.track(first.track.id).transitions[0].duration_ticks === row.duration_ticks + 10, 10000);
            // The "×" removes it; Undo puts it back.
            let shown = null;
            const lane = lanes[display_row];
            for (let i = 0; i < lane.children.length; ++i) {
                if (lane.children[i].clip_id === first.clip.id)
                    shown = lane.children[i];
            }
            mouseClick(shown.remove_area, 6, 6);
            tryVerify(() => page.track(first.track.id).transitions.length === 0, 10000);
            mouseClick(page.toolbar.undo_button);
            tryVerify(() => page.track(first.track.id).transitions.length === 1, 10000);
        }
    }
}
