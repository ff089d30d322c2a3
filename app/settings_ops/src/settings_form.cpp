#include "velmora/settings_ops/settings_form.hpp"

#include "velmora/core/utf8.hpp"

namespace velmora::settings_ops {

SettingsForm form_from_settings(const settings::Settings& s) {
  SettingsForm form;
  form.base_url = s.ai.base_url;
  form.model = s.ai.model;
  form.api_protocol = s.ai.api_protocol == settings::ApiProtocol::Responses ? "responses" : "chat_completions";
  form.reasoning_summary = s.ai.reasoning_summary == settings::ReasoningSummary::Off ? "off" : "auto";
  form.api_key = s.ai.api_key.value_or(std::string());
  form.api_key_env = s.ai.api_key_env.value_or(std::string());
  form.use_account = s.ai.use_account;
  form.theme_index = theme_index(s.appearance.theme);
  form.download_quota_text = std::to_string(s.storage.download_quota_mib);
  return form;
}

int theme_index(settings::Theme theme) noexcept {
  switch (theme) {
    case settings::Theme::Default: return 0;
    case settings::Theme::Ember: return 1;
    case settings::Theme::DarkBlue: break;
  }
  return 2;
}

settings::Theme theme_from_index(int index) noexcept {
  if (index == 0) return settings::Theme::Default;
  if (index == 1) return settings::Theme::Ember;
  return settings::Theme::DarkBlue;
}

settings::ApiProtocol protocol_from_form(const std::string& text) {
  return settings::api_protocol_from_name(text).value_or(settings::ApiProtocol::ChatCompletions);
}

settings::ReasoningSummary summary_from_form(const std::string& text) noexcept {
  return text == "off" || text == "none" ? settings::ReasoningSummary::Off : settings::ReasoningSummary::Auto;
}

std::optional<std::string> trimmed_or_absent(const std::string& text) {
  const std::string_view t = core::trim_unicode_white_space(text);
  if (t.empty()) return std::nullopt;
  return std::string(t);
}

}  // namespace velmora::settings_ops
