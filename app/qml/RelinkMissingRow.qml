// One media of the relink dialog's list: its name, the path the project expected and "Locate…",
// which asks for the file that replaces it. 48 px high while the file is missing; a media that
// is present takes no room and draws nothing.
import QtQuick
import Velmora.Ui

Item {
    id: row

    required property int index
    required property var modelData
    readonly property bool missing: modelData.missing === true
    signal locate()

    width: 520 - 2 * ThemeState.palette.space_24
    height: missing ? 48 : 0
    implicitHeight: height
    visible: missing
    onLocate: ProjectState.relink_media(row.modelData.media_id)

    Column {
        id: file_column
        y: ThemeState.palette.space_8 + (row.height - 2 * ThemeState.palette.space_8 - implicitHeight) / 2
        width: row.width - ThemeState.palette.space_8 - locate_button.width
        spacing: 2

        ThemedText {
            width: file_column.width
            text: row.modelData.name
            text_style: ThemeState.palette.text_label
            elide: Text.ElideRight
        }

        ThemedText {
            width: file_column.width
            text: row.modelData.path
            text_style: ThemeState.palette.text_small
            color: ThemeState.palette.text_muted
            elide: Text.ElideRight
        }
    }

    AccentButton {
        id: locate_button
        objectName: "locate_button"
        x: row.width - width
        y: (row.height - 26) / 2
        text: "Locate…"
        onClicked: row.locate()
    }
}
