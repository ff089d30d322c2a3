// The settings dialog's appearance page: the editor theme, applied the moment it is picked (every
// themed element reads ThemeState). The settings file learns it when the dialog commits.
import QtQuick
import QtQuick.Layouts
import Velmora.Ui

ColumnLayout {
    id: page

    // The theme names in theme-number order, from the dialog.
    property var theme_options: []

    spacing: ThemeState.palette.space_10

    SettingsPageTitle {
        Layout.fillWidth: true
        text: "Appearance"
    }

    SettingsDescription {
        Layout.fillWidth: true
        text: "Pick the editor theme. Applies instantly."
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: ThemeState.palette.space_10

        ThemedText {
            Layout.preferredWidth: 112
            Layout.minimumWidth: 112
            Layout.maximumWidth: 112
            Layout.preferredHeight: 28
            text: "Theme"
            color: ThemeState.palette.text_secondary
            text_style: ThemeState.palette.text_label
            verticalAlignment: Text.AlignVCenter
        }

        SelectComboBox {
            objectName: "theme_picker"
            Layout.fillWidth: true
            model: page.theme_options
            value: ThemeState.theme_index >= 0 && ThemeState.theme_index < page.theme_options.length
                   ? page.theme_options[ThemeState.theme_index] : ""
            // Only the first two names are compared: anything else is dark blue.
            onSelected: (value) => ThemeState.theme_index = value === page.theme_options[0] ? 0
                                                          : value === page.theme_options[1] ? 1 : 2
        }
    }
}
