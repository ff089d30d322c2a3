// The compact drop-down field: 28 px high, the current value (or the muted placeholder while
// there is none) with a small "v" at its right end. A click opens the list of `model` 4 px below
// the field; picking a row raises `selected` with the row's text and closes the list. The field
// keeps no selection: its user binds `value` to its own state and changes that state in
// `selected`.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora.Ui

Rectangle {
    id: combo

    property var model: []
    property string value: ""
    property string placeholder: "Select"
    signal selected(string value)

    readonly property alias popup: list_popup

    implicitWidth: row.implicitWidth
    implicitHeight: 28
    height: 28
    radius: ThemeState.palette.radius_small
    // Fixed fills, the same in every theme.
    color: touch.containsMouse ? "#232323" : "#1a1a1a"

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: ThemeState.palette.space_8
        anchors.rightMargin: ThemeState.palette.space_8
        spacing: ThemeState.palette.space_4

        ThemedText {
            Layout.fillWidth: true
            Layout.preferredHeight: 28
            text: combo.value === "" ? combo.placeholder : combo.value
            color: combo.value === "" ? ThemeState.palette.text_muted : ThemeState.palette.text_primary
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }

        ThemedText {
            Layout.preferredWidth: 12
            Layout.maximumWidth: 12
            Layout.preferredHeight: 28
            text: "v"
            color: ThemeState.palette.text_muted
            text_style: ThemeState.palette.text_small
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            // Every opening is a fresh list.
            list_popup.close();
            list_popup.open();
        }
    }

    Popup {
        id: list_popup

        x: 0
        y: 32
        width: combo.width
        height: 260
        padding: ThemeState.palette.space_8
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape

        background: Rectangle {
            color: ThemeState.palette.surface_popup
            border.width: 1
            border.color: "#1fffffff"
            radius: ThemeState.palette.radius_medium
        }

        contentItem: OverlayScrollArea {
            content_width: width
            content_height: rows.implicitHeight

            Column {
                id: rows
                width: list_popup.availableWidth

                Repeater {
                    model: combo.model

                    Rectangle {
                        id: option
                        required property int index
                        required property string modelData

                        objectName: "option_" + index
                        width: rows.width
                        height: 26
                        radius: ThemeState.palette.radius_small
                        color: option_touch.containsMouse ? "#10ffffff" : "transparent"

                        ThemedText {
                            x: ThemeState.palette.space_8
                            width: option.width - 2 * ThemeState.palette.space_8
                            height: 26
                            text: option.modelData
                            color: option.modelData === combo.value ? ThemeState.palette.accent
                                                                    : ThemeState.palette.text_primary
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                        }

                        MouseArea {
                            id: option_touch
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: {
                                combo.selected(option.modelData);
                                list_popup.close();
                                AppShellState.focus_request = AppShellState.focus_request + 1;
                            }
                        }
                    }
                }
            }
        }
    }
}
