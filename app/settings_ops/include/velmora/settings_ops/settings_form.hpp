#pragma once
// The settings dialog's working values, as the dialog holds them: plain texts and flags that the
// user edits freely. Nothing here is checked; the save and the connection test read the form
// with their own rules (settings_save.hpp, provider_test.hpp).

#include <cstdint>
#include <optional>
#include <string>

#include "velmora/settings/settings.hpp"

namespace velmora::settings_ops {

struct SettingsForm {
  std::string base_url;
  std::string model;
  std::string api_protocol = "chat_completions";  // "chat_completions" or "responses"
  std::string reasoning_summary = "auto";         // "auto" or "off"
  std::string api_key;                            // "" when none
  std::string api_key_env;                        // name of a variable; "" when none
  bool use_account = false;
  int theme_index = 2;                            // 0 "default", 1 "ember", else "dark-blue"
  std::string download_quota_text = "2048";       // MiB, as typed
  bool operator==(const SettingsForm&) const = default;
};

// The form the dialog opens with, from the settings read at start-up.
SettingsForm form_from_settings(const settings::Settings& settings);

// Theme numbers of the dialog and the theme of the settings file: 0 and 1 are kept, any other
// number is dark blue.
int theme_index(settings::Theme theme) noexcept;
settings::Theme theme_from_index(int index) noexcept;

// The protocol the form names (settings::api_protocol_from_name), Chat Completions for any other
// text: only the exact spellings "response" and "responses" choose the Responses protocol.
settings::ApiProtocol protocol_from_form(const std::string& text);
// Summaries are off for exactly "off" or "none".
settings::ReasoningSummary summary_from_form(const std::string& text) noexcept;

// Unicode white space removed at both ends; absent when nothing is left.
std::optional<std::string> trimmed_or_absent(const std::string& text);

}  // namespace velmora::settings_ops
