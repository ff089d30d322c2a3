// Files from the system's file manager hovering over the window: a faint accent-bordered layer
// over the whole content area with "Drop to import" in its middle. It only shows state; the
// window's drop handling keeps that state and takes the files.
import QtQuick
import Velmora.Ui

Rectangle {
    color: "#08FFFFFF"
    border.width: 2
    border.color: ThemeState.palette.accent

    ThemedText {
        x: (parent.width - width) / 2
        y: (parent.height - height) / 2
        text: "Drop to import"
        color: ThemeState.palette.accent
        text_style: ThemeState.palette.text_body_strong
    }
}
