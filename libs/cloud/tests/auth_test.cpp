// The device sign-in against a fake sign-in service, with a virtual clock for the waits.

#include <gtest/gtest.h>

#include <deque>

#include "velmora/cloud/testing/fake_server.hpp"
#include "velmora/cloud/auth.hpp"

namespace velmora::cloud {
namespace {

using testing::FakeServer;
using namespace std::chrono_literals;

// A clock whose waits pass at once and are recorded in seconds.
struct VirtualClock {
  std::chrono::steady_clock::time_point t{};
  std::vector<long> waits;
  PollClock clock() {
    return PollClock{[this] { return t; },
                     [this](std::chrono::steady_clock::time_point until) {
                       waits.push_back(static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(until - t).count()));
                       t = until;
                       return true;
                     }};
  }
};

// "header.payload.sig" with the payload's base64url (no padding).
std::string jwt(const std::string& payload_b64) { return "eyJhbGciOiJub25lIn0." + payload_b64 + ".sig"; }

struct SignInService {
  FakeServer server;
  std::string code = R"({"device_code":"dev","user_code":"ABCD-EFGH","interval":5,"expires_in":600})";
  std::deque<std::pair<int, std::string>> polls;  // status and body of each poll answer
  std::string token = R"({"token":")" + jwt("eyJleHAiOjF9") + R"("})";  // {"exp":1}
  SignInService() {
    server.http().Post("/api/auth/device/code", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(code, "application/json");
    });
    server.http().Post("/api/auth/device/token", [this](const httplib::Request&, httplib::Response& res) {
      auto [status, body] = polls.front();
      if (polls.size() > 1) polls.pop_front();
      res.status = status;
      res.set_content(body, "application/json");
    });
    server.http().Post("/api/auth/token", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(token, "application/json");
    });
    server.http().Post("/api/auth/sign-out", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    server.start();
  }
};

TEST(DeviceSignIn, ApprovedAfterPendingAndSlowDown) {
  SignInService svc;
  svc.polls = {{400, R"({"error":"authorization_pending"})"},
               {500, R"({"error":"slow_down"})"},
               {400, R"({"error":"slow_down"})"},
               {200, R"({"access_token":"device-tok"})"}};
  auto start = device_sign_in_start(svc.server.base() + "//");
  ASSERT_TRUE(start) << cloud_error_fmt(start.error());
  EXPECT_EQ(start->code().user_code, "ABCD-EFGH");
  EXPECT_EQ(svc.server.requests()[0].path, "/api/auth/device/code");
  EXPECT_EQ(svc.server.requests()[0].body, R"({"client_id":"velmora-desktop"})");
  VirtualClock vc;
  auto tokens = device_sign_in_poll(std::move(*start), 300s, vc.clock());
  ASSERT_TRUE(tokens) << cloud_error_fmt(tokens.error());
  EXPECT_EQ(vc.waits, (std::vector<long>{5, 5, 10, 15}));
  EXPECT_EQ(tokens->refresh_token, "device-tok");
  EXPECT_EQ(tokens->lifetime, 0U);  // exp 1 lies in the past
  const auto seen = svc.server.requests();
  EXPECT_EQ(seen[1].body,
            R"({"client_id":"velmora-desktop","device_code":"dev","grant_type":"urn:ietf:params:oauth:grant-type:device_code"})");
  EXPECT_EQ(seen.back().path, "/api/auth/token");
  EXPECT_EQ(seen.back().header("Authorization"), "Bearer device-tok");
}

TEST(DeviceSignIn, Refusals) {
  const struct {
    std::string answer;
    std::string text;
  } cases[] = {
      {R"({"error":"access_denied"})", "bad response: sign-in was denied in the browser"},
      {R"({"error":"expired_token"})", "bad response: the sign-in code expired \u2014 try again"},
      {R"({"error":"invalid_grant","error_description":"nope"})", "bad response: device sign-in failed: invalid_grant nope"},
      {R"({})", "bad response: device sign-in failed:  "},
  };
  for (const auto& c : cases) {
    SignInService svc;
    svc.polls = {{400, c.answer}};
    VirtualClock vc;
    auto tokens = device_sign_in_poll(std::move(*device_sign_in_start(svc.server.base())), 300s, vc.clock());
    ASSERT_FALSE(tokens);
    EXPECT_EQ(cloud_error_fmt(tokens.error()), c.text);
  }
  SignInService html;
  html.polls = {{502, "<html>bad gateway</html>"}};
  VirtualClock vc;
  auto page = device_sign_in_poll(std::move(*device_sign_in_start(html.server.base())), 300s, vc.clock());
  ASSERT_FALSE(page);
  EXPECT_EQ(page.error().text.rfind(html.server.base() + "/api/auth/device/token: ", 0), 0U);
}

TEST(DeviceSignIn, TimeLimits) {
  SignInService svc;
  svc.code = R"({"device_code":"d","user_code":"u","expires_in":20,"interval":30})";
  svc.polls = {{400, R"({"error":"authorization_pending"})"}};
  VirtualClock vc;
  auto none = device_sign_in_poll(std::move(*device_sign_in_start(svc.server.base())), 300s, vc.clock());
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().kind, CloudError::Kind::Cancelled);
  EXPECT_EQ(svc.server.count("/api/auth/device/token"), 0U);

  svc.code = R"({"device_code":"d","user_code":"u"})";
  auto start = device_sign_in_start(svc.server.base());
  EXPECT_EQ(start->code().verification_uri, "");
  VirtualClock limited;
  auto ended = device_sign_in_poll(std::move(*start), 10s, limited.clock());
  EXPECT_EQ(ended.error().kind, CloudError::Kind::Cancelled);
  EXPECT_EQ(limited.waits.size(), 10U);  // one second apart, for the whole 10 s

  // An interrupted wait (sign-out or shutdown) ends the poll at once.
  PollClock interrupted{[] { return std::chrono::steady_clock::time_point{}; },
                        [](std::chrono::steady_clock::time_point) { return false; }};
  auto stopped = device_sign_in_poll(std::move(*device_sign_in_start(svc.server.base())), 300s, interrupted);
  EXPECT_EQ(stopped.error().kind, CloudError::Kind::Cancelled);
}

TEST(SessionToken, LifetimeFromTheExpClaim) {
  // {"exp":2000}
  EXPECT_EQ(session_token_lifetime(jwt("eyJleHAiOjIwMDB9"), 1000), 1000U);
  EXPECT_EQ(session_token_lifetime(jwt("eyJleHAiOjF9"), 1000), 0U);
  EXPECT_EQ(session_token_lifetime("no-dots", 1000), 900U);
  EXPECT_EQ(session_token_lifetime(jwt("eyJleHAiOjF9=="), 1000), 900U);      // padding
  EXPECT_EQ(session_token_lifetime(jwt("eyJzdWIiOiJ4In0"), 1000), 900U);     // {"sub":"x"}
  EXPECT_EQ(session_token_lifetime(jwt("eyJleHAiOjEuNX0"), 1000), 900U);     // {"exp":1.5}
  EXPECT_EQ(session_token_lifetime(jwt("eyJleHAiOjIwMDB9"), -1), 900U);
}

TEST(SessionToken, RefreshAndSignOut) {
  SignInService svc;
  svc.token = R"({"token":"plain"})";
  auto refreshed = refresh_session_tokens(svc.server.base() + "/", "device-tok");
  ASSERT_TRUE(refreshed);
  EXPECT_EQ(refreshed->access_token, "plain");
  EXPECT_EQ(refreshed->refresh_token, "device-tok");
  EXPECT_EQ(refreshed->lifetime, 900U);
  ASSERT_TRUE(auth_sign_out(svc.server.base(), "device-tok"));
  const auto out = svc.server.requests().back();
  EXPECT_EQ(out.path, "/api/auth/sign-out");
  EXPECT_EQ(out.body, "{}");
  EXPECT_EQ(out.header("Authorization"), "Bearer device-tok");
}

}  // namespace
}  // namespace velmora::cloud
