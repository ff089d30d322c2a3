// The last row of the own-endpoint form: "Test connection" and the last test's result beside
// it, in the accent colour on success and red on failure. The test runs on its own thread (the
// settings wiring); its state lives in CacheSettingsState, so a result outlives the form.
import QtQuick
import QtQuick.Layouts
import Velmora.Ui

RowLayout {
    id: test_row

    // Exact comparisons: a URL or model of blanks counts as filled in (the test trims them).
    readonly property bool can_test: !CacheSettingsState.provider_testing && CacheSettingsState.ai_base_url !== ""
                                     && CacheSettingsState.ai_model !== ""
    readonly property string test_button_text: CacheSettingsState.provider_testing ? "Testing…" : "Test connection"

    spacing: ThemeState.palette.space_10

    OutlineButton {
        objectName: "test_connection_button"
        Layout.alignment: Qt.AlignTop
        enabled: test_row.can_test
        text: test_row.test_button_text
        onClicked: CacheSettingsState.test_provider()
    }

    ThemedText {
        objectName: "test_result_line"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: 26
        text: CacheSettingsState.provider_test_text
        color: CacheSettingsState.provider_test_ok ? ThemeState.palette.accent : "#ff6b6b"
        text_style: ThemeState.palette.text_small
        wrapMode: Text.WordWrap
        verticalAlignment: Text.AlignVCenter
    }
}
