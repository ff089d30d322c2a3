#include "settings_kit.hpp"

#include <sys/stat.h>

#include <QQmlEngine>
#include <cstdlib>

#include "providers/fake_server.hpp"
#include "velmora/settings/settings.hpp"
#include "velmora/test_support/files.hpp"
#include "velmora/ui_testing/quick_test_setup.hpp"

namespace velmora::ui_testing {

namespace {

namespace fs = std::filesystem;

// A HOME of the suite's own, before anything reads the settings' place.
fs::path make_home() {
  std::string pattern = (fs::temp_directory_path() / "velmora-settings-home-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  ::setenv("HOME", pattern.c_str(), 1);
  ::unsetenv("XDG_DATA_HOME");
  return pattern;
}

const bool kRegistered = register_suite_setup([](TestHarness& harness) {
  // A child of the harness: it ends, and unwires the globals, before the globals do.
  auto* kit = new SettingsKit(harness.globals());
  kit->setParent(&harness);
  qmlRegisterSingletonInstance<SettingsKit>("Velmora.SettingsTesting", 1, 0, "SettingsKit", kit);
});

}  // namespace

SettingsKit::SettingsKit(bridge::UiGlobals& globals)
    : globals_(globals), home_(make_home()), server_(std::make_unique<ai::testing::FakeServer>()) {
  restart_bridge();
}

SettingsKit::~SettingsKit() {
  link_.reset();
  std::error_code ignored;
  fs::remove_all(home_, ignored);
}

QString SettingsKit::base_url() const { return QString::fromStdString(server_->base_url()); }

void SettingsKit::restart_bridge() {
  link_.reset();
  const fs::path path = settings::settings_config_path();
  auto loaded = settings::load_settings(path);
  settings_ops::SettingsOperationsParts parts;
  parts.settings_path = path;
  parts.reveal = [](std::string_view) -> core::Result<void, std::string> { return {}; };
  link_ = std::make_unique<bridge::SettingsLink>(globals_, settings_ops::make_settings_operations(std::move(parts)),
                                                 loaded ? *loaded : settings::Settings{});
}

void SettingsKit::script_models(int status, const QString& body) {
  server_->script("/models", {ai::testing::reply(status, {body.toStdString()}, "application/json")});
}

int SettingsKit::request_count() const { return static_cast<int>(server_->requests().size()); }

QString SettingsKit::request_authorization(int index) const {
  const auto requests = server_->requests();
  if (index < 0 || static_cast<std::size_t>(index) >= requests.size()) return {};
  return QString::fromStdString(requests[static_cast<std::size_t>(index)].header("Authorization"));
}

QString SettingsKit::config_path() const { return QString::fromStdString(settings::settings_config_path().string()); }

QString SettingsKit::config_text() const {
  return QString::fromStdString(test_support::read_all(settings::settings_config_path()));
}

void SettingsKit::write_config(const QString& text) {
  test_support::write_file(settings::settings_config_path(), text.toStdString());
}

void SettingsKit::remove_config() { fs::remove(settings::settings_config_path()); }

int SettingsKit::config_mode() const {
  struct stat st {};
  if (::stat(settings::settings_config_path().c_str(), &st) != 0) return -1;
  return static_cast<int>(st.st_mode & 07777);
}

void SettingsKit::set_env(const QString& name, const QString& value) {
  ::setenv(name.toStdString().c_str(), value.toStdString().c_str(), 1);
}

void SettingsKit::unset_env(const QString& name) { ::unsetenv(name.toStdString().c_str()); }

QString SettingsKit::log_text() const {
  QString out;
  for (const core::LogRecord& r : log_.records()) {
    out += QString::fromStdString(r.target + " " + r.message);
    for (const auto& [key, value] : r.fields) out += QString::fromStdString(" " + key + "=" + value);
    out += QLatin1Char('\n');
  }
  return out;
}

void SettingsKit::clear_log() { log_.clear(); }

}  // namespace velmora::ui_testing
