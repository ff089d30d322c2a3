// The one-line name field of the timeline's small popups (marker and track rename): a framed
// ThemedTextField whose fill and border ease over 120 ms between rest, hover and focus. Gaining
// the focus selects the whole text, so typing replaces the old name; Enter raises `accepted`;
// Escape puts back the text saved at the last focus gain or Enter and raises `cancelled`.
//
//   PopupTextField { text: row.name; accessible_name: "Track name"; onAccepted: text => commit(text) }
import QtQuick
import Velmora.Ui

Rectangle {
    id: field

    property alias text: input_field.text
    property alias accessible_name: input_field.accessible_name
    readonly property bool has_focus: input_field.has_focus
    readonly property bool hovered: hover.hovered
    readonly property alias input: input_field.input
    readonly property color accent: ThemeState.palette.accent

    signal accepted(string text)
    signal cancelled()
    signal edited(string text)

    function focus_input() {
        input_field.input.forceActiveFocus();
    }

    width: 204
    height: 28
    radius: ThemeState.palette.radius_small
    border.width: 1
    // The greys are the same in every theme.
    color: has_focus ? "#202020" : hovered ? "#1E1E1E" : "#1A1A1A"
    border.color: has_focus ? accent : Qt.rgba(1, 1, 1, 20 / 255)

    Behavior on color {
        ColorAnimation { duration: 120; easing.type: Easing.BezierSpline; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
    }
    Behavior on border.color {
        ColorAnimation { duration: 120; easing.type: Easing.BezierSpline; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
    }

    HoverHandler {
        id: hover

        cursorShape: Qt.IBeamCursor
    }

    TapHandler {
        onTapped: field.focus_input()
    }

    ThemedTextField {
        id: input_field

        x: ThemeState.palette.space_8
        width: Math.max(field.width - 2 * ThemeState.palette.space_8, 0)
        height: field.height
        input.selectionColor: Qt.rgba(field.accent.r, field.accent.g, field.accent.b, 84 / 255)
        input.selectedTextColor: ThemeState.palette.text_primary

        onFocus_gained: input.selectAll()
        onAccepted: field.accepted(text)
        onText_edited: field.edited(text)
        // The input leaves Escape to its parent.
        Keys.onEscapePressed: event => {
            text = text_at_focus;
            input.ensureVisible(0);
            event.accepted = true;
            field.cancelled();
        }
    }
}
