#pragma once
// The signed-in session, kept across runs in the freedesktop Secret Service (through libsecret)
// under the attributes service "app.velmora.desktop", user "session": one entry per user, written
// after every sign-in and refresh, deleted at sign-out, never in a plain file. Any failure to
// read it counts as signed out; nothing here stops the program or asks the user.
//
// Stored text: {"access_token":"…","refresh_token":"…","expires_at":N}, compact, in that order.

#include <cstdint>
#include <optional>
#include <string>

#include "velmora/core/json_decode.hpp"
#include "velmora/core/result.hpp"
#include "velmora/cloud/error.hpp"

namespace velmora::cloud {

struct StoredSession {
  std::string access_token;   // the session token: bearer of the cloud API
  std::string refresh_token;  // the device token of the sign-in, presented to refresh and sign out
  std::uint64_t expires_at = 0;  // Unix seconds
  friend bool operator==(const StoredSession&, const StoredSession&) = default;
};

struct SessionTokens {
  std::string access_token;
  std::string refresh_token;
  std::uint64_t lifetime = 0;  // seconds from now
};

// One credential entry as the platform offers it. The platform tells a missing entry from every
// other failure; errors are the platform's reason texts.
class SecretStore {
 public:
  virtual ~SecretStore() = default;
  // Whether the store can be reached at all.
  virtual core::Result<void, std::string> open() = 0;
  // The secret, or nullopt when there is no entry.
  virtual core::Result<std::optional<std::string>, std::string> read() = 0;
  virtual core::Result<void, std::string> write(const std::string& secret) = 0;
  // False when there was no entry.
  virtual core::Result<bool, std::string> remove() = 0;
};

// The Secret Service entry of the session (libsecret).
SecretStore& system_secret_store();

// The largest secret written: 1,280 UTF-16 code units (2,560 bytes), as credential stores allow.
inline constexpr std::size_t kSessionSecretUnits = 1280;

// The entry can be reached, or Io "keychain unavailable: <reason>".
core::Result<void, CloudError> session_credential_entry(SecretStore& store = system_secret_store());
// None when signed out or unreadable (logged at warn, except a missing entry).
std::optional<StoredSession> load_stored_session(SecretStore& store = system_secret_store());
// BadResponse "session serialize: …", Io "keychain unavailable: …" or Io "keychain write: …".
core::Result<void, CloudError> save_stored_session(const StoredSession& session, SecretStore& store = system_secret_store());
// Failures are logged, a missing entry is not one.
void delete_stored_session(SecretStore& store = system_secret_store());

// Wall clock in whole Unix seconds; 0 before the epoch.
std::uint64_t unix_now();
// Due 60 seconds before the expiry: now + 60 >= expires_at.
bool session_needs_refresh(const StoredSession& session, std::uint64_t now = unix_now());
// Expiry = now + lifetime, the largest value when that overflows.
StoredSession stored_session_from_tokens(const SessionTokens& tokens, std::uint64_t now = unix_now());

std::string stored_session_to_text(const StoredSession& session);
core::Decoded<StoredSession> stored_session_from_text(std::string_view text);

}  // namespace velmora::cloud
