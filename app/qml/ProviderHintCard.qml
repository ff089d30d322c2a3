// Shown while no AI provider is set up: where the settings file is and a minimal [ai] table to
// paste into it. Display only.
import QtQuick
import Velmora.Ui

Item {
    id: card

    readonly property real pad: ThemeState.palette.space_16
    readonly property real text_width: width - 2 * pad
    readonly property string sample_table: "[ai]\nbase_url = \"http://localhost:11434/v1\"\nmodel = \"qwen3:14b\"\n# api_key_env = \"OPENAI_API_KEY\""

    implicitHeight: column.implicitHeight + 2 * pad

    Column {
        id: column
        x: card.pad
        y: card.pad
        width: card.text_width
        spacing: ThemeState.palette.space_8

        ThemedText {
            objectName: "hint_title"
            width: parent.width
            text: "Connect an AI provider"
            text_style: ThemeState.palette.text_body_strong
            clip: true
        }
        ThemedText {
            width: parent.width
            text: "Add an [ai] table to:"
            color: ThemeState.palette.text_secondary
            text_style: ThemeState.palette.text_small
            wrapMode: Text.Wrap
        }
        ThemedText {
            objectName: "hint_settings_path"
            width: parent.width
            text: AssistantState.settings_path
            color: ThemeState.palette.text_secondary
            text_style: ThemeState.palette.text_small
            mono: true
            wrapMode: Text.Wrap
        }
        ThemedText {
            objectName: "hint_sample_table"
            width: parent.width
            text: card.sample_table
            color: ThemeState.palette.text_muted
            text_style: ThemeState.palette.text_small
            mono: true
            wrapMode: Text.Wrap
        }
        ThemedText {
            width: parent.width
            text: "Works with Ollama, LM Studio, or any OpenAI-compatible endpoint. Edits apply on your next prompt \u2014 no restart needed."
            color: ThemeState.palette.text_muted
            text_style: ThemeState.palette.text_small
            wrapMode: Text.Wrap
        }
    }
}
