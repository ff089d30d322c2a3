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
    property alias placeholder: placeholder_label.placeholder
    property alias accessible_name: input.accessible_name
    // Masked characters (the toolkit's mask; copying is refused) and an empty accessible value.
    property bool password: false
    // The theme's monospace family for the text and the placeholder.
    property bool mono: false
    property color text_color: ThemeState.palette.text_primary
    property color selection_color: ThemeState.palette.accent
    property color selected_text_color: ThemeState.palette.accent_contrast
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
        echoMode: field.password ? TextInput.Password : TextInput.Normal
        color: field.text_color
        selectionColor: field.selection_color
        selectedTextColor: field.selected_text_color
        font.family: field.mono ? ThemeState.palette.mono_font_family : ThemeState.palette.ui_font_family
        font.pixelSize: ThemeState.palette.text_body.size
        font.weight: ThemeState.palette.text_body.weight

        Accessible.role: Accessible.EditableText
        Accessible.name: accessible_name
        // The toolkit reports a field's `text` as its accessible value, masked or not: a password
        // field is announced through the stand-in below instead.
        Accessible.ignored: field.password

        onTextEdited: field.text_edited()
        onAccepted: {
            field.text_at_focus = text;
            field.accepted();
        }
        onCursorRectangleChanged: update_offset()
        onTextChanged: update_offset()
    }

    // A password field as assistive technology sees it: the same role, name and focus, a value
    // that is always empty.
    Item {
        readonly property string text: ""

        anchors.fill: input
        Accessible.role: Accessible.EditableText
        Accessible.name: input.accessible_name
        Accessible.passwordEdit: true
        Accessible.focusable: true
        Accessible.focused: input.activeFocus
        Accessible.ignored: !field.password
    }

    ThemedText {
        id: placeholder_label
        objectName: "placeholder"

        property string placeholder: ""

        width: field.width
        anchors.verticalCenter: parent.verticalCenter
        // Gone as soon as there is text or an input-method composition.
        text: input.text.length === 0 && input.preeditText.length === 0 ? placeholder : ""
        color: ThemeState.palette.text_muted
        mono: field.mono
        elide: Text.ElideRight
        Accessible.ignored: true
    }
}
