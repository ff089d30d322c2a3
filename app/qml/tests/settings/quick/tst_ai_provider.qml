import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing
import Velmora.SettingsTesting

Item {
    id: root
    width: 1000
    height: 700

    SettingsHost {
        id: host
        anchors.fill: parent
    }

    readonly property string commented_config: '# kept by hand\n'
        + '[ai]\n'
        + '# my local server\n'
        + 'base_url = "http://old.example/v1"  # old\n'
        + 'model = "old-model"\n'
        + 'api_key_env = "OLD_VAR"\n'
        + 'mystery = 1\n'

    TestCase {
        name: "AiProviderPage"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            SettingsKit.remove_config();
            SettingsKit.restart_bridge();
            SettingsKit.clear_log();
            AppShellState.settings_dialog_open = true;
            waitForRendering(host);
        }

        function cleanup() {
            AppShellState.settings_dialog_open = false;
        }

        function child(name) {
            const item = findChild(host.dialog, name);
            verify(item !== null, name);
            return item;
        }

        function type_into(name, text) {
            const field = child(name);
            mouseClick(field);
            verify(field.has_focus, name);
            field.input.selectAll();
            keyClick(Qt.Key_Delete);
            for (const c of text)
                keyClick(c);
            return field;
        }

        function test_every_field_round_trips_through_config_toml() {
            SettingsKit.write_config(root.commented_config);
            SettingsKit.restart_bridge();
            AppShellState.settings_dialog_open = false;
            AppShellState.settings_dialog_open = true;
            compare(child("base_url_field").text, "http://old.example/v1");
            compare(child("model_field").text, "old-model");
            compare(child("api_key_env_field").text, "OLD_VAR");
            verify(child("chat_completions_choice").selected);

            type_into("base_url_field", "http://127.0.0.1:11434/v1");
            compare(CacheSettingsState.ai_base_url, "http://127.0.0.1:11434/v1");
            type_into("model_field", "qwen3:14b");
            type_into("api_key_field", "sk-round-trip");
            type_into("api_key_env_field", "");
            mouseClick(child("responses_choice"));
            mouseClick(child("summaries_off_choice"));
            compare(CacheSettingsState.ai_reasoning_summary, "off");
            mouseClick(child("done_button"));
            verify(!AppShellState.settings_dialog_open);

            const text = SettingsKit.config_text();
            for (const kept of ["# kept by hand", "# my local server", "# old", "mystery = 1"])
                verify(text.indexOf(kept) >= 0, kept + "\n" + text);
            for (const saved of ['base_url = "http://127.0.0.1:11434/v1"', 'model = "qwen3:14b"',
                                 'api_key = "sk-round-trip"', 'api_protocol = "responses"',
                                 'reasoning_summary = "off"'])
                verify(text.indexOf(saved) >= 0, saved + "\n" + text);
            verify(text.indexOf("api_key_env") < 0, text);
            // The file was the user's 0644; holding the key now, it is the owner's alone.
            compare(SettingsKit.config_mode(), 0o600);

            // A new start shows what was saved.
            TestHarness.reset_globals();
            SettingsKit.restart_bridge();
            AppShellState.settings_dialog_open = true;
            compare(child("base_url_field").text, "http://127.0.0.1:11434/v1");
            compare(child("model_field").text, "qwen3:14b");
            compare(child("api_key_field").text, "sk-round-trip");
            compare(child("api_key_env_field").text, "");
            verify(child("responses_choice").selected);
            verify(child("summaries_off_choice").selected);
        }

        function test_the_account_choice_replaces_the_form_and_is_saved() {
            verify(child("endpoint_form").item !== null);
            mouseClick(child("account_choice"));
            compare(child("endpoint_form").item, null);
            verify(child("account_note").item.text.indexOf("Prompts run through Velmora") === 0);
            mouseClick(child("done_button"));
            verify(SettingsKit.config_text().indexOf("use_account = true") >= 0, SettingsKit.config_text());
        }

        function test_the_reasoning_row_and_note_exist_for_responses_only() {
            compare(child("reasoning_choice").item, null);
            compare(child("responses_note").item, null);
            mouseClick(child("responses_choice"));
            verify(child("reasoning_choice").item !== null);
            verify(child("responses_note").item !== null);
            verify(child("show_summaries_choice").selected);
            mouseClick(child("summaries_off_choice"));
            mouseClick(child("chat_completions_choice"));
            compare(child("reasoning_choice").item, null);
            mouseClick(child("responses_choice"));
            verify(child("summaries_off_choice").selected);
        }

        function test_the_key_field_never_shows_the_key() {
            const field = type_into("api_key_field", "sk-abc");
            compare(CacheSettingsState.ai_api_key, "sk-abc");
            compare(field.input.displayText.length, 6);
            verify(field.input.displayText.indexOf("sk") < 0, field.input.displayText);
            // Nothing to copy out of it either.
            field.input.selectAll();
            field.input.copy();
            verify(field.password);
        }

        function test_the_connection_test_shows_the_model_count() {
            SettingsKit.script_models(200, '{"data":[{"id":"qwen3:14b"}]}');
            type_into("base_url_field", SettingsKit.base_url);
            type_into("model_field", "qwen3:14b");
            const button = child("test_connection_button");
            verify(button.enabled);
            compare(button.text, "Test connection");
            mouseClick(button);
            compare(CacheSettingsState.provider_testing, true);
            compare(button.text, "Testing…");
            verify(!button.enabled);
            compare(button.opacity, 0.35);
            tryCompare(CacheSettingsState, "provider_testing", false, 5000);
            const line = child("test_result_line");
            compare(line.text, "Connected · 1 model available.");
            verify(Qt.colorEqual(line.color, ThemeState.palette.accent));
            compare(button.text, "Test connection");
        }

        function test_a_401_shows_the_providers_text_in_red() {
            SettingsKit.script_models(401, '{"error":"unauthorized"}');
            type_into("base_url_field", SettingsKit.base_url);
            type_into("model_field", "m");
            type_into("api_key_field", "sk-wrong");
            mouseClick(child("test_connection_button"));
            tryCompare(CacheSettingsState, "provider_testing", false, 5000);
            const line = child("test_result_line");
            compare(line.text, 'the AI provider returned HTTP 401: {"error":"unauthorized"}');
            verify(Qt.colorEqual(line.color, "#ff6b6b"));
            compare(SettingsKit.request_authorization(SettingsKit.request_count() - 1), "Bearer sk-wrong");
        }

        function test_an_endpoint_that_is_not_http_is_refused_before_any_request() {
            const before = SettingsKit.request_count();
            type_into("base_url_field", "file:///etc/passwd");
            type_into("model_field", "m");
            mouseClick(child("test_connection_button"));
            tryCompare(CacheSettingsState, "provider_testing", false, 5000);
            compare(child("test_result_line").text,
                    "The endpoint must be an http:// or https:// address; nothing was sent.");
            compare(SettingsKit.request_count(), before);
        }

        function test_the_button_waits_for_an_endpoint_and_a_model() {
            type_into("base_url_field", "http://x");
            const button = child("test_connection_button");
            verify(!button.enabled);
            compare(button.opacity, 0.35);
            mouseClick(button);
            verify(!CacheSettingsState.provider_testing);
            type_into("model_field", " ");
            verify(button.enabled);
        }

        function test_the_key_never_reaches_the_log() {
            const key = "sk-never-in-the-log-7f3a";
            type_into("api_key_field", key);
            // A server that repeats the key, a failed save, a good save.
            SettingsKit.script_models(401, '{"error":"bad key ' + key + '"}');
            type_into("base_url_field", SettingsKit.base_url);
            type_into("model_field", "m");
            mouseClick(child("test_connection_button"));
            tryCompare(CacheSettingsState, "provider_testing", false, 5000);
            verify(child("test_result_line").text.indexOf(key) < 0, child("test_result_line").text);
            SettingsKit.write_config('[ai\napi_key = "' + key + '"\n');
            mouseClick(child("done_button"));
            verify(AppShellState.settings_dialog_open);
            SettingsKit.remove_config();
            mouseClick(child("done_button"));
            verify(!AppShellState.settings_dialog_open);

            const log = SettingsKit.log_text();
            verify(log.indexOf("refusing to overwrite unreadable settings") >= 0, log);
            verify(log.indexOf(key) < 0, log);
            // The key is in the settings file only, and that file is the user's alone.
            verify(SettingsKit.config_text().indexOf(key) >= 0);
            compare(SettingsKit.config_mode(), 0o600);
        }

        function test_a_failed_save_keeps_the_dialog_open_with_what_was_typed() {
            SettingsKit.write_config("[ai\nmodel = \"broken\"\n");
            type_into("model_field", "typed-model");
            mouseClick(child("responses_choice"));
            mouseClick(child("done_button"));
            verify(AppShellState.settings_dialog_open);
            const line = child("save_message_line");
            compare(line.item.text, "Settings could not be saved because the configuration file is invalid.");
            verify(Qt.colorEqual(line.item.color, "#ff6b6b"));
            // The body gives the line its room.
            tryCompare(child("settings_body"), "height", 408 - line.height - 16);
            compare(child("model_field").text, "typed-model");
            verify(child("responses_choice").selected);
            // Escape's path (the main window's) refuses the same way.
            verify(!CacheSettingsState.save_settings());

            SettingsKit.remove_config();
            mouseClick(child("done_button"));
            verify(!AppShellState.settings_dialog_open);
            compare(CacheSettingsState.settings_message, "");
            verify(SettingsKit.config_text().indexOf('model = "typed-model"') >= 0, SettingsKit.config_text());
        }
    }
}
