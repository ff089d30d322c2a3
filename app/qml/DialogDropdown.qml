// The dialogs' choice box: a closed box showing the chosen option's label, and a list of the
// options under it while expanded. The owner sets `dropdown_options` (labels in display order)
// and reads `dropdown_selected_index`.
//
// The shown text follows the list and the index: replacing the list clamps the index into it (0
// for an empty list), and an index outside the list shows an empty text while keeping its value.
// These handlers do not run for the values given at creation; the start-up in
// Component.onCompleted shows the first text.
import QtQuick
import Velmora.Ui

Item {
    id: dropdown

    property var dropdown_options: []
    property int dropdown_selected_index: 0
    property string dropdown_current_text: ""
    // The option list is open.
    property bool expanded: false
    // The focus ring is asked for without keyboard focus; opening the list clears it.
    property bool show_focus_ring: false
    property bool created: false

    implicitWidth: 160
    implicitHeight: 32

    Accessible.role: Accessible.ComboBox
    Accessible.name: dropdown_current_text

    function option_count() {
        return dropdown_options ? dropdown_options.length : 0;
    }
    function refresh_text() {
        const n = option_count();
        dropdown_current_text = dropdown_selected_index >= 0 && dropdown_selected_index < n
                ? String(dropdown_options[dropdown_selected_index]) : "";
    }

    onDropdown_optionsChanged: {
        if (!created) return;
        const n = option_count();
        dropdown_selected_index = n !== 0 ? Math.max(Math.min(dropdown_selected_index, n - 1), 0) : 0;
        refresh_text();
    }
    onDropdown_selected_indexChanged: if (created) refresh_text()
    onExpandedChanged: if (expanded) show_focus_ring = false
    onEnabledChanged: if (!enabled) expanded = false
    Component.onCompleted: {
        created = true;
        refresh_text();
    }

    Rectangle {
        id: box
        anchors.fill: parent
        radius: ThemeState.palette.radius_small
        color: "#40000000"
        border.width: 1
        border.color: box_touch.containsMouse && dropdown.enabled ? "#33ffffff" : "#14ffffff"
        opacity: dropdown.enabled ? 1.0 : 0.35

        ThemedText {
            x: ThemeState.palette.space_8
            width: parent.width - 2 * ThemeState.palette.space_8 - 18
            height: parent.height
            text: dropdown.dropdown_current_text
            text_style: ThemeState.palette.text_label
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            Accessible.ignored: true
        }

        ThemedText {
            x: parent.width - 18 - ThemeState.palette.space_8 / 2
            width: 18
            height: parent.height
            text: "▾"
            color: ThemeState.palette.text_secondary
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Accessible.ignored: true
        }

        MouseArea {
            id: box_touch
            objectName: "box_touch"
            anchors.fill: parent
            hoverEnabled: true
            enabled: dropdown.enabled
            onClicked: dropdown.expanded = !dropdown.expanded
        }
    }

    // The focus ring: over the box while enabled and focused or asked for.
    Loader {
        anchors.fill: parent
        active: dropdown.enabled && (dropdown.activeFocus || dropdown.show_focus_ring)
        sourceComponent: Rectangle {
            color: "transparent"
            radius: 3
            border.width: 2
            border.color: ThemeState.palette.accent
            Rectangle {
                anchors.fill: parent
                anchors.margins: 2
                color: "transparent"
                radius: ThemeState.palette.radius_small
                border.width: 1
                border.color: "#40000000"
            }
        }
    }

    // The option list, under the box and above what follows it.
    Loader {
        id: list_host
        objectName: "option_list"
        y: dropdown.height + 2
        width: dropdown.width
        z: 1000
        active: dropdown.expanded
        sourceComponent: Rectangle {
            width: list_host.width
            height: options_column.implicitHeight + 8
            radius: ThemeState.palette.radius_small
            color: ThemeState.palette.surface_popup
            border.width: 1
            border.color: "#22ffffff"

            Column {
                id: options_column
                x: 0
                y: 4
                width: parent.width

                Repeater {
                    model: dropdown.dropdown_options
                    Rectangle {
                        id: option_row
                        required property int index
                        required property var modelData
                        objectName: "option_" + index
                        width: options_column.width
                        height: 26
                        color: option_touch.containsMouse ? "#14ffffff"
                             : index === dropdown.dropdown_selected_index ? "#0affffff" : "transparent"

                        ThemedText {
                            x: ThemeState.palette.space_8
                            width: parent.width - 2 * ThemeState.palette.space_8
                            height: parent.height
                            text: String(option_row.modelData)
                            text_style: ThemeState.palette.text_label
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                        }

                        MouseArea {
                            id: option_touch
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: {
                                dropdown.dropdown_selected_index = option_row.index;
                                dropdown.expanded = false;
                            }
                        }
                    }
                }
            }
        }
    }
}
