#include "velmora/bridge/settings_link.hpp"

#include <array>
#include <utility>

#include "velmora/bridge/qt_ui_poster.hpp"
#include "velmora/bridge/ui_globals.hpp"

namespace velmora::bridge {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string ss(const QString& s) { return s.toStdString(); }

// The callbacks served here, by canonical name.
using Action = void (SettingsLink::*)();

// The dialog's form as the globals hold it now.
settings_ops::SettingsForm settings_form(UiGlobals& globals) {
  const CacheSettingsState& s = globals.cache_settings_state();
  settings_ops::SettingsForm form;
  form.base_url = ss(s.ai_base_url());
  form.model = ss(s.ai_model());
  form.api_protocol = ss(s.ai_api_protocol());
  form.reasoning_summary = ss(s.ai_reasoning_summary());
  form.api_key = ss(s.ai_api_key());
  form.api_key_env = ss(s.ai_api_key_env());
  form.use_account = s.ai_use_account();
  form.theme_index = globals.theme_state().theme_index();
  form.download_quota_text = ss(s.download_quota_text());
  return form;
}

// Fills the dialog's globals from a form (the start-up step).
void show_settings_form(UiGlobals& globals, const settings_ops::SettingsForm& form) {
  CacheSettingsState& s = globals.cache_settings_state();
  s.set_ai_base_url(qs(form.base_url));
  s.set_ai_model(qs(form.model));
  s.set_ai_api_protocol(qs(form.api_protocol));
  s.set_ai_reasoning_summary(qs(form.reasoning_summary));
  s.set_ai_api_key(qs(form.api_key));
  s.set_ai_api_key_env(qs(form.api_key_env));
  s.set_ai_use_account(form.use_account);
  s.set_download_quota_text(qs(form.download_quota_text));
  globals.theme_state().set_theme_index(form.theme_index);
}

}  // namespace

SettingsLink::SettingsLink(UiGlobals& globals, std::unique_ptr<settings_ops::SettingsOperations> operations,
                           const settings::Settings& loaded)
    : globals_(globals),
      poster_(std::make_shared<QtUiPoster>(&globals.cache_settings_state())),
      operations_(std::move(operations)) {
  CacheSettingsState& state = globals_.cache_settings_state();
  state.set_config_path(QString::fromStdString(operations_->settings_path().string()));
  show_settings_form(globals_, settings_ops::form_from_settings(loaded));
  state.save_settings_handler.install([this] { return save(); });
  router_ = std::make_unique<CallbackRouter>(state, *this);
}

SettingsLink::~SettingsLink() {
  router_.reset();
  globals_.cache_settings_state().save_settings_handler.install(nullptr);
  // The operations end before the poster their results go through.
  operations_.reset();
}

void SettingsLink::call(const UiCall& call) {
  static constexpr std::array<std::pair<const char*, Action>, 2> kActions{{
      {"test_provider", &SettingsLink::test_provider},
      {"reveal_settings_file", &SettingsLink::reveal_settings_file},
  }};
  for (const auto& [name, action] : kActions) {
    if (call.callback == QLatin1String(name)) (this->*action)();
  }
}

bool SettingsLink::save() {
  CacheSettingsState& state = globals_.cache_settings_state();
  const settings_ops::SaveResult result =
      operations_->save(settings_form(globals_), !state.busy_cache_id().isEmpty());
  state.set_settings_message(qs(result.message));
  if (!result.saved) return false;
  state.set_download_quota_text(qs(result.quota_text));
  globals_.assistant_state().set_provider_configured(result.provider_configured);
  return true;
}

void SettingsLink::test_provider() {
  CacheSettingsState& state = globals_.cache_settings_state();
  state.set_provider_testing(true);
  state.set_provider_test_ok(false);
  state.set_provider_test_text(QString());
  operations_->start_provider_test(
      settings_form(globals_), [poster = poster_, target = &state](settings_ops::ProviderTestOutcome outcome) {
        // Once the UI is gone the outcome has nowhere to go: dropped without a word.
        (void)poster->post([target, outcome = std::move(outcome)] {
          target->set_provider_testing(false);
          target->set_provider_test_ok(outcome.ok);
          target->set_provider_test_text(QString::fromStdString(outcome.message));
        });
      });
}

void SettingsLink::reveal_settings_file() { operations_->reveal_settings_file(); }

}  // namespace velmora::bridge
