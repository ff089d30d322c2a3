#include "velmora/settings_ops/settings_save.hpp"

#include "secret_text.hpp"
#include "texts.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::settings_ops {

std::optional<std::uint64_t> parse_download_quota(std::string_view text) {
  std::string_view t = core::trim_unicode_white_space(text);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Past the largest quota there is nothing left to learn: stop before any overflow.
    if (value > settings::kMaxDownloadQuotaMib) return std::nullopt;
    value = value * 10 + digit;
  }
  if (!settings::download_quota_mib_is_valid(value)) return std::nullopt;
  return value;
}

SaveResult save_settings_form(const SettingsForm& form, bool cache_operation_running,
                              settings::CacheOperationGate& gate, const std::filesystem::path& path) {
  SaveResult result;
  if (cache_operation_running) {
    result.message = texts::kSaveWhileCacheBusy;
    return result;
  }
  const std::optional<std::uint64_t> quota = parse_download_quota(form.download_quota_text);
  if (!quota) {
    result.message = core::fill(texts::kQuotaInvalid, {std::to_string(settings::kMinDownloadQuotaMib),
                                                       std::to_string(settings::kMaxDownloadQuotaMib)});
    return result;
  }
  settings::SettingsDialogValues values;
  values.base_url = trimmed_or_absent(form.base_url).value_or(std::string());
  values.model = trimmed_or_absent(form.model).value_or(std::string());
  values.api_key = trimmed_or_absent(form.api_key);
  values.api_key_env = trimmed_or_absent(form.api_key_env);
  values.api_protocol = protocol_from_form(form.api_protocol);
  values.reasoning_summary = summary_from_form(form.reasoning_summary);
  values.use_account = form.use_account;
  values.theme = theme_from_index(form.theme_index);
  values.download_quota_mib = *quota;

  const std::string key = values.api_key.value_or(std::string());
  auto saved = settings::save_settings_under_cache_gate(gate, path, values);
  if (!saved) {
    core::log_warn(texts::kTarget, texts::kLogSaveDeferred, {{"error", detail::hide_secrets(saved.error(), {key})}});
    result.message = texts::kSaveDeferred;
    return result;
  }
  if (!saved->saved) {
    const bool unreadable = saved->stage == "load";
    core::log_error(texts::kTarget, unreadable ? texts::kLogRefuseUnreadable : texts::kLogSaveFailed,
                    {{"error", detail::hide_secrets(saved->message, {key})}});
    result.message = unreadable ? texts::kFileInvalid : texts::kSaveFailed;
    return result;
  }
  result.saved = true;
  result.quota_text = std::to_string(*quota);
  result.quota_bytes = *quota * 1048576;
  result.provider_configured = saved->provider_configured;
  return result;
}

}  // namespace velmora::settings_ops
