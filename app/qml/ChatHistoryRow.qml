// The row under the assistant's title: the chat history picker and "New chat". While a prompt
// runs both fade to 35 %, the picker is covered by a shield that swallows the pointer, a pick
// that still arrives is dropped, and "New chat" does not react.
import QtQuick
import Velmora.Ui

Item {
    id: row

    signal new_chat()

    readonly property bool running: AssistantState.assistant_busy
    readonly property real pad_x: ThemeState.palette.space_10
    readonly property real top_pad: ThemeState.palette.space_4
    readonly property real new_chat_width: new_chat_label.implicitWidth + 2 * ThemeState.palette.space_16

    height: 40

    Item {
        objectName: "picker_group"
        x: row.pad_x
        y: row.top_pad
        width: Math.max(row.width - 2 * row.pad_x - ThemeState.palette.space_8 - row.new_chat_width, 0)
        height: 28
        opacity: row.running ? 0.35 : 1

        SelectComboBox {
            objectName: "chat_picker"
            width: parent.width
            model: AssistantState.chat_history_labels
            value: AssistantState.current_chat_label
            placeholder: "Chat history"
            onSelected: label => {
                if (!AssistantState.assistant_busy)
                    AssistantState.open_chat(label);
            }
        }

        // Takes the presses that would open the picker during a run.
        Loader {
            objectName: "picker_shield"
            anchors.fill: parent
            active: row.running
            sourceComponent: MouseArea {}
        }
    }

    Item {
        objectName: "new_chat_group"
        x: row.width - row.pad_x - row.new_chat_width
        y: row.top_pad
        width: row.new_chat_width
        height: 26
        opacity: row.running ? 0.35 : 1

        Rectangle {
            anchors.fill: parent
            radius: ThemeState.palette.radius_small
            border.width: 1
            border.color: "#22ffffff"
            color: new_chat_touch.containsMouse && !row.running ? "#14ffffff" : "#00000000"

            ThemedText {
                id: new_chat_label
                width: parent.width
                height: 26
                text: "New chat"
                text_style: ThemeState.palette.text_label
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }

            MouseArea {
                id: new_chat_touch
                anchors.fill: parent
                enabled: !row.running
                hoverEnabled: true
                onClicked: row.new_chat()
            }
        }
    }
}
