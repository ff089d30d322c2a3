// The AI provider page's own-endpoint form. Every field is two-way with its CacheSettingsState
// property (each keystroke changes the global); the protocol segments write the protocol; the
// reasoning choice and its note exist only for the Responses protocol. Nothing here is checked,
// trimmed or saved: the connection test and the dialog's save read the global.
//
//   Endpoint      [ http://localhost:11434/v1           ]
//   Model         [ qwen3:14b                           ]
//   API protocol  (Chat Completions) (Responses)
//   Reasoning     (Show summaries) (Off)                   } "responses" only
//   note                                                   }
//   API key       [ •••••••                             ]
//   Key from env  [ e.g. OPENAI_API_KEY (overrides …)   ]
//   [Test connection]  Connected · 1 model available.
import QtQuick
import QtQuick.Layouts
import Velmora.Ui

ColumnLayout {
    id: form

    readonly property bool responses: CacheSettingsState.ai_api_protocol === "responses"

    spacing: ThemeState.palette.space_10

    // A caption and a text field two-way with one global: `text` follows the global, `edited`
    // carries each change back.
    component FieldRow: RowLayout {
        id: field_row

        property alias label: row_label.text
        property alias field_name: row_field.objectName
        property alias text: row_field.text
        property alias placeholder: row_field.placeholder
        property alias accessible_name: row_field.accessible_name
        property alias password: row_field.password
        signal edited(string text)

        Layout.fillWidth: true
        spacing: ThemeState.palette.space_10

        SettingsRowLabel { id: row_label }

        SettingsTextField {
            id: row_field
            Layout.fillWidth: true
            Layout.minimumWidth: 96
            Layout.preferredWidth: 0
            Layout.preferredHeight: 28
            onText_edited: field_row.edited(row_field.text)
        }
    }

    FieldRow {
        label: "Endpoint"
        field_name: "base_url_field"
        text: CacheSettingsState.ai_base_url
        onEdited: (text) => CacheSettingsState.ai_base_url = text
        placeholder: "http://localhost:11434/v1"
        accessible_name: "AI endpoint"
    }

    FieldRow {
        label: "Model"
        field_name: "model_field"
        text: CacheSettingsState.ai_model
        onEdited: (text) => CacheSettingsState.ai_model = text
        placeholder: "qwen3:14b"
        accessible_name: "AI model"
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: ThemeState.palette.space_10

        SettingsRowLabel { text: "API protocol" }

        Row {
            Layout.fillWidth: true
            Layout.preferredHeight: 24
            spacing: ThemeState.palette.space_8

            SettingsChoicePill {
                objectName: "chat_completions_choice"
                label: "Chat Completions"
                selected: CacheSettingsState.ai_api_protocol === "chat_completions"
                onClicked: CacheSettingsState.ai_api_protocol = "chat_completions"
            }

            SettingsChoicePill {
                objectName: "responses_choice"
                label: "Responses"
                selected: form.responses
                onClicked: CacheSettingsState.ai_api_protocol = "responses"
            }
        }
    }

    Loader {
        objectName: "reasoning_choice"
        Layout.fillWidth: true
        active: form.responses
        visible: active
        sourceComponent: ReasoningSummaryChoice {}
    }

    Loader {
        objectName: "responses_note"
        Layout.fillWidth: true
        active: form.responses
        visible: active
        sourceComponent: SettingsDescription {
            text: "Responses supports reasoning models with tools. Summaries are provider-generated, not raw chain-of-thought."
        }
    }

    FieldRow {
        label: "API key"
        field_name: "api_key_field"
        password: true
        text: CacheSettingsState.ai_api_key
        onEdited: (text) => CacheSettingsState.ai_api_key = text
        placeholder: "Optional — local servers need none"
        accessible_name: "AI API key"
    }

    FieldRow {
        label: "Key from env"
        field_name: "api_key_env_field"
        text: CacheSettingsState.ai_api_key_env
        onEdited: (text) => CacheSettingsState.ai_api_key_env = text
        placeholder: "e.g. OPENAI_API_KEY (overrides the key above)"
        accessible_name: "AI API key environment variable"
    }

    ConnectionTestRow {
        Layout.fillWidth: true
    }
}
