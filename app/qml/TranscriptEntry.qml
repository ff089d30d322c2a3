// One transcript row: shows the row through the component of its kind ("user", "assistant",
// "reasoning", "image", "action", "status", "applied", "error"; compared exactly, so any other
// kind shows nothing) with 4 px above and below, and keeps what the row components share: whether
// a reasoning row is live or opened, whether this row offers to undo the last applied edits, and
// that undo.
import QtQuick
import Velmora.Ui

Item {
    id: entry

    // The model row, set by the transcript's repeater.
    required property int index
    required property string kind
    required property string text
    required property var image
    required property real image_aspect

    property real content_width: 0
    // The colour around the rows (for the image row's rounded corners).
    property color surround: ThemeState.palette.surface_popup

    readonly property bool is_last: index === AssistantState.transcript_rows.count - 1
    readonly property bool reasoning_live: AssistantState.assistant_busy && is_last && kind === "reasoning"
    // The user's open/closed choice of a reasoning row; lost when the entry is recreated.
    property bool reasoning_open: false
    readonly property bool reasoning_expanded: reasoning_live || reasoning_open
    readonly property bool undo_offered: AssistantState.undo_available && is_last
    readonly property real pad: ThemeState.palette.space_4
    readonly property Item row_item: shown.item

    // Withdraws the offer before asking for the undo, so the button cannot be pressed twice.
    function undo() {
        AssistantState.undo_available = false;
        TimelineActions.undo();
    }

    readonly property var kinds: ({
        "user": user_row,
        "assistant": assistant_row,
        "reasoning": reasoning_row,
        "image": image_row,
        "action": action_row,
        "status": status_row,
        "applied": applied_row,
        "error": error_row
    })

    width: content_width
    height: (shown.item ? shown.item.height : 0) + 2 * pad

    Loader {
        id: shown
        y: entry.pad
        active: sourceComponent !== null
        sourceComponent: entry.kinds.hasOwnProperty(entry.kind) ? entry.kinds[entry.kind] : null
    }

    Component {
        id: user_row
        UserMessageRow { text: entry.text; content_width: entry.content_width }
    }
    Component {
        id: assistant_row
        AssistantMessageRow { text: entry.text; content_width: entry.content_width }
    }
    Component {
        id: reasoning_row
        ReasoningRow {
            text: entry.text
            content_width: entry.content_width
            live: entry.reasoning_live
            user_open: entry.reasoning_open
            onToggled: entry.reasoning_open = !entry.reasoning_open
        }
    }
    Component {
        id: image_row
        TranscriptImageRow {
            image: entry.image
            image_aspect: entry.image_aspect
            text: entry.text
            content_width: entry.content_width
            surround: entry.surround
        }
    }
    Component {
        id: action_row
        TranscriptActionRow { text: entry.text; content_width: entry.content_width }
    }
    Component {
        id: status_row
        TranscriptStatusRow { text: entry.text; content_width: entry.content_width }
    }
    Component {
        id: applied_row
        TranscriptAppliedRow {
            text: entry.text
            content_width: entry.content_width
            undo_offered: entry.undo_offered
            onUndo: entry.undo()
        }
    }
    Component {
        id: error_row
        TranscriptErrorRow { text: entry.text; content_width: entry.content_width }
    }
}
