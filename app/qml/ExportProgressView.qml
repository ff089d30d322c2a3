// The running export: a 6 px bar whose accent fill grows with ExportDialogState.export_progress,
// and under it the line "42%  ·  1008 / 2400 frames".
import QtQuick
import Velmora.Ui

Item {
    id: view

    readonly property real bar_width: 480 - 2 * ThemeState.palette.space_24
    // The progress clamped to [0, 1]; a value that is not a number counts as done.
    readonly property real fraction: {
        const p = ExportDialogState.export_progress;
        return isNaN(p) ? 1 : Math.max(Math.min(p, 1), 0);
    }
    readonly property real fill_width: bar_width * fraction
    // Rounded from the single-precision value the job reports, halves up (0.995 reads 100%).
    readonly property string progress_text: Math.round(Math.fround(fraction) * 100) + "%  ·  "
            + ExportDialogState.export_frames_done + " / " + ExportDialogState.export_frames_total + " frames"

    width: bar_width
    implicitWidth: bar_width
    implicitHeight: 6 + ThemeState.palette.space_8 + caption.implicitHeight
    height: implicitHeight

    Rectangle {
        id: track
        objectName: "track"
        width: view.bar_width
        height: 6
        radius: 3
        color: "#60000000"

        Rectangle {
            id: fill
            objectName: "fill"
            width: view.fill_width
            height: 6
            radius: 3
            color: ThemeState.palette.accent
        }
    }

    ThemedText {
        id: caption
        objectName: "caption"
        y: 6 + ThemeState.palette.space_8
        width: view.bar_width
        text: view.progress_text
        color: ThemeState.palette.text_secondary
        text_style: ThemeState.palette.text_small
        horizontalAlignment: Text.AlignHCenter
    }
}
