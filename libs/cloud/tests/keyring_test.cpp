// The session in a real Secret Service: run by run_in_keyring_session.sh inside a private D-Bus
// session with its own unlocked gnome-keyring.

#include <gtest/gtest.h>

#include "velmora/cloud/testing/fake_server.hpp"
#include "fake_ui.hpp"
#include "velmora/cloud/account_worker.hpp"
#include "velmora/cloud/token_store.hpp"
#include "velmora/core/log.hpp"

namespace velmora::cloud {
namespace {

TEST(Keyring, SaveLoadDelete) {
  ASSERT_TRUE(session_credential_entry()) << "no Secret Service in this session";
  core::LogCapture log;
  delete_stored_session();
  EXPECT_FALSE(load_stored_session());
  const StoredSession s{"access", "refresh", 5};
  ASSERT_TRUE(save_stored_session(s));
  EXPECT_EQ(load_stored_session(), s);
  ASSERT_TRUE(save_stored_session({"access-2", "refresh", 6}));  // a new save replaces the entry
  EXPECT_EQ(load_stored_session()->access_token, "access-2");
  ASSERT_TRUE(system_secret_store().write("{}"));
  EXPECT_FALSE(load_stored_session());
  EXPECT_TRUE(system_secret_store().read()->has_value());  // an unreadable entry stays
  delete_stored_session();
  delete_stored_session();  // nothing to delete: nothing logged
  EXPECT_FALSE(*system_secret_store().read());
  for (const auto& r : log.records()) {
    if (r.level == core::LogLevel::Warn) {
      EXPECT_EQ(r.message.rfind("stored session unreadable", 0), 0U) << r.message;
    }
  }
}

// Signed in through the device flow, the session survives a restart of the worker.
TEST(Keyring, SignInIsReloadedAtStart) {
  testing::FakeServer svc;
  auto& h = svc.http();
  h.Post("/api/auth/device/code", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"device_code":"d","user_code":"CODE","interval":1})", "application/json");
  });
  h.Post("/api/auth/device/token", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"access_token":"device"})", "application/json");
  });
  h.Post("/api/auth/token", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"token":"session"})", "application/json");  // no exp: 15 minutes
  });
  h.Get("/v1/me", [](const httplib::Request& req, httplib::Response& res) {
    res.status = req.get_header_value("Authorization") == "Bearer session" ? 200 : 401;
    res.set_content(R"({"id":"u","email":"me@example.com"})", "application/json");
  });
  h.Get("/v1/credits/balance", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"credits":12})", "application/json");
  });
  h.Get("/v1/app/latest-version", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
  svc.start();
  delete_stored_session();

  // Shutting down ends a sign-in that still waits, so each run waits for its last status first.
  auto run = [&](std::initializer_list<AccountRequest> requests, const char* final_status) {
    auto poster = std::make_shared<testing::InlinePoster>();
    auto view = std::make_unique<testing::FakeAccountView>();
    AccountWorkerEnv env;
    env.poster = poster;
    env.view = view.get();
    env.open_url = [](const std::string&) {};
    env.api_base = [&] { return svc.base(); };
    env.auth_base = [&] { return svc.base(); };
    auto worker = std::move(*spawn_account_worker(std::move(env)));
    for (AccountRequest r : requests) EXPECT_TRUE(worker->sender().send(r));
    EXPECT_TRUE(poster->wait_for([&] { return view->status == final_status && view->credits_known == (std::string(final_status) == "signed-in"); }));
    worker->shutdown();
    return view;
  };
  auto first = run({AccountRequest::Startup, AccountRequest::SignIn}, "signed-in");
  EXPECT_EQ(first->status, "signed-in");
  auto stored = load_stored_session();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->refresh_token, "device");

  auto second = run({AccountRequest::Startup}, "signed-in");
  EXPECT_EQ(second->status, "signed-in");
  EXPECT_EQ(second->identity, "me@example.com");
  EXPECT_EQ(second->credits, 12);

  auto third = run({AccountRequest::Startup, AccountRequest::SignOut}, "signed-out");
  EXPECT_EQ(third->status, "signed-out");
  EXPECT_FALSE(load_stored_session());
}

}  // namespace
}  // namespace velmora::cloud
