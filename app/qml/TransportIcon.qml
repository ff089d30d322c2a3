// The transport glyphs of the preview: play, pause and the corner brackets of full screen, drawn
// as white outlines from inline SVG at the element's size (contain fit).
import QtQuick

Image {
    id: icon

    // "play", "pause" or "fullscreen".
    property string glyph: "play"

    readonly property var documents: ({
        "play": '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" fill="none" '
              + 'stroke="#FFFFFF" stroke-width="1.5" stroke-linejoin="round">'
              + '<path d="M5 5.4v13.2a1.2 1.2 0 0 0 1.8 1.04l11.3-6.6a1.2 1.2 0 0 0 0-2.08L6.8 4.36A1.2 1.2 0 0 0 5 5.4z"/></svg>',
        "pause": '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" fill="none" '
               + 'stroke="#FFFFFF" stroke-width="2" stroke-linecap="round"><path d="M8.5 5.5v13M15.5 5.5v13"/></svg>',
        "fullscreen": '<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 24 24" fill="none" '
                    + 'stroke="#FFFFFF" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round">'
                    + '<path d="M3 8.5V5a2 2 0 0 1 2-2h3.5M15.5 3H19a2 2 0 0 1 2 2v3.5M21 15.5V19a2 2 0 0 1-2 2h-3.5'
                    + 'M8.5 21H5a2 2 0 0 1-2-2v-3.5"/></svg>'
    })

    source: "data:image/svg+xml;utf8," + encodeURIComponent(documents[glyph])
    sourceSize: Qt.size(Math.max(width, 1), Math.max(height, 1))
    fillMode: Image.PreserveAspectFit
    Accessible.role: Accessible.Graphic
}
