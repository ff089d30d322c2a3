// The open project's name in the middle of the top bar: a 280 × 28 field that reads like a
// title and turns into a one-line editor when clicked.
//
//   Enter        commits the typed name, shows the project's name again, gives the keys back
//   Escape       abandons the edit, shows the project's name again, gives the keys back
//   focus loss   commits a changed name as Enter does; an unchanged one just shows the name
//
// A commit sends the name without control and bidirectional formatting characters and trimmed;
// a name that is empty after that is never sent. The project takes the new name once the
// preview worker publishes it, so the field shows the name the project really has. While the
// field has the focus a newly published name does not disturb the typing.
import QtQuick
import Velmora.Ui

Item {
    id: field

    // The name shown while not editing.
    property string project_title: ""
    readonly property alias input: input
    readonly property bool has_focus: input.activeFocus
    // The text when the field last gained the focus or was committed or abandoned.
    property string text_at_focus: ""

    function show_title() {
        input.text = project_title;
        text_at_focus = input.text;
        input.ensureVisible(0);
    }
    function commit(typed) {
        const name = ProjectState.project_name_to_commit(typed);
        if (name !== "")
            ProjectState.rename_project(name);
    }
    function give_keys_back() {
        AppShellState.focus_request = AppShellState.focus_request + 1;
    }

    width: 280
    height: 28

    onProject_titleChanged: if (!has_focus) show_title()
    Component.onCompleted: show_title()
    onHas_focusChanged: {
        if (has_focus) {
            text_at_focus = input.text;
        } else {
            if (input.text !== text_at_focus)
                commit(input.text);
            show_title();
        }
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: ThemeState.palette.radius_small
        border.width: 1
        // The field's own greys and faint border are the same in every theme.
        color: field.has_focus ? "#202020" : touch.containsMouse ? "#1e1e1e" : "#1a1a1a"
        border.color: field.has_focus ? ThemeState.palette.accent : "#14ffffff"

        Behavior on color {
            ColorAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
        }
        Behavior on border.color {
            ColorAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
        }
    }

    // A click anywhere in the box, its side margins included, starts editing.
    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.IBeamCursor
        onClicked: input.forceActiveFocus()
    }

    Item {
        id: viewport
        x: ThemeState.palette.space_8
        width: Math.max(field.width - 2 * ThemeState.palette.space_8, 0)
        height: field.height
        clip: true

        TextInput {
            id: input
            width: viewport.width
            height: viewport.height
            horizontalAlignment: TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignVCenter
            autoScroll: true
            color: ThemeState.palette.text_primary
            selectionColor: Qt.rgba(ThemeState.palette.accent.r, ThemeState.palette.accent.g,
                                    ThemeState.palette.accent.b, 0.33)
            selectedTextColor: ThemeState.palette.text_primary
            selectByMouse: true
            font.family: ThemeState.palette.ui_font_family
            font.pixelSize: ThemeState.palette.text_body.size
            font.weight: ThemeState.palette.text_body.weight

            Accessible.role: Accessible.EditableText
            Accessible.name: "Project title"

            onAccepted: {
                field.commit(text);
                field.show_title();
                field.give_keys_back();
            }
            Keys.onEscapePressed: (event) => {
                event.accepted = true;
                field.show_title();
                field.give_keys_back();
            }
        }
    }
}
