// A 14 × 10 chip in the clip's header strip with a small glyph: the muted speaker, the fade ramp
// or the stepped volume line. The chip is the accent at a third of its strength.
import QtQuick
import QtQuick.Shapes
import Velmora.Ui

Rectangle {
    id: badge

    property bool dimmed: false
    property string glyph: ""    // an SVG path in a 10 × 10 box
    property bool filled: true   // the glyph is filled (else only stroked)
    property bool stroked: true

    y: 2
    width: 14
    height: 10
    radius: 2
    color: {
        const c = ThemeState.palette.accent;
        return Qt.rgba(c.r, c.g, c.b, (dimmed ? 51 : 84) / 255);
    }

    Item {
        x: 2.5
        y: 0.5
        width: 9
        height: 9
        opacity: badge.dimmed ? 0.35 : 1

        Shape {
            anchors.fill: parent
            antialiasing: true
            clip: true

            ShapePath {
                fillColor: badge.filled ? ThemeState.palette.text_primary : "transparent"
                strokeColor: badge.stroked ? ThemeState.palette.text_primary : "transparent"
                strokeWidth: badge.stroked ? 1 : 0
                scale: Qt.size(0.9, 0.9)
                PathSvg { path: badge.glyph }
            }
        }
    }
}
