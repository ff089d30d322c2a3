// The last export's outcome: ExportDialogState.export_status_text, wrapped, in the accent after a
// success and in a fixed red after a failure or a cancel.
import QtQuick
import Velmora.Ui

ThemedText {
    width: 480 - 2 * ThemeState.palette.space_24
    text: ExportDialogState.export_status_text
    color: ExportDialogState.export_failed ? "#ff6b6b" : ThemeState.palette.accent
    text_style: ThemeState.palette.text_small
    wrapMode: Text.WordWrap
}
