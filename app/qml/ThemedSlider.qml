// The shared slider: a thin track with a 20 px thumb at (width − 20) × (value − minimum) ÷
// (maximum − minimum), held within the track. Dragging it (or the arrow keys, by `step`) clamps
// the new value to minimum..maximum, shows it and raises `moved`; the owner writes its own value
// back, so `value` may stay a binding. While the pointer holds the thumb it shows the dragged
// value.
//
//   ThemedSlider { value: model_value; onMoved: v => set_model_value(v) }
import QtQuick
import Velmora.Ui

Item {
    id: slider

    property real minimum: 0
    property real maximum: 100
    property real step: 1
    property real value: 0
    property string accessible_name: ""
    readonly property real thumb_width: 20
    readonly property real span: maximum - minimum
    // The value shown: the dragged one while held.
    property real drag_value: 0
    readonly property real shown_value: area.pressed ? drag_value : value
    readonly property real thumb_x: span > 0 ? Math.max(0, Math.min((width - thumb_width) * (shown_value - minimum) / span,
                                                                    width - thumb_width))
                                             : 0
    readonly property alias area: area

    signal moved(real value)

    function clamped(v) {
        return Math.max(minimum, Math.min(v, maximum));
    }

    function move_to(v) {
        drag_value = clamped(v);
        moved(drag_value);
    }

    // The value under a pointer x, the thumb's centre following the pointer.
    function value_at(x) {
        const travel = width - thumb_width;
        return travel > 0 ? minimum + (x - thumb_width / 2) / travel * span : minimum;
    }

    activeFocusOnTab: true
    Accessible.role: Accessible.Slider
    Accessible.name: accessible_name
    Keys.onLeftPressed: move_to(value - step)
    Keys.onRightPressed: move_to(value + step)

    Rectangle {
        x: slider.thumb_width / 2
        y: (slider.height - height) / 2
        width: Math.max(slider.width - slider.thumb_width, 0)
        height: 2
        radius: 1
        color: ThemeState.palette.border_color
    }

    Rectangle {
        objectName: "thumb"
        x: slider.thumb_x
        y: (slider.height - height) / 2
        width: slider.thumb_width
        height: Math.min(12, slider.height)
        radius: height / 2
        color: area.pressed || area.containsMouse ? ThemeState.palette.text_primary : ThemeState.palette.text_secondary
    }

    MouseArea {
        id: area

        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        onPressed: mouse => {
            slider.forceActiveFocus();
            slider.move_to(slider.value_at(mouse.x));
        }
        onPositionChanged: mouse => {
            if (pressed)
                slider.move_to(slider.value_at(mouse.x));
        }
    }
}
