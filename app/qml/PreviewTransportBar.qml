// The 30 px bar under the preview canvas, in three columns of a third of its width each (8 px
// apart): the playhead and sequence timecodes on the left, play/pause in the middle, the zoom
// pill and the full-screen button on the right.
import QtQuick
import Velmora.Ui

Item {
    id: bar

    // SequenceMetrics.measure of the timeline (rate and end tick).
    property var sequence_measure

    readonly property var timeline: ProjectState.timeline
    readonly property real column_width: width * 0.33
    readonly property real column_spacing: ThemeState.palette.space_8
    readonly property real zoom: DropTargetState.preview_zoom
    // The nearest whole percent, halves away from zero.
    readonly property int zoom_percent: Math.round(zoom * 100)

    height: 30

    Item {
        id: timecode_group
        objectName: "timecode_group"
        width: bar.column_width
        height: 30
        clip: true

        Row {
            spacing: ThemeState.palette.space_8
            ThemedText {
                objectName: "timecode_current"
                height: 30
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                text: SequenceMetrics.format_timecode(TimelineState.playhead, bar.timeline.rate_num,
                                                      bar.timeline.rate_den, bar.timeline.drop_frame)
            }
            ThemedText {
                objectName: "timecode_separator"
                height: 30
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                text: "/"
                color: "#484848"
                text_style: ({ size: 16, weight: 700, italic: false })
            }
            ThemedText {
                objectName: "timecode_duration"
                height: 30
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                text: SequenceMetrics.format_timecode(bar.sequence_measure.end_tick, bar.sequence_measure.rate_num,
                                                      bar.sequence_measure.rate_den, bar.timeline.drop_frame)
            }
        }
    }

    Item {
        objectName: "play_group"
        x: bar.column_width + bar.column_spacing
        width: bar.column_width
        height: 30

        TransportIcon {
            id: play_icon
            objectName: "play_icon"
            x: (parent.width - width) / 2
            width: 24
            height: 30
            glyph: TimelineState.playing ? "pause" : "play"
            Accessible.name: TimelineState.playing ? "Pause" : "Play"

            MouseArea {
                objectName: "play_touch"
                anchors.fill: parent
                onClicked: TimelineActions.toggle_play()
                Accessible.role: Accessible.Button
                Accessible.name: play_icon.Accessible.name
                Accessible.onPressAction: TimelineActions.toggle_play()
            }
        }
    }

    Item {
        objectName: "view_group"
        x: 2 * (bar.column_width + bar.column_spacing)
        width: bar.column_width
        height: 30

        Row {
            anchors.right: parent.right
            spacing: ThemeState.palette.space_8

            Rectangle {
                id: zoom_pill
                objectName: "zoom_pill"
                width: 52
                height: 24
                radius: 4
                color: Math.abs(bar.zoom - 1) > 0.001 ? "#2A2A2A" : "transparent"
                border.width: 1
                border.color: "#24FFFFFF"

                ThemedText {
                    objectName: "zoom_label"
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: bar.zoom_percent + "%"
                    color: "#DCDCDC"
                    text_style: ({ size: 11, weight: ThemeState.palette.text_body.weight, italic: false })
                }
                MouseArea {
                    objectName: "zoom_touch"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: reset_view()
                    Accessible.role: Accessible.Button
                    Accessible.name: bar.zoom_percent + "%"
                    Accessible.onPressAction: reset_view()

                    // Zoom 1 with no pan is always within the view's limits: no clamp needed.
                    function reset_view() {
                        DropTargetState.preview_zoom = 1;
                        DropTargetState.preview_pan_x = 0;
                        DropTargetState.preview_pan_y = 0;
                    }
                }
            }

            TransportIcon {
                objectName: "fullscreen_icon"
                width: 20
                height: 30
                glyph: "fullscreen"
                Accessible.name: "Full screen"

                MouseArea {
                    objectName: "fullscreen_touch"
                    anchors.fill: parent
                    onClicked: AppShellState.preview_maximized = true
                    Accessible.role: Accessible.Button
                    Accessible.name: "Full screen"
                    Accessible.onPressAction: AppShellState.preview_maximized = true
                }
            }
        }
    }
}
