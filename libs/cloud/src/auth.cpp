// The device sign-in, token exchange, refresh and sign-out requests.

#include "velmora/cloud/auth.hpp"

#include <array>
#include <thread>

#include "client_call.hpp"
#include "http/agent.hpp"
#include "json_read.hpp"

namespace velmora::cloud {

namespace {

using core::Decoded;
using core::Json;

constexpr const char* kClientId = "velmora-desktop";

http::Request post_json(std::string url, const Json& body) {
  http::Request r;
  r.method = http::Request::Method::Post;
  r.url = std::move(url);
  r.headers = {{"Content-Type", "application/json"}};
  r.body = core::json_write_compact(body);
  return r;
}

Decoded<DeviceCodeResponse> read_device_code(Json&& node) {
  DeviceCodeResponse d;
  const std::array fields{json::text("device_code", d.device_code, true), json::text("user_code", d.user_code, true),
                          json::text("verification_uri", d.verification_uri),
                          json::text("verification_uri_complete", d.verification_uri_complete),
                          json::u64("expires_in", d.expires_in), json::u64("interval", d.interval)};
  auto r = core::read_record(std::move(node), "DeviceCodeResponse", fields);
  if (!r) return core::err(std::move(r).error());
  return d;
}

struct TokenText {
  std::string value;
};

Decoded<TokenText> read_device_token(Json&& node) {
  TokenText t;
  const std::array fields{json::text("access_token", t.value, true)};
  auto r = core::read_record(std::move(node), "DeviceTokenSuccess", fields);
  if (!r) return core::err(std::move(r).error());
  return t;
}

Decoded<TokenText> read_token_response(Json&& node) {
  TokenText t;
  const std::array fields{json::text("token", t.value, true)};
  auto r = core::read_record(std::move(node), "TokenResponse", fields);
  if (!r) return core::err(std::move(r).error());
  return t;
}

struct OAuthError {
  std::string error;
  std::optional<std::string> description;
};

Decoded<OAuthError> read_oauth_error(Json&& node) {
  OAuthError e;
  const std::array fields{json::text("error", e.error), json::opt_text("error_description", e.description)};
  auto r = core::read_record(std::move(node), "DeviceTokenError", fields);
  if (!r) return core::err(std::move(r).error());
  return e;
}

http::AgentOptions sign_in_agent_options() { return http::AgentOptions{}; }

}  // namespace

DeviceSignIn::DeviceSignIn(std::string base_url, DeviceCodeResponse code, std::unique_ptr<http::Agent> agent)
    : base_url_(std::move(base_url)), code_(std::move(code)), agent_(std::move(agent)) {}
DeviceSignIn::~DeviceSignIn() = default;
DeviceSignIn::DeviceSignIn(DeviceSignIn&&) noexcept = default;
DeviceSignIn& DeviceSignIn::operator=(DeviceSignIn&&) noexcept = default;

PollClock real_poll_clock() {
  return PollClock{[] { return std::chrono::steady_clock::now(); },
                   [](std::chrono::steady_clock::time_point t) {
                     std::this_thread::sleep_until(t);
                     return true;
                   }};
}

core::Result<DeviceSignIn, CloudError> device_sign_in_start(std::string_view base_url) {
  std::string base = http::trim_trailing_slashes(base_url);
  auto agent = std::make_unique<http::Agent>(sign_in_agent_options());
  const http::Request r = post_json(base + "/api/auth/device/code", Json{{"client_id", kClientId}});
  auto code = call_record(*agent, r, BodyStyle::Plain, read_device_code);
  if (!code) return core::err(std::move(code).error());
  return DeviceSignIn(std::move(base), std::move(*code), std::move(agent));
}

core::Result<SessionTokens, CloudError> device_sign_in_poll(DeviceSignIn sign_in, std::chrono::seconds longest_wait,
                                                           const PollClock& clock) {
  using std::chrono::seconds;
  const DeviceCodeResponse& code = sign_in.code();
  seconds limit = longest_wait;
  // A lifetime longer than any wait cannot be converted without overflow; it is no limit then.
  if (code.expires_in > 0 && code.expires_in < static_cast<std::uint64_t>(longest_wait.count())) {
    limit = seconds(static_cast<seconds::rep>(code.expires_in));
  }
  const auto deadline = clock.now() + limit;
  std::uint64_t step = code.interval < 1 ? 1 : code.interval;
  const http::Request request =
      post_json(sign_in.base_url() + "/api/auth/device/token",
                Json{{"client_id", kClientId},
                     {"device_code", code.device_code},
                     {"grant_type", "urn:ietf:params:oauth:grant-type:device_code"}});
  for (;;) {
    const auto left = deadline - clock.now();
    if (left < seconds(0) || step > static_cast<std::uint64_t>(std::chrono::duration_cast<seconds>(left).count())) {
      return core::err(CloudError::cancelled());
    }
    if (!clock.wait_until(clock.now() + seconds(static_cast<seconds::rep>(step)))) {
      return core::err(CloudError::cancelled());
    }
    http::WholeResponse r = http::send_whole(sign_in.agent(), request);
    if (!r.exchange.answered) return core::err(cloud_error_from_http(request.url, r.failure()));
    if (!r.body) return core::err(CloudError::bad_response(request.url + ": " + r.body_failure));
    auto value = json::parse_strict(*r.body);
    if (!value) return core::err(CloudError::bad_response(request.url + ": " + value.error()));
    if (r.exchange.head.status < 400) {
      auto token = read_device_token(std::move(*value));
      if (!token) return core::err(CloudError::bad_response(request.url + ": " + token.error()));
      return session_token_exchange(sign_in.agent(), sign_in.base_url(), token->value);
    }
    auto oauth = read_oauth_error(std::move(*value));
    if (!oauth) return core::err(CloudError::bad_response(request.url + ": " + oauth.error()));
    if (oauth->error == "authorization_pending") continue;
    if (oauth->error == "slow_down") {
      step = step > UINT64_MAX - 5 ? UINT64_MAX : step + 5;
      continue;
    }
    if (oauth->error == "access_denied") return core::err(CloudError::bad_response("sign-in was denied in the browser"));
    if (oauth->error == "expired_token") {
      return core::err(CloudError::bad_response("the sign-in code expired \u2014 try again"));
    }
    return core::err(
        CloudError::bad_response("device sign-in failed: " + oauth->error + " " + oauth->description.value_or("")));
  }
}

core::Result<SessionTokens, CloudError> session_token_exchange(http::Agent& agent, const std::string& base_url,
                                                              const std::string& device_token) {
  http::Request r;
  r.method = http::Request::Method::Post;
  r.url = base_url + "/api/auth/token";
  r.headers = {http::bearer(device_token)};
  auto token = call_record(agent, r, BodyStyle::Plain, read_token_response);
  if (!token) return core::err(std::move(token).error());
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  const std::uint64_t lifetime = session_token_lifetime(token->value, now.count());
  return SessionTokens{std::move(token->value), device_token, lifetime};
}

core::Result<SessionTokens, CloudError> refresh_session_tokens(std::string_view base_url, const std::string& refresh_token) {
  http::Agent agent(sign_in_agent_options());
  return session_token_exchange(agent, http::trim_trailing_slashes(base_url), refresh_token);
}

core::Result<void, CloudError> auth_sign_out(std::string_view base_url, const std::string& refresh_token) {
  http::Agent agent(sign_in_agent_options());
  http::Request r = post_json(http::trim_trailing_slashes(base_url) + "/api/auth/sign-out", Json::object());
  r.headers.insert(r.headers.begin(), http::bearer(refresh_token));
  http::WholeResponse answer = http::send_whole(agent, r);
  if (!answer.ok()) return core::err(cloud_error_from_http(r.url, answer.failure()));
  return {};
}

}  // namespace velmora::cloud
