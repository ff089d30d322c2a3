// The account thread against one fake server that is both the cloud API and the sign-in service.

#include <gtest/gtest.h>

#include <atomic>

#include "fake_secret_store.hpp"
#include "velmora/cloud/testing/fake_server.hpp"
#include "fake_ui.hpp"
#include "velmora/cloud/testing/scoped_env.hpp"
#include "velmora/cloud/account_worker.hpp"
#include "velmora/core/log.hpp"

namespace velmora::cloud {
namespace {

using namespace std::chrono_literals;
using testing::FakeAccountView;
using testing::FakeSecretStore;
using testing::FakeServer;
using testing::InlinePoster;

std::string jwt_expiring_at(std::uint64_t exp) {
  // {"exp":N} in base64url without padding.
  const std::string payload = R"({"exp":)" + std::to_string(exp) + "}";
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (char ch : payload) {
    acc = (acc << 8) | static_cast<unsigned char>(ch);
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kAlphabet[(acc >> bits) & 0x3F];
    }
  }
  if (bits > 0) out += kAlphabet[(acc << (6 - bits)) & 0x3F];
  return "h." + out + ".s";
}

struct Service {
  FakeServer server;
  std::atomic<bool> approve{true};
  std::atomic<int> me_status{200};
  std::atomic<int> refresh_status{200};
  std::string valid_token = jwt_expiring_at(unix_now() + 3600);
  std::string latest = R"({"version":"0.7.0","download_url":"https://dl/0.7.0"})";
  std::atomic<int> token_requests{0};

  Service() {
    auto& h = server.http();
    h.Post("/api/auth/device/code", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"device_code":"dev","user_code":"WXYZ-1234","verification_uri":"https://verify",)"
                      R"("verification_uri_complete":"https://verify?code=WXYZ-1234","interval":1,"expires_in":600})",
                      "application/json");
    });
    h.Post("/api/auth/device/token", [this](const httplib::Request&, httplib::Response& res) {
      if (approve) {
        res.set_content(R"({"access_token":"device-tok"})", "application/json");
      } else {
        res.status = 400;
        res.set_content(R"({"error":"authorization_pending"})", "application/json");
      }
    });
    h.Post("/api/auth/token", [this](const httplib::Request& req, httplib::Response& res) {
      ++token_requests;
      res.status = refresh_status;
      if (req.get_header_value("Authorization") != "Bearer device-tok") res.status = 401;
      res.set_content(R"({"token":")" + valid_token + R"("})", "application/json");
    });
    h.Post("/api/auth/sign-out", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    h.Get("/v1/me", [this](const httplib::Request& req, httplib::Response& res) {
      if (req.get_header_value("Authorization") != "Bearer " + valid_token) {
        res.status = 401;
        res.set_content("token refused", "text/plain");
        return;
      }
      res.status = me_status;
      res.set_content(R"({"id":"u1","email":"","display_name":"Ada","provider":"github"})", "application/json");
    });
    h.Get("/v1/credits/balance", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"credits":5000000000})", "application/json");
    });
    h.Get("/v1/app/latest-version", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(latest, "application/json");
    });
    server.start();
  }
};

struct Harness {
  Service svc;
  FakeSecretStore store;
  std::shared_ptr<InlinePoster> poster = std::make_shared<InlinePoster>();
  FakeAccountView view;
  std::mutex opened_mutex;
  std::vector<std::string> opened;
  std::unique_ptr<AccountWorkerHandle> worker;

  void start() {
    AccountWorkerEnv env;
    env.poster = poster;
    env.view = &view;
    env.store = &store;
    env.open_url = [this](const std::string& url) {
      std::lock_guard lock(opened_mutex);
      opened.push_back(url);
    };
    env.api_base = [this] { return svc.server.base(); };
    env.auth_base = [this] { return svc.server.base() + "/"; };
    auto spawned = spawn_account_worker(std::move(env));
    ASSERT_TRUE(spawned);
    worker = std::move(*spawned);
  }
  void send(AccountRequest r) { ASSERT_TRUE(worker->sender().send(r)); }
  bool wait(const std::function<bool()>& pred, std::chrono::milliseconds limit = 10s) { return poster->wait_for(pred, limit); }
  // Runs every request sent so far to its end.
  void settle() {
    worker->shutdown();
  }
};

TEST(AccountWorker, DeviceSignInStoresTheSessionAndLoadsTheAccount) {
  Harness h;
  h.start();
  h.send(AccountRequest::Startup);
  h.send(AccountRequest::SignIn);
  ASSERT_TRUE(h.wait([&] { return h.view.status == "signed-in"; }));
  h.settle();
  EXPECT_EQ(h.view.user_codes_shown, std::vector<std::string>{"WXYZ-1234"});
  EXPECT_EQ(h.view.user_code, "");
  EXPECT_EQ(h.opened, std::vector<std::string>{"https://verify?code=WXYZ-1234"});
  EXPECT_EQ(h.view.identity, "Ada");  // the e-mail is empty
  EXPECT_EQ(h.view.provider, "github");
  EXPECT_EQ(h.view.credits, 2147483647);
  EXPECT_TRUE(h.view.credits_known);
  EXPECT_TRUE(h.view.update_available);
  EXPECT_EQ(h.view.latest_version, "0.7.0");
  auto stored = stored_session_from_text(*h.store.secret);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->access_token, h.svc.valid_token);
  EXPECT_EQ(stored->refresh_token, "device-tok");
}

TEST(AccountWorker, StartupReloadsAndRefreshesTheStoredSession) {
  Harness h;
  h.store.secret = stored_session_to_text({"expired", "device-tok", 1});
  h.svc.latest = R"({"version":"0.6.0","download_url":"x"})";  // not newer than 0.6.0-alpha.0
  h.start();
  h.send(AccountRequest::Startup);
  h.send(AccountRequest::OpenUpdateDownload);  // nothing found: nothing opened
  h.send(AccountRequest::OpenAccountPage);
  h.settle();
  EXPECT_EQ(h.view.status, "signed-in");
  EXPECT_FALSE(h.view.update_available);
  EXPECT_EQ(load_stored_session(h.store)->access_token, h.svc.valid_token);
  EXPECT_EQ(h.opened, std::vector<std::string>{h.svc.server.base() + "//account"});
}

TEST(AccountWorker, RefusedTokenIsRefreshedOnce) {
  Harness h;
  // Not yet due for a refresh, but the service no longer accepts it.
  h.store.secret = stored_session_to_text({"revoked", "device-tok", unix_now() + 3600});
  h.start();
  h.send(AccountRequest::Startup);
  h.settle();
  EXPECT_EQ(h.view.status, "signed-in");
  EXPECT_EQ(h.svc.token_requests, 1);
  EXPECT_EQ(load_stored_session(h.store)->access_token, h.svc.valid_token);
}

TEST(AccountWorker, StartupWithARejectedSessionSignsOut) {
  Harness h;
  h.store.secret = stored_session_to_text({"expired", "device-tok", 1});
  h.svc.refresh_status = 500;
  h.start();
  h.send(AccountRequest::Startup);
  h.settle();
  EXPECT_EQ(h.view.status, "signed-out");
  EXPECT_FALSE(h.store.secret);
}

TEST(AccountWorker, OfflineStartupKeepsTheStoredSession) {
  FakeSecretStore store;
  store.secret = stored_session_to_text({"expired", "device-tok", 1});
  auto poster = std::make_shared<InlinePoster>();
  FakeAccountView view;
  AccountWorkerEnv env{poster, &view, &store, [](const std::string&) {}, [] { return std::string("http://127.0.0.1:1"); },
                       [] { return std::string("http://127.0.0.1:1"); }, 300s};
  EXPECT_TRUE((*spawn_account_worker(std::move(env)))->sender().send(AccountRequest::Startup));
  // The handle went out of scope above: the request ran and the thread was joined.
  EXPECT_TRUE(store.secret);
  EXPECT_EQ(view.status, "signed-out");
  EXPECT_EQ(view.error, "");
}

TEST(AccountWorker, AccountLoadFailureKeepsTheSession) {
  Harness h;
  h.store.secret = stored_session_to_text({h.svc.valid_token, "device-tok", unix_now() + 3600});
  h.svc.me_status = 500;
  h.start();
  h.send(AccountRequest::Startup);
  h.settle();
  EXPECT_EQ(h.view.status, "signed-out");
  EXPECT_EQ(h.view.error.rfind("Couldn't load the account: server returned 500: ", 0), 0U) << h.view.error;
}

TEST(AccountWorker, SignOutClearsEverything) {
  Harness h;
  h.store.secret = stored_session_to_text({h.svc.valid_token, "device-tok", unix_now() + 3600});
  h.start();
  h.send(AccountRequest::Startup);
  h.send(AccountRequest::SignOut);
  h.send(AccountRequest::SignOut);  // while signed out: no server call, still cleared
  h.settle();
  EXPECT_EQ(h.view.status, "signed-out");
  EXPECT_EQ(h.view.identity, "");
  EXPECT_EQ(h.view.credits, 0);
  EXPECT_FALSE(h.store.secret);
  EXPECT_EQ(h.svc.server.count("/api/auth/sign-out"), 1U);
}

TEST(AccountWorker, SignOutInterruptsAWaitingSignIn) {
  Harness h;
  h.svc.approve = false;
  h.start();
  h.send(AccountRequest::SignIn);
  ASSERT_TRUE(h.wait([&] { return !h.view.user_codes_shown.empty(); }));
  const auto start = std::chrono::steady_clock::now();
  h.send(AccountRequest::SignOut);
  ASSERT_TRUE(h.wait([&] { return h.view.status == "signed-out" && h.view.user_code.empty() && h.view.error.empty(); }, 3s));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  h.settle();
  EXPECT_FALSE(h.store.secret);
}

TEST(AccountWorker, ShutdownEndsAWaitingSignIn) {
  Harness h;
  h.svc.approve = false;
  h.start();
  h.send(AccountRequest::SignIn);
  ASSERT_TRUE(h.wait([&] { return !h.view.user_codes_shown.empty(); }));
  const auto start = std::chrono::steady_clock::now();
  h.worker->shutdown();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

TEST(AccountWorker, SignInNeedsAKeyring) {
  Harness h;
  h.store.reachable = false;
  h.start();
  h.send(AccountRequest::SignIn);
  h.settle();
  EXPECT_EQ(h.view.status, "signed-out");
  EXPECT_EQ(h.view.error,
            "Sign-in needs the system keyring (Secret Service), and none is available \u2014 your session could not be kept safely.");
  EXPECT_EQ(h.svc.server.count("/api/auth/device/code"), 0U);
}

TEST(AccountWorker, ServerTextsAreCleanedForDisplay) {
  Harness h;
  h.svc.latest = "{\"version\":\"9.0.0-\\u202e\\u0007" + std::string(200, 'v') + "\",\"download_url\":\"x\"}";
  h.start();
  h.send(AccountRequest::Startup);
  h.settle();
  EXPECT_TRUE(h.view.update_available);
  EXPECT_EQ(h.view.latest_version.rfind("9.0.0-\uFFFD\uFFFD", 0), 0U);
  EXPECT_EQ(h.view.latest_version.substr(h.view.latest_version.size() - 3), "\u2026");
}

TEST(AccountWorker, PostsToAGoneUiAreLogged) {
  Harness h;
  h.poster->closed = true;
  core::LogCapture log;
  h.start();
  h.send(AccountRequest::SignOut);
  h.settle();
  EXPECT_TRUE(log.contains(core::LogLevel::Warn, "account UI update failed: event loop ended"));
}

TEST(AccountHelpers, ReleaseVersionsAndCredits) {
  const struct {
    const char* text;
    std::optional<ReleaseVersion> v;
  } cases[] = {{"0.6.0-alpha.0", ReleaseVersion{0, 6, 0}}, {"1.2", ReleaseVersion{1, 2, 0}}, {"1.2.3.4", ReleaseVersion{1, 2, 3}},
               {"v1.0", std::nullopt},  {"1", std::nullopt},  {"1..2", std::nullopt},
               {"99999999999999999999.0", std::nullopt}, {"1.0+build", ReleaseVersion{1, 0, 0}}};
  for (const auto& c : cases) EXPECT_EQ(parse_release_version(c.text), c.v) << c.text;
  EXPECT_EQ(account_request_from_byte(9), AccountRequest::OpenUpdateDownload);
}

TEST(AccountHelpers, BearerToken) {
  FakeSecretStore store;
  EXPECT_EQ(account_bearer_token(store).error(), "Not signed in \u2014 sign in under Settings > Account.");
  store.secret = stored_session_to_text({"fresh", "r", unix_now() + 3600});
  EXPECT_EQ(*account_bearer_token(store), "fresh");
  store.secret = stored_session_to_text({"old", "r", 1});
  test_support::TempDir home;
  testing::ScopedEnv h("HOME", home.path().string());
  testing::ScopedEnv auth("VELMORA_AUTH_BASE", "http://127.0.0.1:1");
  auto expired = account_bearer_token(store);
  ASSERT_FALSE(expired);
  EXPECT_EQ(expired.error().rfind("Session expired \u2014 sign in again. (network: http://127.0.0.1:1/api/auth/token: ", 0), 0U)
      << expired.error();
}

}  // namespace
}  // namespace velmora::cloud
