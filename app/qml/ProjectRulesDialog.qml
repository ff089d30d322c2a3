// The project rules editor in the assistant panel: the rules saved with the open project and added
// to every prompt. It edits the panel's `rules_edit_text` in place; Save hands it to
// AssistantState.save_project_rules exactly as typed, Cancel or Escape puts the published rules
// back. Closing itself hands the keys back to the main window.
import QtQuick
import Velmora.Ui

Item {
    id: dialog

    // The assistant panel: owner of the edited text and of the open flag.
    required property Item owner
    signal save()
    signal cancel()

    readonly property real pad: ThemeState.palette.space_10
    readonly property real gap: ThemeState.palette.space_8
    readonly property real row_width: width - 2 * pad
    readonly property real view_width: Math.max(row_width - 2 * pad, 0)
    readonly property real view_height: Math.max(90 - 2 * gap, 0)
    readonly property real content_height: Math.max(view_height, input.implicitHeight)
    readonly property alias input: input
    readonly property alias scroller: scroller

    implicitHeight: column.implicitHeight + 2 * pad

    function close_self() {
        owner.rules_dialog_open = false;
        AppShellState.focus_request = AppShellState.focus_request + 1;
    }

    onSave: {
        AssistantState.save_project_rules(owner.rules_edit_text);
        close_self();
    }
    onCancel: {
        owner.rules_edit_text = ProjectState.project_rules;
        close_self();
    }

    // Scrolls the editor's view, never past either end of the text.
    function scroll_to(target) {
        scroller.scroll_y = Math.max(Math.min(view_height - content_height, 0), Math.min(target, 0));
    }

    // Keeps the caret's line in view: its top at least 8 px below the top, 24 px of room below it.
    function follow_caret() {
        const y = input.cursorRectangle.y;
        const vy = scroller.scroll_y;
        const v = view_height;
        const h = content_height;
        if (y + vy < 8)
            scroller.scroll_y = Math.min(Math.max(v - h, 8 - y), 0);
        else if (y + vy > v - 24)
            scroller.scroll_y = Math.min(Math.max(v - h, v - y - 24), 0);
    }

    // The text may grow after the caret has moved onto its new line.
    onContent_heightChanged: if (input.activeFocus) follow_caret()

    Rectangle {
        anchors.fill: parent
        color: ThemeState.palette.surface_card
        border.width: 1
        border.color: ThemeState.palette.card_border
        radius: ThemeState.palette.radius_medium
    }

    Column {
        id: column
        x: dialog.pad
        y: dialog.pad
        width: dialog.row_width
        spacing: dialog.gap

        ThemedText {
            width: parent.width
            text: "Project rules"
            text_style: ThemeState.palette.text_label
        }

        ThemedText {
            width: parent.width
            text: "Saved with this project and added to every prompt, alongside your rules in ~/.velmora/agent/rules."
            color: ThemeState.palette.text_muted
            text_style: ThemeState.palette.text_small
            wrapMode: Text.Wrap
        }

        Rectangle {
            id: frame
            objectName: "rules_editor_frame"
            readonly property color base: ThemeState.palette.surface_card
            width: parent.width
            height: 90
            radius: ThemeState.palette.radius_medium
            color: input.activeFocus ? Qt.hsva(base.hsvHue, base.hsvSaturation, Math.min(base.hsvValue * 1.04, 1), base.a)
                                     : base
            border.width: 1
            border.color: input.activeFocus ? ThemeState.palette.accent : "#14ffffff"
            clip: true

            Behavior on border.color {
                ColorAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
            }

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.IBeamCursor
                onClicked: input.forceActiveFocus()
            }

            OverlayScrollArea {
                id: scroller
                objectName: "rules_scroller"
                x: dialog.pad
                y: dialog.gap
                width: dialog.view_width
                height: dialog.view_height
                content_width: width
                content_height: dialog.content_height
                vertical_bar.background: ThemeState.palette.scrollbar_track

                // Keys the editor leaves alone scroll its view.
                Keys.onPressed: event => {
                    const y = scroll_y;
                    switch (event.key) {
                    case Qt.Key_Up: dialog.scroll_to(y + 40); break;
                    case Qt.Key_Down: dialog.scroll_to(y - 40); break;
                    case Qt.Key_PageUp: dialog.scroll_to(y + dialog.view_height); break;
                    case Qt.Key_PageDown: dialog.scroll_to(y - dialog.view_height); break;
                    case Qt.Key_Home: dialog.scroll_to(0); break;
                    case Qt.Key_End: dialog.scroll_to(-dialog.content_height); break;
                    default: return;
                    }
                    event.accepted = true;
                }

                TextEdit {
                    id: input
                    objectName: "rules_input"
                    width: dialog.view_width
                    height: dialog.content_height
                    text: dialog.owner.rules_edit_text
                    wrapMode: TextEdit.Wrap
                    cursorDelegate: Rectangle {
                        width: 1
                        color: ThemeState.palette.text_primary
                        visible: input.activeFocus
                    }
                    color: ThemeState.palette.text_primary
                    selectedTextColor: ThemeState.palette.text_primary
                    selectionColor: Qt.rgba(ThemeState.palette.accent.r, ThemeState.palette.accent.g,
                                            ThemeState.palette.accent.b, 0.33)
                    font.pixelSize: ThemeState.palette.text_body.size
                    font.weight: ThemeState.palette.text_body.weight
                    selectByMouse: true
                    Accessible.role: Accessible.EditableText
                    Accessible.name: "Project rules"
                    Accessible.description: "Add project-specific instructions"
                    onTextChanged: if (dialog.owner.rules_edit_text !== text) dialog.owner.rules_edit_text = text
                    onCursorRectangleChanged: dialog.follow_caret()
                    Keys.onPressed: event => {
                        if (event.key === Qt.Key_Escape) {
                            event.accepted = true;
                            dialog.cancel();
                        }
                    }
                }
            }

            Loader {
                objectName: "rules_placeholder"
                active: dialog.owner.rules_edit_text === "" && input.preeditText === ""
                x: dialog.pad
                y: dialog.gap
                sourceComponent: ThemedText {
                    width: Math.max(frame.width - 2 * dialog.pad, 0)
                    height: ThemeState.palette.text_body.size + 6
                    text: "Add project-specific instructions\u2026"
                    color: ThemeState.palette.text_muted
                    text_style: ThemeState.palette.text_body
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
            }
        }

        Row {
            height: 26
            spacing: dialog.gap

            CardButton {
                objectName: "save_button"
                text: "Save"
                accent: true
                onClicked: dialog.save()
            }

            CardButton {
                objectName: "cancel_button"
                text: "Cancel"
                onClicked: dialog.cancel()
            }
        }
    }
}
