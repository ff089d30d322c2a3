// The settings window of the editor, drawn inside the main window over whatever is under it. The
// main window creates it while AppShellState.settings_dialog_open is true, gives it the whole
// area it covers, and destroys it when the flag goes false; every opening starts afresh on
// "AI provider". The dialog closes itself only through try_close, after the settings were saved.
//
//   backdrop (swallows the pointer)
//     card 760 × 540, centred, padding 24, rows 16 apart
//       Settings                                            [✕]
//       AI provider      │ the chosen page, scrolling
//       Appearance       │
//       Storage & cache  │
//       Account          │
//       the save's message (only while there is one)
//       ~/.velmora/config.toml            [Reveal config] [Done]
import QtQuick
import QtQuick.Layouts
import Velmora.Ui

Item {
    id: dialog

    // 0 "AI provider", 1 "Appearance", 2 "Storage & cache", 3 "Account".
    property int current_page: 0
    // The theme names in theme-number order (the appearance page's picker).
    readonly property var theme_options: ["Graphite (default)", "Ember", "Dark blue"]
    readonly property alias page_area: page_area
    readonly property alias scroll_area: scroll_area

    signal close_requested()
    signal reveal_config()

    onClose_requested: try_close()
    onReveal_config: CacheSettingsState.reveal_settings_file()

    // The close guard of "✕" and "Done": a running cache operation keeps the dialog open on the
    // storage page; otherwise the settings are saved and the dialog closes only when that worked.
    function try_close() {
        if (CacheSettingsState.busy_cache_id !== "") {
            current_page = 2;
            CacheSettingsState.cache_notice = "";
            CacheSettingsState.cache_error = "Wait for the cache operation to finish before closing Settings.";
            return;
        }
        if (CacheSettingsState.save_settings())
            AppShellState.settings_dialog_open = false;
    }

    // Offsets are 0 at the top and negative further down; only real changes are written.
    function scroll_to(y) {
        const bottom = Math.min(scroll_area.visible_height - scroll_area.content_height, 0);
        const clamped = Math.max(Math.min(y, 0), bottom);
        if (clamped !== scroll_area.scroll_y)
            scroll_area.scroll_y = clamped;
    }

    // The storage page shows current figures from the start.
    Component.onCompleted: CacheSettingsState.refresh_cache_usage()

    ModalBackdrop {
        anchors.fill: parent
    }

    CardShadow {
        anchors.fill: card
        radius: card.radius
    }

    Rectangle {
        id: card
        objectName: "settings_card"

        x: (dialog.width - width) / 2
        y: (dialog.height - height) / 2
        width: 760
        height: 540
        color: ThemeState.palette.surface_popup
        radius: ThemeState.palette.radius_large
        border.width: 1
        border.color: "#14ffffff"

        MouseArea {
            anchors.fill: parent
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: ThemeState.palette.space_24
            spacing: ThemeState.palette.space_16

            RowLayout {
                Layout.fillWidth: true
                spacing: 0

                ThemedText {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 26
                    text: "Settings"
                    text_style: ThemeState.palette.text_title
                    verticalAlignment: Text.AlignVCenter
                }

                Rectangle {
                    objectName: "close_button"
                    Layout.preferredWidth: 26
                    Layout.preferredHeight: 26
                    radius: ThemeState.palette.radius_small
                    color: close_touch.containsMouse ? "#14ffffff" : "transparent"

                    ThemedText {
                        anchors.fill: parent
                        text: "✕"
                        color: ThemeState.palette.text_secondary
                        text_style: ThemeState.palette.text_label
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }

                    MouseArea {
                        id: close_touch
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: dialog.try_close()
                    }
                }
            }

            RowLayout {
                objectName: "settings_body"
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: ThemeState.palette.space_16

                Column {
                    Layout.preferredWidth: 168
                    Layout.fillHeight: true
                    spacing: ThemeState.palette.space_4

                    Repeater {
                        model: ["AI provider", "Appearance", "Storage & cache", "Account"]

                        SettingsNavItem {
                            required property int index
                            required property string modelData

                            objectName: "nav_" + index
                            width: 168
                            label: modelData
                            selected: dialog.current_page === index
                            onClicked: {
                                dialog.current_page = index;
                                if (index === 2)
                                    CacheSettingsState.refresh_cache_usage();
                            }
                        }
                    }
                }

                Rectangle {
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    color: "#12ffffff"
                }

                FocusScope {
                    id: page_area
                    objectName: "page_area"

                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    activeFocusOnTab: true
                    clip: true

                    // Keys by key code; modifiers are not looked at. Handled keys stop here, even
                    // when the offset does not move; the rest go on to the main window.
                    Keys.onPressed: (event) => {
                        const y = scroll_area.scroll_y;
                        const visible = scroll_area.visible_height;
                        switch (event.key) {
                        case Qt.Key_Up: dialog.scroll_to(y + 40); break;
                        case Qt.Key_Down: dialog.scroll_to(y - 40); break;
                        case Qt.Key_PageUp: dialog.scroll_to(y + visible); break;
                        case Qt.Key_PageDown: dialog.scroll_to(y - visible); break;
                        case Qt.Key_Home: dialog.scroll_to(0); break;
                        case Qt.Key_End: dialog.scroll_to(-scroll_area.content_height); break;
                        default: return;
                        }
                        event.accepted = true;
                    }

                    // The scope's own focus: a click on the page takes the keys from a field.
                    Item {
                        id: page_keys
                        focus: true
                    }

                    OverlayScrollArea {
                        id: scroll_area

                        anchors.fill: parent
                        content_width: width
                        content_height: page_column.implicitHeight

                        // Behind the page, under the scrolling (which would take a click on the
                        // area itself): a click on the page gives it the keys.
                        Item {
                            width: scroll_area.width
                            height: Math.max(page_column.implicitHeight, scroll_area.height)

                            TapHandler {
                                onTapped: page_keys.forceActiveFocus()
                            }
                        }

                        Column {
                            id: page_column

                            width: scroll_area.width
                            spacing: ThemeState.palette.space_10

                            Loader {
                                objectName: "page_0"
                                width: page_column.width
                                active: dialog.current_page === 0
                                visible: active
                                sourceComponent: AiProviderPage {}
                            }

                            Loader {
                                objectName: "page_1"
                                width: page_column.width
                                active: dialog.current_page === 1
                                visible: active
                                sourceComponent: AppearancePage {
                                    theme_options: dialog.theme_options
                                }
                            }

                            // The storage and account pages come with their own issues; until
                            // then their places hold their titles.
                            Loader {
                                objectName: "page_2"
                                width: page_column.width
                                active: dialog.current_page === 2
                                visible: active
                                sourceComponent: SettingsPageTitle { text: "Storage & cache" }
                            }

                            Loader {
                                objectName: "page_3"
                                width: page_column.width
                                active: dialog.current_page === 3
                                visible: active
                                sourceComponent: SettingsPageTitle { text: "Account" }
                            }
                        }
                    }
                }
            }

            Loader {
                objectName: "save_message_line"
                Layout.fillWidth: true
                active: CacheSettingsState.settings_message !== ""
                visible: active
                sourceComponent: SettingsMessageLine {
                    text: CacheSettingsState.settings_message
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: ThemeState.palette.space_10

                ThemedText {
                    objectName: "settings_path"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 26
                    text: CacheSettingsState.config_path
                    mono: true
                    color: ThemeState.palette.text_muted
                    text_style: ThemeState.palette.text_small
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }

                OutlineButton {
                    objectName: "reveal_config_button"
                    text: "Reveal config"
                    Layout.preferredWidth: implicitWidth
                    onClicked: dialog.reveal_config()
                }

                AccentButton {
                    objectName: "done_button"
                    text: "Done"
                    Layout.preferredWidth: implicitWidth
                    onClicked: dialog.close_requested()
                }
            }
        }
    }
}
