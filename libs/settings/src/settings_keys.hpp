#pragma once
// The settings file's keys, one row each: where the key lives, how a tolerant load reads it and
// what a save writes. Loading and saving both walk this one table, so a new key is one new row.
//
//   [ai]               base_url model api_protocol reasoning_summary api_key api_key_env
//                      use_account autonomy
//   [appearance]       theme
//   [storage]          root download_quota_mib
//   [storage.paths]    proxies analysis ai_models download catalog luts lottie templates
//   [providers.<name>] api_key api_key_env          (one sub-table per provider; not rows)
//   [account]          base_url auth_base_url
//
// Saving writes each row's value where the file does not already hold it, removes the key when
// the row has nothing to write (an absent or default value), creates a table only when one of
// its rows (or of its sub-tables) has something to write, and removes a table that ends up
// empty. Inline tables are values Velmora does not own: their rows are neither read nor edited.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <toml++/toml.h>

#include "toml_document.hpp"
#include "velmora/settings/settings.hpp"

namespace velmora::settings::detail {

struct SettingsKey {
  KeyPath table;  // {"storage", "paths"}
  std::string key;
  // Load: the value the file holds at the key (null when absent) into the record; a value of
  // the wrong type or out of range keeps what the record has.
  std::function<void(const toml::node* value, Settings& settings)> read;
  // Save: the rendered TOML value, or nullopt to remove the key.
  std::function<std::optional<std::string>(const Settings& settings)> write;
  // Save: whether the file's value already is the record's (then its text is left untouched).
  std::function<bool(const toml::node& value, const Settings& settings)> holds;
};

// Every row, tables in file order ([ai], [appearance], [storage], [storage.paths], [account]).
const std::vector<SettingsKey>& settings_keys();

}  // namespace velmora::settings::detail
