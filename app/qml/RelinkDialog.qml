// "Relink missing media": every missing file of the project with its own "Locate…", "Locate
// folder" to search a folder for all of them, and "Later". It closes by itself when no media is
// missing any more.
import QtQuick
import Velmora.Ui

DialogCard {
    id: dialog

    readonly property int missing_count: ProjectState.missing_media_count
    property bool created: false
    signal locate_folder()
    signal later()

    card_width: 520
    onLocate_folder: ProjectState.relink_folder()
    onLater: AppShellState.relink_dialog_open = false
    // Not for the value at creation: a dialog opened with nothing missing stays until dismissed.
    onMissing_countChanged: {
        if (created && Math.abs(ProjectState.missing_media_count) < 0.000001) AppShellState.relink_dialog_open = false;
    }
    Component.onCompleted: created = true

    ThemedText {
        width: dialog.content_width
        text: "Relink missing media"
        text_style: ThemeState.palette.text_title
    }

    ThemedText {
        width: dialog.content_width
        text: "Some files in this project moved or were deleted. Clips stay on the timeline; locate each file to restore its preview and playback."
        color: ThemeState.palette.text_secondary
        text_style: ThemeState.palette.text_small
        wrapMode: Text.WordWrap
    }

    Column {
        id: rows_box
        objectName: "rows_box"
        width: dialog.content_width
        // Present even when empty, so the card keeps its gaps.
        height: Math.max(implicitHeight, 0.001)

        Repeater {
            objectName: "missing_rows"
            model: ProjectState.timeline.media
            RelinkMissingRow {}
        }
    }

    Item {
        id: buttons_row
        width: dialog.content_width
        height: 26

        OutlineButton {
            objectName: "locate_folder_button"
            text: "Locate folder"
            enabled: ProjectState.missing_media_count > 0
            onClicked: dialog.locate_folder()
        }

        OutlineButton {
            objectName: "later_button"
            x: buttons_row.width - width
            text: "Later"
            onClicked: dialog.later()
        }
    }
}
