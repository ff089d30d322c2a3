// The assistant panel, the editor's right-hand column: the "Assistant" title bar, the chat
// history row, the transcript, the cards the assistant raises, and the composer (the rules cap
// warning, the prompt box, and the row with "Preview before applying" and the project rules
// chip). It reads AssistantState (and the project's rules) and raises AssistantState's callbacks;
// it never talks to the agent itself.
//
//   ┌ title bar                                  50 ┐
//   │ chat history picker            [New chat]  40 │
//   │ provider hint card (while no provider)        │
//   │ transcript                        takes the rest
//   │ approval card · plan review card · rules dialog (while raised)
//   │ composer: warning, prompt box, options row    │
//   └───────────────────────────────────────────────┘
//
// Each card exists only while its condition holds; a card shown again starts fresh.
import QtQuick
import QtQuick.Layouts
import Velmora.Ui

Rectangle {
    id: panel

    // The project rules dialog's state: open, and the text it edits (seeded from the project
    // each time it opens).
    property bool rules_dialog_open: false
    property string rules_edit_text: ""

    property Component provider_hint_card: Component { ProviderHintCard {} }
    property Component tool_approval_card: Component { ToolApprovalCard { column_height: panel.height } }
    property Component plan_review_card: Component { PlanReviewCard { column_height: panel.height } }
    property Component project_rules_dialog: Component { ProjectRulesDialog { owner: panel } }

    readonly property alias transcript: transcript
    readonly property alias prompt_box: prompt_box
    readonly property real pad_x: ThemeState.palette.space_10

    // A prompt goes to the assistant exactly as typed, unless it is empty or a prompt runs; the
    // box is emptied only once it was handed over.
    function submit_prompt(text) {
        if (text === "" || AssistantState.assistant_busy)
            return;
        AssistantState.submit_prompt(text);
        prompt_box.input.text = "";
    }

    function stop_run() {
        AssistantState.stop_run();
    }

    function new_chat() {
        AssistantState.new_chat();
    }

    function open_rules_dialog(rules) {
        rules_edit_text = rules;
        rules_dialog_open = true;
    }

    function close_rules_dialog() {
        rules_dialog_open = false;
        AppShellState.focus_request = AppShellState.focus_request + 1;
    }

    color: ThemeState.palette.surface_popup
    radius: ThemeState.palette.radius_medium

    // A slot for a card: present while `shown`, as tall as the card asks.
    component CardSlot: Loader {
        property bool shown: false
        Layout.fillWidth: true
        Layout.preferredHeight: item ? item.implicitHeight : 0
        active: shown
        visible: active
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: ThemeState.palette.space_none
        clip: true

        PanelHeaderBar {
            Layout.fillWidth: true
            Layout.preferredHeight: 50
            text: "Assistant"
            top_radius: panel.radius
        }

        ChatHistoryRow {
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            onNew_chat: panel.new_chat()
        }

        CardSlot {
            objectName: "provider_hint_slot"
            shown: !AssistantState.provider_configured
            sourceComponent: panel.provider_hint_card
        }

        AssistantTranscript {
            id: transcript
            objectName: "transcript"
            Layout.fillWidth: true
            Layout.fillHeight: true
            surround: panel.color
        }

        CardSlot {
            objectName: "tool_approval_slot"
            shown: AssistantState.tool_approval_pending
            sourceComponent: panel.tool_approval_card
        }

        CardSlot {
            objectName: "plan_review_slot"
            shown: AssistantState.plan_pending
            sourceComponent: panel.plan_review_card
        }

        CardSlot {
            objectName: "rules_dialog_slot"
            shown: panel.rules_dialog_open
            sourceComponent: panel.project_rules_dialog
        }

        Column {
            id: composer
            objectName: "composer"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            padding: panel.pad_x
            spacing: ThemeState.palette.space_8

            Loader {
                objectName: "rules_cap_warning"
                active: AssistantState.rules_truncated
                visible: active
                sourceComponent: RulesCapWarning { content_width: panel.width - 2 * panel.pad_x }
            }

            PromptBox {
                id: prompt_box
                objectName: "prompt_box"
                width: panel.width - 2 * panel.pad_x
                onSubmit: text => panel.submit_prompt(text)
                onStop: panel.stop_run()
            }

            Row {
                objectName: "options_row"
                spacing: ThemeState.palette.space_8

                PreviewToggle {}

                ProjectRulesChip {
                    dialog_open: panel.rules_dialog_open
                    onOpen_dialog: rules => panel.open_rules_dialog(rules)
                    onClose_dialog: panel.close_rules_dialog()
                }
            }
        }
    }
}
