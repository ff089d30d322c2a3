// The 28 px round button at the right end of the prompt box: "send" (an arrow up) or "stop" (a
// rounded square), its icon drawn from the icon's vector outline in one colour.
import QtQuick
import Velmora.Ui

Item {
    id: button

    // "send" or "stop".
    property string icon: "send"
    property color face_color: ThemeState.palette.accent
    property color icon_color: ThemeState.palette.accent_contrast
    readonly property bool hovered: touch.containsMouse
    signal clicked()

    width: 28
    height: 28

    Rectangle {
        objectName: "face"
        anchors.fill: parent
        radius: 14
        color: button.face_color
    }

    // The outlines are drawn in a 24 × 24 box, scaled to 16 × 16.
    Canvas {
        id: glyph
        objectName: "icon"
        x: 6
        y: 6
        width: 16
        height: 16
        Accessible.role: Accessible.Graphic

        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            ctx.scale(width / 24, height / 24);
            ctx.strokeStyle = button.icon_color;
            ctx.lineCap = "round";
            ctx.lineJoin = "round";
            if (button.icon === "send") {
                ctx.lineWidth = 2;
                ctx.globalAlpha = 0.5;
                ctx.beginPath();
                ctx.moveTo(12, 20);
                ctx.lineTo(12, 4);
                ctx.stroke();
                ctx.globalAlpha = 1;
                ctx.beginPath();
                ctx.moveTo(18, 10);
                ctx.lineTo(12, 4);
                ctx.lineTo(6, 10);
                ctx.stroke();
            } else {
                ctx.lineWidth = 1.5;
                ctx.beginPath();
                ctx.moveTo(2, 12);
                ctx.bezierCurveTo(2, 7.28595, 2, 4.92893, 3.46447, 3.46447);
                ctx.bezierCurveTo(4.92893, 2, 7.28595, 2, 12, 2);
                ctx.bezierCurveTo(16.714, 2, 19.0711, 2, 20.5355, 3.46447);
                ctx.bezierCurveTo(22, 4.92893, 22, 7.28595, 22, 12);
                ctx.bezierCurveTo(22, 16.714, 22, 19.0711, 20.5355, 20.5355);
                ctx.bezierCurveTo(19.0711, 22, 16.714, 22, 12, 22);
                ctx.bezierCurveTo(7.28595, 22, 4.92893, 22, 3.46447, 20.5355);
                ctx.bezierCurveTo(2, 19.0711, 2, 16.714, 2, 12);
                ctx.closePath();
                ctx.stroke();
            }
        }
    }

    onIcon_colorChanged: glyph.requestPaint()
    onIconChanged: glyph.requestPaint()

    MouseArea {
        id: touch
        anchors.fill: parent
        enabled: button.enabled
        hoverEnabled: true
        cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: button.clicked()
    }
}
