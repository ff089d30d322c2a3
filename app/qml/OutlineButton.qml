// The quiet settings button ("Reveal config", "Test connection", the storage page's actions).
import QtQuick
import Velmora.Ui

SettingsButton {
    accent: false
}
