// A row of strip tiles across a clip block: filmstrip frames (covering each tile), or waveform
// pictures (stretched). The tiles come from FilmstripState for the visible part of the block and
// are asked again when new tiles arrive (strip_revision), the zoom changes or the block scrolls.
import QtQuick
import Velmora.Ui

Item {
    id: strip

    property var clip_block: parent
    property bool waveform: false
    property bool cover: !waveform
    property real tile_opacity: 1
    readonly property var row: clip_block ? clip_block.row : null
    readonly property var tiles: {
        const revision = FilmstripState.strip_revision;  // a rise asks again
        if (!row || !clip_block || revision < 0)
            return [];
        const args = [row.media_id, row.source_in, row.duration_ticks, ProjectState.timeline.rate_num,
                      ProjectState.timeline.rate_den, row.speed, clip_block.pixels_per_tick,
                      clip_block.first_visible_tile, clip_block.last_visible_tile];
        return waveform ? FilmstripState.waveform_tiles(...args) : FilmstripState.filmstrip_tiles(...args);
    }

    clip: true

    Repeater {
        model: strip.tiles.length

        StripPicture {
            required property int index
            readonly property var tile: strip.tiles[index]

            objectName: "strip_tile"
            x: tile ? tile.x : 0
            width: tile ? tile.width : 0
            height: strip.height
            image: tile ? tile.image : null
            cover: strip.cover
            opacity: strip.clip_block && strip.clip_block.dimmed ? 0.35 : strip.tile_opacity
        }
    }
}
