// Any text that parses as TOML: reading it never fails, and writing the record it holds (and a
// changed one) back into it gives a document that reads back as exactly that record.

#include <cstddef>
#include <cstdint>
#include <string>

#include "settings_io.hpp"

using namespace velmora::settings;

namespace {

void check_round_trip(const std::string& text, const Settings& s) {
  auto edited = detail::settings_document_text(text, s);
  if (!edited) __builtin_trap();
  auto back = detail::settings_from_text(*edited);
  if (!back || !(*back == s)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto loaded = detail::settings_from_text(text);
  if (!loaded) return 0;
  check_round_trip(text, *loaded);
  Settings changed = *loaded;
  changed.ai.model = "fuzz \"model\"";
  changed.ai.use_account = !changed.ai.use_account;
  changed.appearance.theme = Theme::Ember;
  changed.storage.download_quota_mib = 99;
  changed.storage.paths.luts = "/fuzz/luts";
  changed.providers["fuzz provider"].api_key = "key";
  if (!changed.providers.empty()) changed.providers.erase(changed.providers.begin());
  changed.account.base_url.clear();
  check_round_trip(text, changed);
  return 0;
}
