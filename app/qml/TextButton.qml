// The outlined, transparent push button for secondary actions ("Cancel", "Open").
import QtQuick
import Velmora.Ui

DialogPushButton {
    accent: false
}
