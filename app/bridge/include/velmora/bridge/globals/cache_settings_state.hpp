#pragma once
// CacheSettingsState: settings dialog: AI provider form, appearance file path, storage and cache page.

#include <QObject>
#include <QString>

#include "velmora/bridge/handler.hpp"
#include "velmora/bridge/property_macros.hpp"
#include "velmora/bridge/rows.hpp"

namespace velmora::bridge {

class UiGlobals;

class CacheSettingsState : public QObject {
  Q_OBJECT
  // the [ai] api_key setting
  VELMORA_PROPERTY(QString, ai_api_key)
  // the [ai] api_key_env setting
  VELMORA_PROPERTY(QString, ai_api_key_env)
  // "chat_completions" or "responses"
  VELMORA_PROPERTY(QString, ai_api_protocol, QStringLiteral("chat_completions"))
  // the [ai] base_url setting
  VELMORA_PROPERTY(QString, ai_base_url)
  // the [ai] model setting
  VELMORA_PROPERTY(QString, ai_model)
  // "auto" or "off"
  VELMORA_PROPERTY(QString, ai_reasoning_summary, QStringLiteral("auto"))
  // prompts run through the cloud account
  VELMORA_PROPERTY(bool, ai_use_account, false)
  // the last finished connection test succeeded
  VELMORA_PROPERTY(bool, provider_test_ok, false)
  // message of the last finished test
  VELMORA_PROPERTY(QString, provider_test_text)
  // a connection test runs
  VELMORA_PROPERTY(bool, provider_testing, false)
  // id of the cache whose clear, reveal or move runs; "" when none
  VELMORA_PROPERTY(QString, busy_cache_id)
  // failure line of the storage page
  VELMORA_PROPERTY(QString, cache_error)
  // success line of the storage page
  VELMORA_PROPERTY(QString, cache_notice)
  // a cache usage refresh runs
  VELMORA_PROPERTY(bool, refreshing, false)
  // moving caches is offered (set true at start-up)
  VELMORA_PROPERTY(bool, cache_move_available, false)
  // changing the cache root is offered (set false at start-up)
  VELMORA_PROPERTY(bool, root_move_available, false)
  // one row per cache of the storage page
  VELMORA_LIST(velmora::bridge::CacheRowView, cache_rows)
  // settings file location shown by the dialog
  VELMORA_PROPERTY(QString, config_path)
  // display text of the cache root
  VELMORA_PROPERTY(QString, cache_root_path)
  // download quota in MiB as text
  VELMORA_PROPERTY(QString, download_quota_text)
  // message of the last refused or failed settings save
  VELMORA_PROPERTY(QString, settings_message)

 public:
  explicit CacheSettingsState(UiGlobals& globals) : globals_(globals) {}
  UiGlobals& globals() const { return globals_; }

  // Validates and writes the settings; true when they were saved (the dialog closes only then).
  Q_INVOKABLE bool save_settings() const { return save_settings_handler(); }

  Handler<bool()> save_settings_handler;

 Q_SIGNALS:
  // clear one cache on a worker thread
  void clear_cache(const QString& cache_id);
  // pick a folder and relocate one cache
  void move_cache(const QString& cache_id);
  // show the cache folder in the file browser
  void reveal_cache(const QString& cache_id);
  // measure the caches again
  void refresh_cache_usage();
  // show the settings file in the file browser
  void reveal_settings_file();
  // pick a new cache root
  void choose_cache_root();
  // test the AI provider connection
  void test_provider();

 private:
  UiGlobals& globals_;
};

}  // namespace velmora::bridge
