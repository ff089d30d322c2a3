// The editor's media library: a rounded panel with its tab bar (Media, Audio, Text, Stickers,
// Effects, Transitions), a divider, and a body of the selected tab's section rail, a divider and
// the page of the selected tab and section. Which tab and sections are selected lives in
// LibraryBrowserState, so a rebuilt panel shows them again. Rails and pages exist only while
// selected.
//
//   ┌ tab bar (52) ──────────────────────────────┐
//   ├ divider (1) ───────────────────────────────┤
//   │ rail (112) │ │ page host                    │
//   └────────────┴─┴──────────────────────────────┘
import QtQuick
import Velmora.Ui

Rectangle {
    id: panel

    readonly property real tab_bar_height: 52
    readonly property real body_y: tab_bar_height + ThemeState.palette.hairline + 2 * ThemeState.palette.space_none
    readonly property real body_height: Math.max(height - body_y, 0)
    readonly property real page_host_x: 112 + ThemeState.palette.hairline + 2 * ThemeState.palette.space_none
    readonly property real page_host_width: Math.max(width - page_host_x, 0)
    readonly property real tab_row_width: tab_row.implicitWidth

    // Tabs in order: id, label and icon.
    readonly property var tabs: [
        { id: "media", label: "Media", icon: "images/library/tab_media.svg" },
        { id: "audio", label: "Audio", icon: "images/library/tab_audio.svg" },
        { id: "text", label: "Text", icon: "images/library/tab_text.svg" },
        { id: "stickers", label: "Stickers", icon: "images/library/tab_stickers.svg" },
        { id: "effects", label: "Effects", icon: "images/library/tab_effects.svg" },
        { id: "transitions", label: "Transitions", icon: "images/library/tab_transitions.svg" }
    ]
    // Pages other issues fill: the page host shows an empty host for them until they land.
    // [tab, section ("" for none), page name]
    readonly property var pages: [
        ["media", "stock", "StockMediaPage"], ["media", "ai", "AiMediaPage"],
        ["audio", "local", "AudioBinPage"], ["audio", "sfx", "SoundEffectsPage"],
        ["audio", "stock", "StockMusicPage"], ["audio", "ai", "AiVoiceOverPage"],
        ["text", "titles", "TextTitlesPage"], ["text", "presets", "TextPresetsPage"],
        ["stickers", "lottie", "LottieStickersPage"], ["stickers", "shapes", "ShapesPage"],
        ["effects", "", "EffectsPage"], ["transitions", "", "TransitionsPage"]
    ]
    readonly property var sections: ({ media: "media_section", audio: "audio_section", text: "text_section",
                                       stickers: "stickers_section" })

    // Whether the page of that tab and section is the one shown (exact comparisons).
    function page_shown(tab, section) {
        if (LibraryBrowserState.library_tab !== tab)
            return false;
        return section === "" || LibraryBrowserState[sections[tab]] === section;
    }

    color: ThemeState.palette.surface_popup
    radius: ThemeState.palette.radius_medium
    implicitWidth: page_host_x
    implicitHeight: body_y
    Accessible.role: Accessible.Pane
    Accessible.name: "Library"

    // Everything inside the panel; Qt Quick clips to the rectangle, not to the rounded corners.
    Item {
        anchors.fill: parent
        clip: true

        Rectangle {
            id: tab_bar
            objectName: "tab_bar"
            width: panel.width
            height: panel.tab_bar_height
            color: ThemeState.palette.hint_bar_color

            Flickable {
                id: tab_strip
                objectName: "tab_strip"
                anchors.fill: parent
                clip: true
                contentWidth: panel.tab_row_width
                contentHeight: panel.tab_bar_height
                boundsBehavior: Flickable.StopAtBounds
                flickableDirection: Flickable.HorizontalFlick

                Row {
                    id: tab_row
                    leftPadding: ThemeState.palette.space_4
                    spacing: ThemeState.palette.space_10
                    height: panel.tab_bar_height

                    Repeater {
                        model: panel.tabs
                        delegate: LibraryTabButton {
                            required property var modelData
                            objectName: "tab_" + modelData.id
                            tab_id: modelData.id
                            label: modelData.label
                            icon: Qt.resolvedUrl(modelData.icon)
                            height: panel.tab_bar_height
                        }
                    }
                }
            }
        }

        PanelDivider {
            objectName: "divider_h"
            y: panel.tab_bar_height + ThemeState.palette.space_none
            width: panel.width
        }

        Item {
            id: rail_column
            objectName: "rail_column"
            y: panel.body_y
            width: 112
            height: panel.body_height

            Repeater {
                model: panel.tabs
                delegate: Loader {
                    required property var modelData
                    objectName: "rail_" + modelData.id
                    width: 112
                    height: rail_column.height
                    active: LibraryBrowserState.library_tab === modelData.id
                    sourceComponent: LibrarySectionRail {
                        tab_id: modelData.id
                        height: rail_column.height
                    }
                }
            }
        }

        PanelDivider {
            objectName: "divider_v"
            vertical: true
            x: 112 + ThemeState.palette.space_none
            y: panel.body_y
            height: panel.body_height
        }

        Item {
            id: page_host
            objectName: "page_host"
            x: panel.page_host_x
            y: panel.body_y
            width: panel.page_host_width
            height: panel.body_height

            Loader {
                objectName: "page_MediaPage"
                anchors.fill: parent
                active: panel.page_shown("media", "local")
                sourceComponent: MediaPage {}
            }
            Repeater {
                model: panel.pages
                delegate: Loader {
                    required property var modelData
                    objectName: "page_" + modelData[2]
                    anchors.fill: parent
                    active: panel.page_shown(modelData[0], modelData[1])
                    sourceComponent: Item { objectName: modelData[2] }
                }
            }
        }
    }
}
