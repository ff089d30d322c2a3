// A scrolling viewport with two thin themed scroll bars drawn over its content. The bars appear
// while the user scrolls and when the content grows past the visible area, stay while the pointer
// is on either bar, and fade out (200 ms) once the hide timer fires 1100 ms after the last such
// activity. A bar that was in use while the bars were visible stays at full size until they have
// faded.
//
//   OverlayScrollArea {
//       content_width: grid.width; content_height: grid.height
//       Grid { id: grid; ... }
//   }
//
// scroll_x and scroll_y are the content's offsets: 0 at the start, negative further on.
import QtQuick
import Velmora.Ui

Item {
    id: area

    default property alias content: viewport.flickableData
    readonly property alias viewport: viewport
    property real content_width: 0
    property real content_height: 0
    property real scroll_x: 0
    property real scroll_y: 0
    readonly property real visible_width: width
    readonly property real visible_height: height

    // True from a scroll or an overflowing content change until the hide timer fires.
    property bool scrolling: false
    readonly property alias hide_timer: hide_timer
    readonly property alias horizontal_bar: horizontal_bar
    readonly property alias vertical_bar: vertical_bar

    readonly property bool horizontal_in_use: content_width > visible_width || horizontal_bar.hovered || horizontal_bar.pressed
    readonly property bool vertical_in_use: content_height > visible_height || vertical_bar.hovered || vertical_bar.pressed
    property bool horizontal_held: false
    property bool vertical_held: false
    readonly property bool horizontal_active: horizontal_in_use || horizontal_held
    readonly property bool vertical_active: vertical_in_use || vertical_held
    readonly property bool pointer_on_bars: horizontal_bar.hovered || horizontal_bar.pressed
                                            || vertical_bar.hovered || vertical_bar.pressed
    property real bar_opacity: scrolling ? 1 : pointer_on_bars ? 1 : 0
    readonly property bool bars_shown: scrolling || pointer_on_bars || bar_opacity > 0.001

    Behavior on bar_opacity {
        NumberAnimation { duration: 200; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
    }

    // Change handlers do not run for the values the area is created with (QML would run them for
    // the values a using component assigns while creating it).
    property bool created: false
    Component.onCompleted: created = true

    function show_bars() {
        if (!created)
            return;
        scrolling = true;
        hide_timer.restart();
    }

    // A bar in use while the bars are visible is held at full size for the rest of this visible
    // period; once they have faded, both let go.
    onBar_opacityChanged: {
        if (bar_opacity <= 0.001) {
            vertical_held = false;
            horizontal_held = false;
        } else {
            if (vertical_in_use)
                vertical_held = true;
            if (horizontal_in_use)
                horizontal_held = true;
        }
    }
    // Strict comparisons: content exactly as large as the view shows no bars.
    onContent_heightChanged: if (content_height > visible_height) show_bars()
    onContent_widthChanged: if (content_width > visible_width) show_bars()
    onScroll_xChanged: {
        if (viewport.contentX !== -scroll_x)
            viewport.contentX = -scroll_x;
        horizontal_bar.value = scroll_x;
        show_bars();
    }
    onScroll_yChanged: {
        if (viewport.contentY !== -scroll_y)
            viewport.contentY = -scroll_y;
        vertical_bar.value = scroll_y;
        show_bars();
    }

    Timer {
        id: hide_timer

        interval: 1100
        onTriggered: area.scrolling = false
    }

    Flickable {
        id: viewport

        anchors.fill: parent
        clip: true
        contentWidth: area.content_width
        contentHeight: area.content_height
        boundsBehavior: Flickable.StopAtBounds
        // The Flickable's offset has the opposite sign of the scroll value.
        onContentXChanged: area.scroll_x = -contentX
        onContentYChanged: area.scroll_y = -contentY
    }

    ThemedScrollBar {
        id: horizontal_bar

        horizontal: true
        x: 0
        y: area.height - height
        width: area.width
        height: area.horizontal_active ? ThemeState.palette.scrollbar_thickness : 0
        content_length: area.content_width
        page_length: area.visible_width
        opacity: area.bar_opacity
        visible: area.bars_shown
        onValueChanged: area.scroll_x = value

        Behavior on height {
            NumberAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
        }
    }

    ThemedScrollBar {
        id: vertical_bar

        x: area.width - width
        y: 0
        width: area.vertical_active ? ThemeState.palette.scrollbar_thickness : 0
        height: area.height
        content_length: area.content_height
        page_length: area.visible_height
        opacity: area.bar_opacity
        visible: area.bars_shown
        onValueChanged: area.scroll_y = value

        Behavior on width {
            NumberAnimation { duration: 120; easing.type: Easing.Bezier; easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] }
        }
    }
}
