// What to type, shown at the top of an empty chat while a provider is configured.
import QtQuick
import Velmora.Ui

ThemedText {
    property real content_width: 0

    width: content_width
    height: implicitHeight
    text: "Ask for an edit \u2014 \"trim the selected clip to 4 seconds\", \"add a title INTRO at the start\" \u2014 and it lands on the timeline as one undoable step."
    color: ThemeState.palette.text_muted
    text_style: ThemeState.palette.text_small
    wrapMode: Text.Wrap
}
