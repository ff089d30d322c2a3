// The reasoning summary the provider streamed, as a collapsible card. The header always reads
// "Reasoning summary" with its disclaimer; the summary shows below it while the row is open: live
// (the last row of a running prompt, which a click cannot close) or opened by the user.
import QtQuick
import Velmora.Ui

Rectangle {
    id: card

    property string text: ""
    property real content_width: 0
    property bool live: false
    // The user's choice, kept by the transcript entry.
    property bool user_open: false
    readonly property bool expanded: live || user_open
    signal toggled()

    readonly property real header_height: 38
    readonly property color muted: ThemeState.palette.text_muted

    function with_alpha(c, a) {
        return Qt.rgba(c.r, c.g, c.b, a);
    }

    width: content_width
    height: header_height + (divider.item ? divider.item.height : 0) + (body.item ? body.item.height : 0)
    color: ThemeState.palette.surface_card
    radius: ThemeState.palette.radius_small
    border.width: ThemeState.palette.hairline
    border.color: with_alpha(muted, 0.28)

    Rectangle {
        id: header
        objectName: "header"
        width: card.content_width
        height: card.header_height
        radius: ThemeState.palette.radius_small
        color: touch.containsMouse ? card.with_alpha(ThemeState.palette.text_primary, 0.04) : "#00000000"

        ThemedText {
            objectName: "chevron"
            x: ThemeState.palette.space_8
            width: 12
            height: card.header_height
            text: card.expanded ? "\u25BC" : "\u25B6"
            color: card.muted
            text_style: ({ size: 9, weight: 500, italic: false })
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        Column {
            x: ThemeState.palette.space_8 + 12 + ThemeState.palette.space_8
            width: card.content_width - x - ThemeState.palette.space_8
            anchors.verticalCenter: parent.verticalCenter

            ThemedText {
                width: parent.width
                text: "Reasoning summary"
                color: ThemeState.palette.text_secondary
                text_style: ThemeState.palette.text_small
            }
            ThemedText {
                width: parent.width
                text: "Provider-generated \u00B7 not raw chain-of-thought"
                color: card.muted
                text_style: ({ size: 9, weight: 400, italic: false })
            }
        }

        MouseArea {
            id: touch
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                if (!card.live)
                    card.toggled();
            }
        }
    }

    Loader {
        id: divider
        y: card.header_height
        active: card.expanded
        sourceComponent: Rectangle {
            width: card.content_width
            height: ThemeState.palette.hairline
            color: card.with_alpha(card.muted, 0.18)
        }
    }

    Loader {
        id: body
        objectName: "reasoning_body"
        y: card.header_height + (divider.item ? divider.item.height : 0)
        active: card.expanded
        sourceComponent: Item {
            width: card.content_width
            height: summary.implicitHeight + ThemeState.palette.space_8 + ThemeState.palette.space_10

            ThemedText {
                id: summary
                x: ThemeState.palette.space_10
                y: ThemeState.palette.space_8
                width: card.content_width - 2 * ThemeState.palette.space_10
                text: card.text
                color: ThemeState.palette.text_secondary
                text_style: ThemeState.palette.text_small
                wrapMode: Text.Wrap
            }
        }
    }
}
