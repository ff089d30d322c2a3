// The prompt box: a rounded frame around the multi-line prompt, which grows with its text from
// one short line (44 px) to 110 px and then scrolls, with the send button (or, while a prompt
// runs, the stop button) at its right end. Return sends, Shift+Return breaks the line, Escape
// hands the keys back to the editor, and the editor's undo and redo chords keep working here.
//
//   text height t   box height   text window          scrolls
//   t < 28          44           t, centred           no
//   28 ≤ t ≤ 94     t + 16       t, 8 below the top   no
//   t > 94          110          94, 8 below the top  yes
//
// While a prompt runs the box is dimmed, takes no input and shows no focus look.
import QtQuick
import Velmora.Ui

Item {
    id: box

    // Raised by Return and the send button with the text as typed; the panel decides.
    signal submit(string text)
    signal stop()

    readonly property alias input: input
    readonly property alias scroller: scroller
    readonly property bool running: AssistantState.assistant_busy

    readonly property real pad_x: ThemeState.palette.space_10
    readonly property real pad_y: ThemeState.palette.space_8
    readonly property real lowest: 28 + 2 * pad_y
    readonly property real text_height: input.contentHeight
    readonly property real box_height: Math.max(lowest, Math.min(Math.max(text_height + 2 * pad_y, lowest), 110))
    readonly property real text_max_height: Math.max(box_height - 2 * pad_y, 0)
    readonly property bool overflowing: text_height > text_max_height
    // The strip at the right is the round button's, with a gap before it.
    readonly property real text_width: Math.max(width - 2 * pad_x - (pad_y + 28), 0)
    readonly property real viewport_height: overflowing ? text_max_height : text_height
    readonly property real viewport_y: overflowing ? pad_y : (text_max_height - text_height) / 2 + pad_y
    readonly property real content_height: Math.max(viewport_height, text_height)
    readonly property bool focus_look: input.activeFocus && !running
    readonly property real button_x: width - pad_x - 28
    readonly property real button_y: overflowing ? box_height - pad_y - 28 : (box_height - 28) / 2

    // Sets the text window's offset, kept between the end of the text and its top.
    function scroll_to(y) {
        const wanted = isNaN(y) ? 0 : Math.min(y, 0);
        scroller.scroll_y = Math.max(Math.min(viewport_height - content_height, 0), wanted);
    }

    // Keeps the caret 8 px below the top and 24 px above the bottom of the text window while the
    // text scrolls.
    function follow_caret() {
        if (!overflowing)
            return;
        const c = input.cursorRectangle.y;
        const v = scroller.scroll_y;
        const h = viewport_height;
        const t = input.height;
        if (c + v < 8)
            scroller.scroll_y = Math.min(Math.max(h - t, 8 - c), 0);
        else if (c + v > h - 24)
            scroller.scroll_y = Math.min(Math.max(h - t, h - c - 24), 0);
    }

    height: box_height
    opacity: running ? 0.55 : 1

    Rectangle {
        objectName: "frame"
        anchors.fill: parent
        radius: ThemeState.palette.radius_medium
        border.width: 1
        border.color: box.focus_look ? ThemeState.palette.accent : "#14ffffff"
        color: box.focus_look ? Qt.lighter(ThemeState.palette.surface_card, 1.04) : ThemeState.palette.surface_card

        Behavior on color {
            ColorAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
        }
    }

    // A click beside the text puts the caret into the prompt.
    MouseArea {
        anchors.fill: parent
        enabled: !box.running
        cursorShape: Qt.IBeamCursor
        onClicked: input.forceActiveFocus()
    }

    Loader {
        objectName: "placeholder"
        x: box.pad_x
        active: input.text === "" && input.preeditText === ""
        sourceComponent: ThemedText {
            width: Math.max(box.width - 2 * box.pad_x - (box.pad_y + 28), 0)
            height: box.box_height
            text: "Describe an edit..."
            color: ThemeState.palette.text_muted
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }

    FocusScope {
        x: box.pad_x
        y: box.viewport_y
        width: box.text_width
        height: box.viewport_height

        // Keys the prompt leaves alone scroll its window.
        Keys.onPressed: event => {
            const y = scroller.scroll_y;
            switch (event.key) {
            case Qt.Key_Up: box.scroll_to(y + 40); break;
            case Qt.Key_Down: box.scroll_to(y - 40); break;
            case Qt.Key_PageUp: box.scroll_to(y + box.viewport_height); break;
            case Qt.Key_PageDown: box.scroll_to(y - box.viewport_height); break;
            case Qt.Key_Home: box.scroll_to(0); break;
            case Qt.Key_End: box.scroll_to(-box.content_height); break;
            default: return;
            }
            event.accepted = true;
        }

        OverlayScrollArea {
            id: scroller
            anchors.fill: parent
            content_width: box.text_width
            content_height: box.content_height
            vertical_bar.background: ThemeState.palette.scrollbar_track

            TextEdit {
                id: input
                objectName: "prompt_input"
                width: box.text_width
                height: box.overflowing ? Math.max(box.viewport_height, box.text_height) : box.text_height
                focus: true
                enabled: !box.running
                wrapMode: TextEdit.Wrap
                color: ThemeState.palette.text_primary
                selectedTextColor: ThemeState.palette.text_primary
                selectionColor: Qt.rgba(ThemeState.palette.accent.r, ThemeState.palette.accent.g,
                                        ThemeState.palette.accent.b, 0.33)
                font.family: ThemeState.palette.ui_font_family
                font.pixelSize: ThemeState.palette.text_body.size
                font.weight: ThemeState.palette.text_body.weight
                selectByMouse: true
                Accessible.role: Accessible.EditableText
                Accessible.name: text
                onCursorRectangleChanged: box.follow_caret()

                Keys.onPressed: event => {
                    const command = (event.modifiers & (Qt.ControlModifier | Qt.MetaModifier)) !== 0;
                    const shift = (event.modifiers & Qt.ShiftModifier) !== 0;
                    if (event.key === Qt.Key_Escape) {
                        AppShellState.focus_request = AppShellState.focus_request + 1;
                    } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !shift) {
                        box.submit(input.text);
                    } else if (event.key === Qt.Key_Z && command) {
                        if (shift)
                            TimelineActions.redo();
                        else
                            TimelineActions.undo();
                    } else if (event.key === Qt.Key_Y && command) {
                        TimelineActions.redo();
                    } else {
                        return;
                    }
                    event.accepted = true;
                }
            }
        }
    }

    Loader {
        objectName: "send_button"
        x: box.button_x
        y: box.button_y
        active: !box.running
        sourceComponent: PromptRoundButton {
            icon: "send"
            enabled: input.text !== ""
            opacity: enabled ? 1 : 0.55
            face_color: enabled ? ThemeState.palette.accent : ThemeState.palette.control_disabled
            icon_color: ThemeState.palette.accent_contrast
            onClicked: box.submit(input.text)
        }
    }

    Loader {
        objectName: "stop_button"
        x: box.button_x
        y: box.button_y
        active: box.running
        sourceComponent: PromptRoundButton {
            icon: "stop"
            face_color: hovered ? ThemeState.palette.ghost_fill_hover : ThemeState.palette.ghost_fill
            icon_color: ThemeState.palette.text_primary
            onClicked: box.stop()
        }
    }
}
