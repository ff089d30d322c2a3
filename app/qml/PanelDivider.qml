// A thin rule between two regions of a panel (the library's tab bar and body, the timeline):
// the parent places it and gives its length; the theme gives its thickness and colour.
//
//   PanelDivider { vertical: true; height: body_height }
import QtQuick
import Velmora.Ui

Rectangle {
    // Across which axis the hairline thickness applies: true for a vertical rule.
    property bool vertical: false

    color: ThemeState.palette.divider
    width: vertical ? ThemeState.palette.hairline : implicitWidth
    height: vertical ? implicitHeight : ThemeState.palette.hairline
}
