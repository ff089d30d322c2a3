// "Remove media from project?": asked before a media that timeline clips still use leaves the
// project with those clips. "Delete anyway" sends the removal; "Cancel", a click outside the
// card and Escape (the main window's) close without removing anything.
import QtQuick
import Velmora.Ui

DialogCard {
    id: dialog

    readonly property bool one_clip: Math.abs(AppShellState.delete_media_clip_count - 1) < 0.000001
    readonly property string clip_count_text: one_clip ? "1 clip" : AppShellState.delete_media_clip_count + " clips"
    signal dismiss()

    card_width: 440
    onDismiss: AppShellState.confirm_delete_media_open = false
    onScrim_clicked: dialog.dismiss()

    ThemedText {
        width: dialog.content_width
        text: "Remove media from project?"
        text_style: ThemeState.palette.text_title
    }

    ThemedText {
        objectName: "message_text"
        width: dialog.content_width
        text: "“" + AppShellState.delete_media_name + "” is used by " + dialog.clip_count_text
              + " on the timeline. Removing it from the library deletes " + (dialog.one_clip ? "that clip" : "those clips")
              + " too. You can undo this."
        color: ThemeState.palette.text_secondary
        text_style: ThemeState.palette.text_small
        wrapMode: Text.WordWrap
    }

    Item {
        width: dialog.content_width
        height: 26

        Row {
            anchors.right: parent.right
            spacing: ThemeState.palette.space_8

            OutlineButton {
                objectName: "cancel_button"
                text: "Cancel"
                onClicked: dialog.dismiss()
            }

            DangerButton {
                objectName: "delete_button"
                text: "Delete anyway"
                onClicked: {
                    ProjectState.delete_media(AppShellState.delete_media_id, true);
                    AppShellState.confirm_delete_media_open = false;
                }
            }
        }
    }
}
