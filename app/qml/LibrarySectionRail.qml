// The section rail of one library tab: its fixed chips, the selection bound to the tab's section
// in LibraryBrowserState, and a click that writes it. Choosing a catalogue's section asks for
// that catalogue while it has never been requested ("idle").
import QtQuick
import Velmora.Ui

CategoryRail {
    id: section_rail

    required property string tab_id

    // One row per tab: its chips, the section it selects, and the catalogue a chip requests.
    readonly property var table: ({
        "media": { chips: [{ id: "local", label: "Local" }, { id: "stock", label: "Stock" }, { id: "ai", label: "AI media" }],
                   section: "media_section" },
        "audio": { chips: [{ id: "local", label: "Local" }, { id: "sfx", label: "Sound effects" },
                           { id: "stock", label: "Stock music" }, { id: "ai", label: "AI generated" }],
                   section: "audio_section", trigger: "sfx" },
        "text": { chips: [{ id: "titles", label: "Add text" }, { id: "presets", label: "Presets" }],
                  section: "text_section", trigger: "presets" },
        "stickers": { chips: [{ id: "shapes", label: "Shapes" }, { id: "lottie", label: "Lottie" }],
                      section: "stickers_section", trigger: "lottie" },
        "effects": { chips: [{ id: "all", label: "All effects" }] },
        "transitions": { chips: [{ id: "all", label: "All transitions" }] }
    })
    readonly property var row: table[tab_id] || ({ chips: [] })

    function request_catalogue() {
        if (tab_id === "audio" && SoundEffectsState.sfx_catalogue_state === "idle")
            SoundEffectsState.retry_sfx_catalogue();
        else if (tab_id === "text" && TextPresetsState.text_preset_state === "idle")
            TextPresetsState.retry_text_presets();
        else if (tab_id === "stickers" && LottieStickersState.sticker_catalogue_state === "idle")
            LottieStickersState.retry_sticker_catalogue();
    }

    width: 112
    items: row.chips
    selected_id: row.section ? LibraryBrowserState[row.section] : "all"
    onItem_clicked: (id) => {
        if (!row.section)
            return;
        LibraryBrowserState[row.section] = id;
        if (id === row.trigger)
            request_catalogue();
    }
}
