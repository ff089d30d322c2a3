// One track's lane: a strip in the raised-surface colour across the whole content, with one clip
// block per clip of the track. The lane takes no pointer input: presses on empty lane space reach
// the body's lanes area underneath.
import QtQuick
import Velmora.Ui

Rectangle {
    id: lane

    // The track's row of ProjectState.timeline (TimelineTrackRow) and its display index.
    property var track: null
    property int track_index: 0
    property real zoom: TimelineState.zoom
    readonly property var clips: track ? track.clips : []

    color: ThemeState.palette.surface_raised

    Repeater {
        model: lane.clips.length

        TimelineClipBlock {
            required property int index

            row: lane.clips[index] ?? null
            track_id: lane.track ? lane.track.id : ""
            track_color: lane.track ? lane.track.color : "transparent"
            track_enabled: lane.track ? lane.track.enabled : true
            track_kind: lane.track ? lane.track.kind : 0
            track_locked: lane.track ? lane.track.locked : false
            track_index: lane.track_index
            pixels_per_tick: lane.zoom
            y: (lane.height - height) / 2
            height: lane.height - 5
        }
    }
}
