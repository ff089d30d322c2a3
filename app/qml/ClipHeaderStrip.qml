// The 14 px band along the top of a clip block: the clip's name on the left and a row of badges
// on the right (muted, volume, fades, keyframed volume, speed, duration; each only while it
// applies and the clip block is wide enough). The name keeps clear of the duration badge.
import QtQuick
import Velmora.Ui

Rectangle {
    id: strip

    property var clip_block: parent
    readonly property real block_width: clip_block ? clip_block.block_width : 0
    readonly property bool dimmed: clip_block ? clip_block.dimmed : false
    readonly property var row: clip_block ? clip_block.row : null
    readonly property real label_natural_width: label_text.implicitWidth
    readonly property real label_width: Math.max(0, Math.min(label_natural_width, block_width - (block_width > 90 ? 44 : 8)))
    readonly property bool badges_fit: block_width > 50
    readonly property alias badge_row: badge_row

    // The volume as a whole percentage, an exact half going to the even neighbour (0.125 → "12%").
    function percent(volume) {
        const v = volume * 100;
        const low = Math.floor(v);
        const rest = v - low;
        const whole = rest > 0.5 || (rest === 0.5 && low % 2 !== 0) ? low + 1 : low;
        return whole + "%";
    }

    width: block_width
    height: 14
    color: Qt.rgba(0, 0, 0, (dimmed ? 32 : 89) / 255)

    Item {
        x: 4
        width: strip.label_width
        height: 14
        opacity: strip.dimmed ? 0.35 : 1

        Text {
            id: label_text

            width: strip.label_width
            height: 14
            text: strip.row ? strip.row.label : ""
            color: ThemeState.palette.text_primary
            font.pixelSize: 9
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Row {
        id: badge_row

        x: strip.block_width - width - 4
        height: 14
        spacing: 4

        ClipIconBadge {
            objectName: "badge_muted"
            visible: strip.badges_fit && strip.clip_block !== null && strip.clip_block.muted
            dimmed: strip.dimmed
            glyph: "M 0.8 3.4 L 3 3.4 L 5.8 1 L 5.8 9 L 3 6.6 L 0.8 6.6 Z M 7 3.6 L 9.4 6.4 M 9.4 3.6 L 7 6.4"
        }
        ClipTextBadge {
            objectName: "badge_volume"
            visible: strip.badges_fit && strip.clip_block !== null && strip.clip_block.show_volume_line
            dimmed: strip.dimmed
            label: strip.row ? strip.percent(strip.row.volume) : ""
        }
        ClipIconBadge {
            objectName: "badge_fades"
            visible: strip.badges_fit && strip.clip_block !== null && strip.clip_block.show_fade_shapes
            dimmed: strip.dimmed
            glyph: "M 1 9 L 9 9 L 9 1 Z"
            stroked: false
        }
        ClipIconBadge {
            objectName: "badge_volume_keys"
            visible: strip.badges_fit && strip.clip_block !== null && strip.clip_block.volume_keyframed
            dimmed: strip.dimmed
            glyph: "M 0.6 3 L 3.4 3 L 6.6 7.5 L 9.4 7.5"
            filled: false
        }
        ClipTextBadge {
            objectName: "badge_speed"
            visible: strip.badges_fit && strip.row !== null && strip.row.speed_label !== ""
            dimmed: strip.dimmed
            label: strip.row ? strip.row.speed_label : ""
        }
        Text {
            objectName: "badge_duration"
            visible: strip.block_width > 90
            y: 2
            height: 10
            opacity: strip.dimmed ? 0.35 : 1
            text: strip.row ? strip.row.duration_label : ""
            color: {
                const c = ThemeState.palette.text_primary;
                return Qt.rgba(c.r, c.g, c.b, 191 / 255);
            }
            font.pixelSize: 9
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
