#pragma once
// The settings dialog's Quick tests run on the real settings library and settings wiring: a
// temporary HOME of the suite's own (removed at its end) holds config.toml, the fake OpenAI-compatible server of the ai library's tests
// answers the connection test, and a log capture records every log line. QML reaches them
// through the `SettingsKit` singleton (module Velmora.SettingsTesting).

#include <QObject>
#include <QString>
#include <filesystem>
#include <memory>

#include "velmora/bridge/settings_link.hpp"
#include "velmora/bridge/ui_globals.hpp"
#include "velmora/core/log.hpp"

namespace velmora::ai::testing {
class FakeServer;
}

namespace velmora::ui_testing {

class SettingsKit final : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString base_url READ base_url CONSTANT)

 public:
  explicit SettingsKit(bridge::UiGlobals& globals);
  ~SettingsKit() override;

  QString base_url() const;

  // The settings wiring built anew from config.toml, as at a program start.
  Q_INVOKABLE void restart_bridge();
  // The next answers of GET /models; every request counted.
  Q_INVOKABLE void script_models(int status, const QString& body);
  Q_INVOKABLE int request_count() const;
  Q_INVOKABLE QString request_authorization(int index) const;

  Q_INVOKABLE QString config_path() const;
  Q_INVOKABLE QString config_text() const;
  Q_INVOKABLE void write_config(const QString& text);
  Q_INVOKABLE void remove_config();
  // The file's permission bits (0600 is 384).
  Q_INVOKABLE int config_mode() const;

  Q_INVOKABLE void set_env(const QString& name, const QString& value);
  Q_INVOKABLE void unset_env(const QString& name);

  // Every log line since the suite started (or since clear_log): target, message and fields.
  Q_INVOKABLE QString log_text() const;
  Q_INVOKABLE void clear_log();

 private:
  bridge::UiGlobals& globals_;
  std::filesystem::path home_;
  std::unique_ptr<ai::testing::FakeServer> server_;
  core::LogCapture log_;
  std::unique_ptr<bridge::SettingsLink> link_;
};

}  // namespace velmora::ui_testing
