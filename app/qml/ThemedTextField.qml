// The shared single-line text field. It remembers its text when it gains the keyboard focus and,
// when it loses the focus, reports the text and whether it differs from the remembered one, then
// shows the start of the text again. Accepting (Return) also remembers the text, so leaving the
// field afterwards reports no change. Components commit on focus_lost with changed == true.
//
//   ThemedTextField {
//       text: StockMediaState.query
//       onText_edited: StockMediaState.query = text
//       onFocus_lost: (text, changed) => { if (changed) commit(text) }
//   }
import QtQuick
import Velmora.Ui

Item {
    id: field

    property alias text: input.text
    // The text at the last focus gain, focus loss or accept; follows `text` until then.
    property string text_at_focus: text
    // How far the text is scrolled to keep the cursor visible (the input scrolls itself).
    readonly property real text_offset_x: input.offset_x
    property alias placeholder: placeholder_label.text
    property alias accessible_name: input.accessible_name
    readonly property bool has_focus: input.activeFocus
    readonly property alias input: input

    signal focus_gained()
    signal focus_lost(string text, bool changed)
    signal text_edited()
    signal accepted()

    implicitWidth: 200
    implicitHeight: 28
    clip: true

    onHas_focusChanged: {
        if (has_focus) {
            text_at_focus = text;
            focus_gained();
        } else {
            const changed = text !== text_at_focus;
            focus_lost(text, changed);
            // A focus_lost handler may have changed the text.
            text_at_focus = text;
            input.ensureVisible(0);
            input.update_offset();
        }
    }

    TextInput {
        id: input

        property string accessible_name: ""
        property real offset_x: 0

        function update_offset() {
            offset_x = Math.max(0, -positionToRectangle(0).x);
        }

        width: field.width
        height: field.height
        verticalAlignment: TextInput.AlignVCenter
        autoScroll: true
        color: ThemeState.palette.text_primary
        selectionColor: ThemeState.palette.accent
        selectedTextColor: ThemeState.palette.accent_contrast
        font.family: ThemeState.palette.ui_font_family
        font.pixelSize: ThemeState.palette.text_body.size
        font.weight: ThemeState.palette.text_body.weight

        Accessible.role: Accessible.EditableText
        Accessible.name: accessible_name

        onTextEdited: field.text_edited()
        onAccepted: {
            field.text_at_focus = text;
            field.accepted();
        }
        onCursorRectangleChanged: update_offset()
        onTextChanged: update_offset()
    }

    ThemedText {
        id: placeholder_label

        anchors.verticalCenter: parent.verticalCenter
        visible: input.text.length === 0
        color: ThemeState.palette.text_muted
        Accessible.ignored: true
    }
}
