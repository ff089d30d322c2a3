// The reasoning-summary row of the own-endpoint form (Responses protocol only): summaries shown
// ("auto") or off. The value lives in CacheSettingsState, so hiding the row keeps it.
import QtQuick
import QtQuick.Layouts
import Velmora.Ui

RowLayout {
    spacing: ThemeState.palette.space_10

    SettingsRowLabel { text: "Reasoning" }

    Row {
        Layout.fillWidth: true
        Layout.preferredHeight: 24
        spacing: ThemeState.palette.space_8

        SettingsChoicePill {
            objectName: "show_summaries_choice"
            label: "Show summaries"
            selected: CacheSettingsState.ai_reasoning_summary === "auto"
            onClicked: CacheSettingsState.ai_reasoning_summary = "auto"
        }

        SettingsChoicePill {
            objectName: "summaries_off_choice"
            label: "Off"
            selected: CacheSettingsState.ai_reasoning_summary === "off"
            onClicked: CacheSettingsState.ai_reasoning_summary = "off"
        }
    }
}
