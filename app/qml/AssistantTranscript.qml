// The chat transcript of the assistant panel: the empty-chat hint, one entry per row of
// AssistantState.transcript_rows and "Thinking…" while a prompt runs, stacked with 10 px above
// and below, in a scroll area whose bars show while it scrolls. The keyboard scrolls it once it
// has the focus: Up and Down by 40 px, Page Up and Page Down by the visible height, Home and End
// to the ends, never past them.
//
// New text is followed only while the reader is at the bottom: a change of the content's height
// then keeps the end in view. Scrolling up to read stops that, and "Jump to latest" brings the
// reader back to the end and following resumes (reaching the bottom by any other way resumes it
// too).
import QtQuick
import Velmora.Ui

FocusScope {
    id: transcript

    readonly property alias area: area
    readonly property real pad: ThemeState.palette.space_10
    readonly property real content_width: width - 2 * pad
    readonly property real content_height: column.implicitHeight
    readonly property bool overflowing: height < content_height
    // Whether new text moves the view to the end.
    property bool following: true
    property color surround: ThemeState.palette.surface_popup

    activeFocusOnTab: true

    // The offset that shows the end of the content: 0 when it fits.
    function bottom_offset() {
        return Math.min(height - content_height, 0);
    }

    // Sets the offset, kept between the end and the top (a request that is not a number is 0).
    function scroll_to(y) {
        const wanted = isNaN(y) ? 0 : Math.min(y, 0);
        area.scroll_y = Math.max(bottom_offset(), wanted);
    }

    function jump_to_latest() {
        following = true;
        scroll_to(-content_height);
    }

    onContent_heightChanged: {
        if (following)
            scroll_to(-content_height);
        else if (area.scroll_y < bottom_offset())
            scroll_to(area.scroll_y);
    }

    Keys.onPressed: event => {
        const y = area.scroll_y;
        switch (event.key) {
        case Qt.Key_Up: scroll_to(y + 40); break;
        case Qt.Key_Down: scroll_to(y - 40); break;
        case Qt.Key_PageUp: scroll_to(y + height); break;
        case Qt.Key_PageDown: scroll_to(y - height); break;
        case Qt.Key_Home: scroll_to(0); break;
        case Qt.Key_End: scroll_to(-content_height); break;
        default: return;
        }
        event.accepted = true;
    }

    OverlayScrollArea {
        id: area

        anchors.fill: parent
        content_width: transcript.width
        content_height: transcript.content_height
        vertical_bar.background: ThemeState.palette.scrollbar_track
        horizontal_bar.background: ThemeState.palette.scrollbar_track
        // Every way of scrolling lands here; reaching the end resumes following.
        onScroll_yChanged: transcript.following = scroll_y <= transcript.bottom_offset() + 0.5

        Column {
            id: column
            width: transcript.width
            topPadding: transcript.pad
            bottomPadding: transcript.pad

            Loader {
                objectName: "empty_hint"
                x: transcript.pad
                active: AssistantState.transcript_rows.count === 0 && AssistantState.provider_configured
                visible: active
                sourceComponent: TranscriptEmptyHint { content_width: transcript.content_width }
            }

            Repeater {
                model: AssistantState.transcript_rows
                delegate: TranscriptEntry {
                    x: transcript.pad
                    content_width: transcript.content_width
                    surround: transcript.surround
                }
            }

            Loader {
                objectName: "thinking"
                x: transcript.pad
                active: AssistantState.assistant_busy
                visible: active
                sourceComponent: ThinkingIndicator { content_width: transcript.content_width }
            }
        }
    }

    // A click into the transcript gives it the keys.
    TapHandler {
        onTapped: transcript.forceActiveFocus()
    }

    Loader {
        objectName: "jump_to_latest"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: transcript.pad
        active: !transcript.following && transcript.overflowing
        sourceComponent: JumpToLatestButton {
            onClicked: transcript.jump_to_latest()
        }
    }
}
