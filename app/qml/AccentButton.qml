// The primary settings button ("Done", "Sign in with browser").
import QtQuick
import Velmora.Ui

SettingsButton {
    accent: true
}
