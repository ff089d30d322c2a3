// The timeline body over the real preview worker, with the look-ups the tests share: clips and
// tracks of the published timeline, blocks and headers of the body, and waits for the worker.
import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: page

    width: 1200
    height: 400

    property alias body: body
    readonly property var toolbar: body.toolbar
    property var test: null  // the TestCase, for its waits and pointer events

    TimelineBody {
        id: body

        width: 1200
        height: 400
    }

    // An empty project, shown.
    function new_project() {
        const shown = WorkerFixture.sessions;
        WorkerFixture.new_project();
        test.tryVerify(() => WorkerFixture.sessions > shown, 10000, "a new project");
    }

    function tracks() {
        const out = [];
        const rows = ProjectState.timeline.tracks;
        for (let i = 0; i < rows.length; ++i)
            out.push(rows[i]);
        return out;
    }

    // Every clip with its track and display row: { clip, track, row }.
    function clips() {
        const out = [];
        const rows = tracks();
        for (let r = 0; r < rows.length; ++r) {
            for (let i = 0; i < rows[r].clips.length; ++i)
                out.push({ clip: rows[r].clips[i], track: rows[r], row: r });
        }
        return out;
    }

    function clip(clip_id) {
        const all = clips();
        for (let i = 0; i < all.length; ++i) {
            if (all[i].clip.id === clip_id)
                return all[i];
        }
        return null;
    }

    function track_of_kind(kind) {
        const rows = tracks();
        for (let i = 0; i < rows.length; ++i) {
            if (rows[i].kind === kind)
                return rows[i];
        }
        return null;
    }

    function track(track_id) {
        const rows = tracks();
        for (let i = 0; i < rows.length; ++i) {
            if (rows[i].id === track_id)
                return rows[i];
        }
        return null;
    }

    function wait_clips(count) {
        test.tryVerify(() => clips().length === count, 10000, count + " clips");
    }

    function find_block(item, clip_id) {
        if (item.clip_id === clip_id && item.block_width !== undefined)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = find_block(item.children[i], clip_id);
            if (found)
                return found;
        }
        return null;
    }

    function block(clip_id) {
        return find_block(body, clip_id);
    }

    // A left click near the start of the clip's block selects it (with its partners while Link is on).
    function select(clip_id) {
        test.mouseClick(block(clip_id), 6, 20);
    }

    // Positioners place their children at the next polish, so a header made for a projection that
    // just arrived may still sit at y 0 (and its toggles at x 0): lay them out before a test
    // reads or presses them.
    function settle(item) {
        if (typeof item.forceLayout === "function")
            item.forceLayout();
        for (let i = 0; i < item.children.length; ++i)
            settle(item.children[i]);
    }

    function header(track_id) {
        const list = body.header_list;
        settle(list);
        for (let i = 0; i < list.children.length; ++i) {
            if (list.children[i].track_id === track_id)
                return list.children[i];
        }
        return null;
    }

    function marker_row(marker_id) {
        const ruler = body.ruler;
        for (let i = 0; i < ruler.children.length; ++i) {
            if (ruler.children[i].marker_id === marker_id)
                return ruler.children[i];
        }
        return null;
    }

    function find_named(item, name) {
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = find_named(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }
}
