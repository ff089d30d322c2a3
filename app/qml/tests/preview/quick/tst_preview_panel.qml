import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 800
    height: 600

    Component {
        id: panel_component
        PreviewPanel {
            width: 800
            height: 600
        }
    }

    property var panel: null
    readonly property var canvas: panel ? panel.canvas : null

    // 30 fps, a 1920 × 1080 canvas. Track "2" holds a full-canvas media clip "5" moved a quarter of
    // the canvas right; at the panel's 780 × 486 canvas area the view scale is 780 ÷ 1920.
    readonly property var project: ({
        canvas_width: 1920, canvas_height: 1080, rate_num: 30, rate_den: 1,
        tracks: [ { id: "2", clips: [ { id: "5", media_id: "1", duration: 90, intrinsic_width: 1920,
                                        intrinsic_height: 1080, position_x: 0.25 } ] } ]
    })

    function find(item, name) {
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = find(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    TestCase {
        name: "PreviewPanel"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            PreviewFixture.load(root.project);
            root.panel = createTemporaryObject(panel_component, root);
            verify(root.panel);
            TestHarness.worker.clear();
        }

        function test_smoke() {
            compare(root.canvas.width, 780);
            compare(root.canvas.height, 486);
            TimelineState.selected_clip_id = "5";
            verify(root.canvas.selection_overlay.valid);
            const d = TransformGeometry.drag_move(ProjectState.timeline, "5", 0, 500, 200, 400, 200, 780, 486, 1, 0, 0, 6);
            verify(d.valid);
            const live = d.live_transform();
            compare(live.position_x, d.position_x);
            DropTargetState.live_transform = live;
            compare(DropTargetState.live_transform.position_x, d.position_x);
            wait(100);
            const icon = root.find(root.panel, "play_icon");
            tryCompare(icon, "status", Image.Ready);
        }
    }
}
