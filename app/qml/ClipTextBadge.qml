// A chip in the clip's header strip with a short bold text (the volume or the speed), 3 px of
// chip on either side of it.
import QtQuick
import Velmora.Ui

Rectangle {
    id: badge

    property bool dimmed: false
    property string label: ""

    y: 2
    width: badge_label.implicitWidth + 6
    height: 10
    radius: 2
    color: {
        const c = ThemeState.palette.accent;
        return Qt.rgba(c.r, c.g, c.b, (dimmed ? 51 : 84) / 255);
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Text {
        id: badge_label

        x: (badge.width - width) / 2
        y: (10 - height) / 2
        opacity: badge.dimmed ? 0.35 : 1
        text: badge.label
        color: ThemeState.palette.text_primary
        font.pixelSize: 8
        font.weight: Font.Bold
    }
}
