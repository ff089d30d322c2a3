#pragma once
// The account worker's messages and log lines.

#include <string_view>

namespace velmora::cloud::account_texts {

inline constexpr std::string_view kLog = "velmora_desktop::account";

inline constexpr std::string_view kSignedOut = "signed-out";
inline constexpr std::string_view kSigningIn = "signing-in";
inline constexpr std::string_view kSignedIn = "signed-in";

inline constexpr std::string_view kCouldNotLoadAccount = "Couldn't load the account: {}";
inline constexpr std::string_view kSignInNetwork = "Couldn't reach the Velmora service \u2014 check your connection.";
inline constexpr std::string_view kSignInRejected = "Sign-in was rejected ({}).";
inline constexpr std::string_view kSignInFailedWith = "Sign-in failed: {}.";
inline constexpr std::string_view kSignInFailed = "Sign-in failed \u2014 try again.";
inline constexpr std::string_view kSignInTimedOut = "Sign-in timed out \u2014 try again.";
inline constexpr std::string_view kNoKeyring =
    "Sign-in needs the system keyring (Secret Service), and none is available \u2014 your session could not be kept safely.";
inline constexpr std::string_view kNotSignedIn = "Not signed in \u2014 sign in under Settings > Account.";
inline constexpr std::string_view kSessionExpired = "Session expired \u2014 sign in again. ({})";
inline constexpr std::string_view kBrowserTargetNotWeb = "browser target must be an http or https URL";

inline constexpr std::string_view kLogStoreAfterRefreshFailed = "keychain store after refresh failed: {}";
inline constexpr std::string_view kLogStoredSessionRejected = "stored session rejected, signing out: {}";
inline constexpr std::string_view kLogRefreshOffline = "session refresh failed (offline?): {}";
inline constexpr std::string_view kLogTokenRefreshFailed = "token refresh failed: {}";
inline constexpr std::string_view kLogMeFailed = "GET /v1/me failed: {}";
inline constexpr std::string_view kLogUpdateSkipped = "update check skipped: {}";
inline constexpr std::string_view kLogUpdateAvailable = "update available: {} (running 0.6.0-alpha.0)";
inline constexpr std::string_view kLogStoreFailed = "keychain store failed (session won't survive restart): {}";
inline constexpr std::string_view kLogSignedIn = "signed in via the browser device flow";
inline constexpr std::string_view kLogSignInFailed = "sign-in failed: {}";
inline constexpr std::string_view kLogSignOutFailed = "server sign-out failed (token revoked locally anyway): {}";
inline constexpr std::string_view kLogBrowserFailed = "failed to open browser: {}";
inline constexpr std::string_view kLogUiUpdateFailed = "account UI update failed: {}";

}  // namespace velmora::cloud::account_texts
