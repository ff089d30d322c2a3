#pragma once
// Signing in with an OAuth 2.0 device code approved in the browser, turning the device token into
// a session token with an expiry, refreshing it, and telling the sign-in service of a sign-out.
//
//   auto sign_in = device_sign_in_start(cloud_auth_base_url());   // POST /api/auth/device/code
//   show(sign_in->code.user_code); open(sign_in->code.verification_uri_complete);
//   auto tokens = device_sign_in_poll(std::move(*sign_in), 300s);  // POST /api/auth/device/token
//
// Two tokens: the device token (the poll's "access_token", stored as the refresh token, shown
// only to the sign-in service) and the session token (the exchange's "token", a JWT whose "exp"
// gives the expiry; the bearer of the cloud API). Every call blocks its thread: 10 s to connect,
// 30 s per request.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "velmora/core/result.hpp"
#include "velmora/cloud/error.hpp"
#include "velmora/cloud/token_store.hpp"

namespace velmora::cloud {

namespace http {
class Agent;
}

struct DeviceCodeResponse {
  std::string device_code;                // required
  std::string user_code;                  // required
  std::string verification_uri;           // default empty
  std::string verification_uri_complete;  // default empty
  std::uint64_t expires_in = 0;           // 0: none given
  std::uint64_t interval = 0;             // least wait between polls
};

class DeviceSignIn {
 public:
  DeviceSignIn(std::string base_url, DeviceCodeResponse code, std::unique_ptr<http::Agent> agent);
  ~DeviceSignIn();
  DeviceSignIn(DeviceSignIn&&) noexcept;
  DeviceSignIn& operator=(DeviceSignIn&&) noexcept;

  const std::string& base_url() const { return base_url_; }
  const DeviceCodeResponse& code() const { return code_; }
  http::Agent& agent() { return *agent_; }

 private:
  std::string base_url_;
  DeviceCodeResponse code_;
  std::unique_ptr<http::Agent> agent_;
};

// How the poll waits between requests. `wait_until` returns false when the wait was interrupted
// (a sign-out or shutdown came in); the poll then ends with Cancelled.
struct PollClock {
  std::function<std::chrono::steady_clock::time_point()> now;
  std::function<bool(std::chrono::steady_clock::time_point)> wait_until;
};
// The monotonic clock and an uninterrupted sleep.
PollClock real_poll_clock();

core::Result<DeviceSignIn, CloudError> device_sign_in_start(std::string_view base_url);
// Polls every "interval" seconds (at least 1; "slow_down" adds 5) until approved, refused or
// expired, for at most `longest_wait` or the code's own lifetime, whichever is shorter.
core::Result<SessionTokens, CloudError> device_sign_in_poll(DeviceSignIn sign_in, std::chrono::seconds longest_wait,
                                                           const PollClock& clock = real_poll_clock());
// POST /api/auth/token with the device token as bearer.
core::Result<SessionTokens, CloudError> session_token_exchange(http::Agent& agent, const std::string& base_url,
                                                              const std::string& device_token);
core::Result<SessionTokens, CloudError> refresh_session_tokens(std::string_view base_url, const std::string& refresh_token);
core::Result<void, CloudError> auth_sign_out(std::string_view base_url, const std::string& refresh_token);

// Seconds until the JWT's "exp" (0 when past); 900 when the token has no readable "exp" or the
// clock is before the epoch.
std::uint64_t session_token_lifetime(std::string_view token, std::int64_t now_unix);

}  // namespace velmora::cloud
