// One tab of the library panel's tab bar: a 20 px icon over its label, tinted with the accent
// while its id is the selected tab, with the primary text colour under the pointer, else the
// secondary text colour. A click selects the tab and hands the keys back to the editor.
import QtQuick
import Qt5Compat.GraphicalEffects
import Velmora.Ui

Item {
    id: tab

    required property string tab_id
    required property string label
    required property url icon

    readonly property bool selected: LibraryBrowserState.library_tab === tab_id
    readonly property bool hovered: touch.containsMouse
    readonly property color tint: selected ? ThemeState.palette.accent
                                           : hovered ? ThemeState.palette.text_primary : ThemeState.palette.text_secondary
    // 12 px, weight 600 in every theme: the tab's own constants.
    readonly property var label_style: ({ size: 12, weight: 600, italic: false })

    width: Math.max(caption.implicitWidth + 10, 38)
    Accessible.role: Accessible.PageTab
    Accessible.name: label

    Column {
        anchors.verticalCenter: parent.verticalCenter
        width: tab.width
        spacing: 5

        Item {
            width: tab.width
            height: 20

            Image {
                id: glyph
                anchors.horizontalCenter: parent.horizontalCenter
                width: 20
                height: 20
                sourceSize: Qt.size(40, 40)
                source: tab.icon
                visible: false
            }
            ColorOverlay {
                anchors.fill: glyph
                source: glyph
                color: tab.tint
            }
        }
        ThemedText {
            id: caption
            width: tab.width
            horizontalAlignment: Text.AlignHCenter
            text: tab.label
            text_style: tab.label_style
            color: tab.tint
        }
    }

    MouseArea {
        id: touch
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            LibraryBrowserState.library_tab = tab.tab_id;
            AppShellState.focus_request = Math.min(AppShellState.focus_request + 1, 2147483647);
        }
    }
}
