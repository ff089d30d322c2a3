// The preview filling the window: the current frame fitted and letterboxed on the dark backdrop,
// and a floating control bar (play/pause, current time / length, seek slider, exit) that fades out
// after about 2.6 s without pointer activity, taking the pointer with it; any pointer movement or
// press brings both back. The main window creates it while the editor is shown and
// AppShellState.preview_maximized is set; the exit button clears the flag, which removes it.
import QtQuick
import QtQuick.Controls
import Velmora.Ui

Rectangle {
    id: fullscreen

    property real area_width: width
    property real area_height: height

    property bool controls_visible: true
    property int idle_ticks: 0
    readonly property bool bar_hovered: bar_touch.containsMouse

    readonly property var timeline: ProjectState.timeline
    readonly property bool has_canvas: timeline.canvas_width > 0 && timeline.canvas_height > 0
    readonly property real aspect: has_canvas ? timeline.canvas_width / timeline.canvas_height : 1
    readonly property real fit_width: Math.max(Math.min(area_width, area_height * aspect), 0)
    readonly property real fit_height: fit_width / aspect
    readonly property real fit_x: (area_width - fit_width) * 0.5
    readonly property real fit_y: (area_height - fit_height) * 0.5
    readonly property var sequence_measure: SequenceMetrics.measure(timeline)
    readonly property int sequence_length: sequence_measure.end_tick
    readonly property int playhead_tick: TimelineState.playhead

    property bool created: false
    readonly property alias idle_timer: idle_timer

    width: area_width
    height: area_height
    color: ThemeState.palette.surface_popup

    function show_controls() {
        controls_visible = true;
        idle_ticks = 0;
    }

    // The pointer where a touch area last saw it, in this item's coordinates.
    property point last_pointer: Qt.point(-1, -1)

    // A touch area reports the pointer at (x, y) of its own: the controls come back when it
    // moved. The scene re-sends hover at a resting pointer when the areas change; that is no move.
    function pointer_at(area, x, y) {
        const p = area.mapToItem(fullscreen, x, y);
        if (p.x === last_pointer.x && p.y === last_pointer.y)
            return;
        last_pointer = p;
        show_controls();
    }

    function slider_value() {
        return sequence_length >= 1 ? playhead_tick * 100 / sequence_length : 0;
    }

    function report_size() {
        DropTargetState.preview_viewport_resized(fit_width, fit_height);
    }

    Component.onCompleted: {
        seek_slider.value = slider_value();
        report_size();
        created = true;
    }
    onPlayhead_tickChanged: seek_slider.value = slider_value()
    onBar_hoveredChanged: show_controls()
    onFit_widthChanged: if (created) report_size()
    onFit_heightChanged: if (created) report_size()

    Timer {
        id: idle_timer
        interval: 200
        running: true
        repeat: true
        onTriggered: {
            if (fullscreen.bar_hovered) {
                fullscreen.idle_ticks = 0;
                return;
            }
            fullscreen.idle_ticks += 1;
            if (fullscreen.idle_ticks > 12)
                fullscreen.controls_visible = false;
        }
    }

    MouseArea {
        objectName: "activity_touch"
        anchors.fill: parent
        enabled: fullscreen.controls_visible
        hoverEnabled: true
        onEntered: fullscreen.pointer_at(this, mouseX, mouseY)
        onPositionChanged: (mouse) => fullscreen.pointer_at(this, mouse.x, mouse.y)
    }

    Rectangle {
        objectName: "frame_backdrop"
        x: fullscreen.fit_x
        y: fullscreen.fit_y
        width: fullscreen.fit_width
        height: fullscreen.fit_height
        color: "#000000"

        FrameImage {
            objectName: "fullscreen_frame"
            anchors.fill: parent
            image: DropTargetState.preview_frame
            Accessible.role: Accessible.Graphic
        }
        MouseArea {
            anchors.fill: parent
            enabled: fullscreen.controls_visible
            hoverEnabled: true
            onEntered: fullscreen.pointer_at(this, mouseX, mouseY)
            onPositionChanged: (mouse) => fullscreen.pointer_at(this, mouse.x, mouse.y)
        }
    }

    Item {
        id: control_bar
        objectName: "control_bar"
        x: (fullscreen.area_width - 580) * 0.5
        y: fullscreen.area_height - 45 - 65
        width: 580
        height: 45
        opacity: fullscreen.controls_visible ? 1 : 0

        Behavior on opacity {
            NumberAnimation { duration: 250; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
        }

        Rectangle {
            anchors.fill: parent
            radius: 6
            color: ThemeState.palette.surface_card
            border.width: 1
            border.color: ThemeState.palette.divider
        }

        MouseArea {
            id: bar_touch
            objectName: "bar_touch"
            anchors.fill: parent
            enabled: fullscreen.controls_visible
            hoverEnabled: true
            onPressed: fullscreen.show_controls()
            onPositionChanged: (mouse) => fullscreen.pointer_at(this, mouse.x, mouse.y)
        }

        TransportIcon {
            objectName: "fullscreen_play_icon"
            x: 20
            y: 12.5
            width: 20
            height: 20
            glyph: TimelineState.playing ? "pause" : "play"
            Accessible.name: TimelineState.playing ? "Pause" : "Play"

            MouseArea {
                objectName: "fullscreen_play_touch"
                anchors.fill: parent
                enabled: fullscreen.controls_visible
                onClicked: toggle()
                Accessible.role: Accessible.Button
                Accessible.name: TimelineState.playing ? "Pause" : "Play"
                Accessible.onPressAction: toggle()

                function toggle() {
                    fullscreen.show_controls();
                    TimelineActions.toggle_play();
                }
            }
        }

        component BarText: ThemedText {
            y: 0
            height: 45
            color: "#FFFFFF"
            verticalAlignment: Text.AlignVCenter
            text_style: ({ size: 12, weight: 600, italic: false })
        }
        BarText {
            objectName: "fullscreen_current_time"
            x: 58
            width: 115
            text: SequenceMetrics.format_timecode(fullscreen.playhead_tick, fullscreen.timeline.rate_num,
                                                  fullscreen.timeline.rate_den, fullscreen.timeline.drop_frame)
        }
        BarText {
            x: 160
            width: 16
            text: "/"
            color: "#484848"
            text_style: ({ size: 16, weight: 700, italic: false })
        }
        BarText {
            objectName: "fullscreen_length"
            x: 170
            width: 115
            text: SequenceMetrics.format_timecode(fullscreen.sequence_length, fullscreen.sequence_measure.rate_num,
                                                  fullscreen.sequence_measure.rate_den, fullscreen.timeline.drop_frame)
        }

        Slider {
            id: seek_slider
            objectName: "seek_slider"
            x: 330
            y: 17.5
            width: 170
            height: 10
            padding: 0
            from: 0
            to: 100
            Accessible.name: "Seek"
            onMoved: {
                fullscreen.show_controls();
                const wanted = value / 100 * fullscreen.sequence_length;
                // The nearest tick, halves away from zero.
                TimelineState.playhead = wanted < 0 ? -Math.round(-wanted) : Math.round(wanted);
            }
        }

        Rectangle {
            x: 520
            y: 15
            width: 1
            height: 15
            color: "#787878"
        }

        TransportIcon {
            objectName: "exit_icon"
            x: 545
            y: 12.5
            width: 20
            height: 20
            glyph: "fullscreen"
            Accessible.name: "Exit full screen"

            MouseArea {
                objectName: "exit_touch"
                anchors.fill: parent
                enabled: fullscreen.controls_visible
                onClicked: AppShellState.preview_maximized = false
                Accessible.role: Accessible.Button
                Accessible.name: "Exit full screen"
                Accessible.onPressAction: AppShellState.preview_maximized = false
            }
        }
    }

    // While the bar is hidden: no pointer over the window, and the first move or press only
    // brings the bar back.
    MouseArea {
        objectName: "cursor_hider"
        anchors.fill: parent
        enabled: !fullscreen.controls_visible
        hoverEnabled: true
        cursorShape: Qt.BlankCursor
        onPressed: fullscreen.show_controls()
        onEntered: fullscreen.pointer_at(this, mouseX, mouseY)
        onPositionChanged: (mouse) => fullscreen.pointer_at(this, mouse.x, mouse.y)
    }
}
