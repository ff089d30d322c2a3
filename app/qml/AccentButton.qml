// The accent-filled push button for a dialog's primary action ("Export", "Done", "OK").
import QtQuick
import Velmora.Ui

DialogPushButton {
    accent: true
}
