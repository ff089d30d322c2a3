// A small page that reads every UI global, shows ThemedText in the theme, flat swatches of
// palette colours, a themed scroll bar and an overlay scroll area. Loaded by the Quick tests, the
// accessibility walk and the screenshot test.
import QtQuick
import Velmora.Ui

Rectangle {
    id: page

    width: 640
    height: 480
    color: ThemeState.palette.surface_popup

    // One reading per global, in slot order: a member of the global, or the global itself where
    // it has only callbacks that the geometry issues add.
    readonly property var readings: [
        ["AccountState", AccountState.status],
        ["AssistantState", AssistantState.provider_configured],
        ["AiMediaState", AiMediaState.media_kind],
        ["AppShellState", AppShellState.launch_visible],
        ["ThemeState", ThemeState.palette.theme_name],
        ["CanvasDialogState", typeof CanvasDialogState.set_canvas],
        ["StockMediaState", StockMediaState.stock_kind],
        ["TimelineGeometry", TimelineGeometry !== null],
        ["ProjectState", ProjectState.projects.count],
        ["EffectsState", EffectsState.effect_rows.count],
        ["ExportDialogState", ExportDialogState.export_running],
        ["InspectorState", InspectorState.lut_catalogue_state],
        ["InspectorSecondaryState", typeof InspectorSecondaryState.remove_keyframes],
        ["LottieStickersState", LottieStickersState.sticker_catalogue_state],
        ["TransformGeometry", TransformGeometry !== null],
        ["DropTargetState", DropTargetState.preview_zoom],
        ["TimelineInteraction", TimelineInteraction !== null],
        ["TimelineGeometryAux", TimelineGeometryAux.selection_contains([], "c1")],
        ["CacheSettingsState", CacheSettingsState.ai_api_protocol],
        ["SoundEffectsState", SoundEffectsState.sfx_catalogue_state],
        ["FilmstripState", FilmstripState.strip_revision],
        ["TemplatesState", TemplatesState.template_category],
        ["TextPresetsState", TextPresetsState.text_preset_state],
        ["TimelineState", TimelineState.zoom],
        ["TimelineViewport", TimelineViewport.skim_tick],
        ["PlaybackClock", PlaybackClock.compute_tick(0, 0, 0, 30, 1, 1, 1)],
        ["SequenceMetrics", SequenceMetrics.format_timecode(0, 30, 1, false)],
        ["TimelineActions", TimelineActions.zoom_max],
        ["WindowChrome", WindowChrome.maximized],
        ["AppearanceState", AppearanceState.dark_mode],
        ["LibraryBrowserState", LibraryBrowserState.library_tab]
    ]
    readonly property alias swatches: swatch_row
    readonly property alias bar: page_bar
    readonly property alias area: page_area
    readonly property alias title: title_label

    ThemedText {
        id: title_label
        x: 16
        y: 12
        text: "Velmora globals"
        text_style: ThemeState.palette.text_title
    }

    Column {
        x: 16
        y: 44
        spacing: 0

        Repeater {
            model: page.readings

            ThemedText {
                required property var modelData
                text: modelData[0] + ": " + modelData[1]
                text_style: ThemeState.palette.text_small
                color: ThemeState.palette.text_secondary
            }
        }
    }

    // Flat spots: each swatch is one opaque palette colour.
    Row {
        id: swatch_row

        x: 320
        y: 44
        spacing: 8

        Repeater {
            model: ["accent", "accent_alt", "danger", "text_primary", "tile_background", "surface_raised"]

            Rectangle {
                required property string modelData
                readonly property string field: modelData
                width: 40
                height: 40
                color: ThemeState.palette[modelData]
            }
        }
    }

    ThemedScrollBar {
        id: page_bar

        x: 600
        y: 120
        width: ThemeState.palette.scrollbar_thickness
        height: 200
        content_length: 800
        page_length: 200
        background: ThemeState.palette.scrollbar_track
    }

    OverlayScrollArea {
        id: page_area

        x: 320
        y: 120
        width: 240
        height: 200
        content_width: 240
        content_height: 600

        Rectangle {
            width: 240
            height: 600
            color: ThemeState.palette.tile_background

            ThemedText {
                x: 8
                y: 8
                text: "Scrolled content"
            }
        }
    }
}
