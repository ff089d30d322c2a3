// The card that asks the user to run or decline one system tool call of the assistant before it
// runs: the question, the call's arguments in a box that grows to a cap and then scrolls, a fixed
// warning and "Run" / "Decline". It shows what AssistantState holds and raises approve_tool or
// decline_tool; the agent's approval gate clears the request, which removes the card.
//
// An answer must never need the pointer: the card takes the keys when it appears (the prompt box
// is locked while the assistant runs), Tab reaches both buttons, Return or Enter presses the
// focused one and Escape anywhere in the card declines. Return alone never runs the tool.
import QtQuick
import Velmora.Ui

FocusScope {
    id: card

    // The height of the panel column the card sits in; the arguments box stops at a quarter of it.
    property real column_height: 0
    signal approve()
    signal decline()

    readonly property real pad: ThemeState.palette.space_10
    readonly property real gap: ThemeState.palette.space_8
    readonly property real content_width: width - 2 * pad
    // An empty text still measures one line; the box has nothing to show then.
    readonly property real details_preferred_height: details.text === "" ? 0 : details.implicitHeight
    readonly property real details_box_height: Math.min(details_preferred_height, Math.max(0.25 * column_height, 80))
    readonly property alias details_box: details_box
    readonly property alias run_button: run_button
    readonly property alias decline_button: decline_button

    implicitHeight: column.implicitHeight + 2 * pad

    Component.onCompleted: forceActiveFocus()
    onApprove: AssistantState.approve_tool()
    onDecline: AssistantState.decline_tool()
    Keys.onEscapePressed: card.decline()
    // Tab from the card reaches Run, then Decline, then leaves it; Backtab goes back the same way.
    Keys.onTabPressed: event => {
        if (decline_button.activeFocus)
            event.accepted = false;
        else
            (run_button.activeFocus ? decline_button : run_button).forceActiveFocus(Qt.TabFocusReason);
    }
    Keys.onBacktabPressed: event => {
        if (decline_button.activeFocus)
            run_button.forceActiveFocus(Qt.BacktabFocusReason);
        else
            event.accepted = false;
    }

    Rectangle {
        anchors.fill: parent
        color: ThemeState.palette.surface_card
        border.width: 1
        border.color: ThemeState.palette.card_border
        radius: ThemeState.palette.radius_medium
    }

    Column {
        id: column
        x: card.pad
        y: card.pad
        width: card.content_width
        spacing: card.gap

        ThemedText {
            objectName: "approval_title"
            width: parent.width
            text: AssistantState.tool_approval_title
            text_style: ThemeState.palette.text_label
            wrapMode: Text.Wrap
        }

        OverlayScrollArea {
            id: details_box
            objectName: "approval_details"
            width: parent.width
            height: card.details_box_height
            content_width: width
            content_height: card.details_preferred_height

            ThemedText {
                id: details
                width: details_box.width
                text: AssistantState.tool_approval_detail
                mono: true
                color: ThemeState.palette.text_secondary
                text_style: ThemeState.palette.text_small
                wrapMode: Text.Wrap
            }
        }

        ThemedText {
            objectName: "approval_warning"
            width: parent.width
            text: "This action runs now and cannot be undone from Velmora."
            color: ThemeState.palette.danger
            text_style: ThemeState.palette.text_small
            wrapMode: Text.Wrap
        }

        Row {
            height: 26
            spacing: card.gap

            CardButton {
                id: run_button
                objectName: "run_button"
                text: "Run"
                accent: true
                keyboard_reachable: true
                onClicked: card.approve()
            }

            CardButton {
                id: decline_button
                objectName: "decline_button"
                text: "Decline"
                keyboard_reachable: true
                onClicked: card.decline()
            }
        }
    }
}
