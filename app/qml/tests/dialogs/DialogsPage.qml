import QtQuick
import Velmora.Ui

// The four dialogs side by side in one window, for the accessibility walk.
Item {
    width: 1600
    height: 900

    Component.onCompleted: {
        ProjectState.project_message = "Disk full";
        AppShellState.delete_media_name = "clip.mp4";
        AppShellState.delete_media_clip_count = 2;
    }

    ExportDialog { x: 0; width: 800; height: 450 }
    RelinkDialog { x: 800; width: 800; height: 450 }
    RemoveMediaDialog { y: 450; width: 800; height: 450 }
    ErrorDialog { x: 800; y: 450; width: 800; height: 450 }
}
