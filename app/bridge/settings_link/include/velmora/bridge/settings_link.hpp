#pragma once
// The settings dialog's wiring. The program builds one on the UI thread after it has read the
// settings, and keeps it until shut-down:
//
//   start-up   CacheSettingsState's form and the theme from the settings read at start-up
//   save       CacheSettingsState.save_settings (the dialog closes only when it returns true)
//   callbacks  test_provider and reveal_settings_file to the settings operations
//   results    the connection test's outcome posted back to the UI thread
//
// Destroying the link uninstalls the handler and the routes and ends the operations (a test
// still running is cancelled; its outcome never arrives).

#include <memory>

#include "velmora/bridge/callback_router.hpp"
#include "velmora/bridge/ports.hpp"
#include "velmora/settings/settings.hpp"
#include "velmora/settings_ops/settings_operations.hpp"

namespace velmora::bridge {

class UiGlobals;
class QtUiPoster;

class SettingsLink final : public CallbackPort {
 public:
  SettingsLink(UiGlobals& globals, std::unique_ptr<settings_ops::SettingsOperations> operations,
               const settings::Settings& loaded);
  ~SettingsLink() override;
  SettingsLink(const SettingsLink&) = delete;
  SettingsLink& operator=(const SettingsLink&) = delete;

  // CacheSettingsState's fire-and-forget callbacks, by canonical name; the storage page's are
  // served by the storage wiring.
  void call(const UiCall& call) override;

 private:
  bool save();
  void test_provider();
  void reveal_settings_file();

  UiGlobals& globals_;
  std::shared_ptr<QtUiPoster> poster_;
  std::unique_ptr<settings_ops::SettingsOperations> operations_;
  std::unique_ptr<CallbackRouter> router_;
};

}  // namespace velmora::bridge
