// "Something went wrong": the failure text of ProjectState.project_message, shown while it is
// not empty. "OK" empties it, which closes the dialog; so do Escape and Return. A newer failure
// replaces the text in place. Presses outside "OK" do nothing.
import QtQuick
import Velmora.Ui

DialogCard {
    id: dialog

    signal dismiss()

    card_width: 440
    onDismiss: ProjectState.project_message = ""

    focus: true
    Keys.onEscapePressed: dialog.dismiss()
    Keys.onReturnPressed: dialog.dismiss()
    Keys.onEnterPressed: dialog.dismiss()
    // Every other key stops here: no editor shortcut runs under the dialog.
    Keys.onPressed: (event) => event.accepted = true

    ThemedText {
        width: dialog.content_width
        text: "Something went wrong"
        text_style: ThemeState.palette.text_title
    }

    ThemedText {
        objectName: "message_text"
        width: dialog.content_width
        text: ProjectState.project_message
        color: ThemeState.palette.text_secondary
        text_style: ThemeState.palette.text_small
        wrapMode: Text.WordWrap
    }

    Item {
        width: dialog.content_width
        height: 26

        AccentButton {
            objectName: "ok_button"
            x: parent.width - width
            text: "OK"
            onClicked: dialog.dismiss()
        }
    }
}
