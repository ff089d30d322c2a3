// The session in the credential store: its text form, loading, saving, deleting, and when it
// is due for a refresh.

#include "velmora/cloud/token_store.hpp"

#include <array>
#include <chrono>

#include "json_read.hpp"
#include "velmora/core/log.hpp"

namespace velmora::cloud {

namespace {

constexpr std::string_view kLog = "velmora_cloud::token_store";

CloudError keychain_error(const std::string& prefix, const std::string& reason) {
  return CloudError::io(std::make_error_code(std::errc::io_error), prefix + reason);
}

std::size_t utf16_units(std::string_view s) {
  std::size_t units = 0;
  for (char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if ((b & 0xC0U) != 0x80U) units += 1;  // one per character ...
    if ((b & 0xF8U) == 0xF0U) units += 1;  // ... and two for those beyond the basic plane
  }
  return units;
}

}  // namespace

std::uint64_t unix_now() {
  const auto secs = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return secs < 0 ? 0 : static_cast<std::uint64_t>(secs);
}

bool session_needs_refresh(const StoredSession& session, std::uint64_t now) {
  const std::uint64_t soon = now > UINT64_MAX - 60 ? UINT64_MAX : now + 60;
  return soon >= session.expires_at;
}

StoredSession stored_session_from_tokens(const SessionTokens& tokens, std::uint64_t now) {
  const std::uint64_t expiry = now > UINT64_MAX - tokens.lifetime ? UINT64_MAX : now + tokens.lifetime;
  return StoredSession{tokens.access_token, tokens.refresh_token, expiry};
}

std::string stored_session_to_text(const StoredSession& s) {
  core::JsonWriter w(core::JsonWriter::Style::Compact);
  w.begin_object();
  w.key("access_token");
  w.value(s.access_token);
  w.key("refresh_token");
  w.value(s.refresh_token);
  w.key("expires_at");
  w.value(s.expires_at);
  w.end_object();
  return std::move(w).take();
}

core::Decoded<StoredSession> stored_session_from_text(std::string_view text) {
  auto value = json::parse_strict(text);
  if (!value) return core::err(std::move(value).error());
  StoredSession s;
  const std::array fields{json::text("access_token", s.access_token, true),
                          json::text("refresh_token", s.refresh_token, true),
                          json::u64("expires_at", s.expires_at, true)};
  auto r = core::read_record(std::move(*value), "StoredSession", fields);
  if (!r) return core::err(std::move(r).error());
  return s;
}

core::Result<void, CloudError> session_credential_entry(SecretStore& store) {
  auto opened = store.open();
  if (!opened) return core::err(keychain_error("keychain unavailable: ", opened.error()));
  return {};
}

std::optional<StoredSession> load_stored_session(SecretStore& store) {
  if (auto entry = session_credential_entry(store); !entry) {
    core::log_warn(kLog, "keychain unavailable, treating as signed out: " + cloud_error_fmt(entry.error()));
    return std::nullopt;
  }
  auto secret = store.read();
  if (!secret) {
    core::log_warn(kLog, "keychain read failed, treating as signed out: " + secret.error());
    return std::nullopt;
  }
  if (!*secret) return std::nullopt;
  auto session = stored_session_from_text(**secret);
  if (!session) {
    core::log_warn(kLog, "stored session unreadable, treating as signed out: " + session.error());
    return std::nullopt;
  }
  return std::move(*session);
}

core::Result<void, CloudError> save_stored_session(const StoredSession& session, SecretStore& store) {
  const std::string text = stored_session_to_text(session);
  if (auto entry = session_credential_entry(store); !entry) return entry;
  if (utf16_units(text) > kSessionSecretUnits) {
    return core::err(keychain_error("keychain write: ", "the secret is longer than the store allows"));
  }
  if (auto w = store.write(text); !w) return core::err(keychain_error("keychain write: ", w.error()));
  return {};
}

void delete_stored_session(SecretStore& store) {
  if (!store.open()) return;
  if (auto r = store.remove(); !r) core::log_warn(kLog, "keychain delete failed: " + r.error());
}

}  // namespace velmora::cloud
