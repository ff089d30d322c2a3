// The settings dialog's AI provider page: where the assistant's prompts run, the user's own
// OpenAI-compatible endpoint (its form below) or the Velmora account (a note instead). The values
// live in CacheSettingsState; the dialog saves them when it closes.
import QtQuick
import QtQuick.Layouts
import Velmora.Ui

ColumnLayout {
    id: page

    spacing: ThemeState.palette.space_10

    SettingsPageTitle {
        Layout.fillWidth: true
        text: "AI provider"
    }

    SettingsDescription {
        Layout.fillWidth: true
        text: "Where the assistant runs: your own endpoint (Ollama, LM Studio, any OpenAI-compatible server) or your Velmora account. Changes apply on your next prompt — no restart."
    }

    Row {
        Layout.preferredHeight: 24
        spacing: ThemeState.palette.space_8

        SettingsChoicePill {
            objectName: "own_endpoint_choice"
            label: "My endpoint"
            selected: !CacheSettingsState.ai_use_account
            onClicked: CacheSettingsState.ai_use_account = false
        }

        SettingsChoicePill {
            objectName: "account_choice"
            label: "Velmora account"
            selected: CacheSettingsState.ai_use_account
            onClicked: CacheSettingsState.ai_use_account = true
        }
    }

    Loader {
        objectName: "account_note"
        Layout.fillWidth: true
        active: CacheSettingsState.ai_use_account
        visible: active
        sourceComponent: SettingsDescription {
            text: "Prompts run through Velmora on prepaid credits — no keys to manage. Sign in and top up under Account."
        }
    }

    Loader {
        objectName: "endpoint_form"
        Layout.fillWidth: true
        active: !CacheSettingsState.ai_use_account
        visible: active
        sourceComponent: AiEndpointForm {}
    }
}
