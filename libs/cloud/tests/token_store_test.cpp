// The session's stored form and the store's rules, on an in-memory entry; the Secret Service
// itself is exercised by the keyring test.

#include <gtest/gtest.h>

#include "fake_secret_store.hpp"
#include "velmora/cloud/testing/scoped_env.hpp"
#include "velmora/cloud/token_store.hpp"
#include "velmora/core/log.hpp"

namespace velmora::cloud {
namespace {

using testing::FakeSecretStore;

TEST(TokenStore, TextForm) {
  EXPECT_EQ(stored_session_to_text({"a", "r", 5}), R"({"access_token":"a","refresh_token":"r","expires_at":5})");
  auto extra = stored_session_from_text(R"({"access_token":"a","refresh_token":"r","expires_at":5,"x":1})");
  ASSERT_TRUE(extra);
  EXPECT_EQ(*extra, (StoredSession{"a", "r", 5}));
  EXPECT_TRUE(stored_session_from_text(R"(["a","r",5])"));
  EXPECT_FALSE(stored_session_from_text(R"({"access_token":"a","refresh_token":"r"})"));
  EXPECT_FALSE(stored_session_from_text(R"({"access_token":"a","access_token":"b","refresh_token":"r","expires_at":1})"));
}

TEST(TokenStore, LoadSaveDelete) {
  FakeSecretStore store;
  core::LogCapture log;
  EXPECT_FALSE(load_stored_session(store));
  EXPECT_TRUE(log.records().empty());  // no entry is no failure

  ASSERT_TRUE(save_stored_session({"a", "r", 7}, store));
  EXPECT_EQ(load_stored_session(store), (StoredSession{"a", "r", 7}));

  store.secret = "{}";
  EXPECT_FALSE(load_stored_session(store));
  EXPECT_TRUE(log.contains(core::LogLevel::Warn, "stored session unreadable, treating as signed out: missing field `access_token`"));
  EXPECT_EQ(store.secret, "{}");  // left for the next save or delete

  delete_stored_session(store);
  delete_stored_session(store);
  EXPECT_FALSE(store.secret);
}

TEST(TokenStore, PlatformFailures) {
  FakeSecretStore store;
  store.reachable = false;
  core::LogCapture log;
  EXPECT_FALSE(load_stored_session(store));
  EXPECT_TRUE(log.contains(core::LogLevel::Warn,
                           "keychain unavailable, treating as signed out: io: keychain unavailable: no secret service"));
  auto saved = save_stored_session({"a", "r", 1}, store);
  ASSERT_FALSE(saved);
  EXPECT_EQ(cloud_error_fmt(saved.error()), "io: keychain unavailable: no secret service");

  store.reachable = true;
  store.secret = stored_session_to_text({"old", "r", 1});
  auto too_long = save_stored_session({std::string(1300, 't'), "r", 1}, store);
  ASSERT_FALSE(too_long);
  EXPECT_EQ(cloud_error_fmt(too_long.error()).rfind("io: keychain write: ", 0), 0U);
  EXPECT_EQ(load_stored_session(store)->access_token, "old");

  store.fail_read = true;
  EXPECT_FALSE(load_stored_session(store));
  EXPECT_TRUE(log.contains(core::LogLevel::Warn, "keychain read failed, treating as signed out: locked"));
}

TEST(TokenStore, RefreshTimeAndExpiry) {
  StoredSession s{"a", "r", 1060};
  EXPECT_TRUE(session_needs_refresh(s, 1000));   // expiry = now + 60
  EXPECT_FALSE(session_needs_refresh(s, 999));   // expiry = now + 61
  EXPECT_EQ(stored_session_from_tokens({"a", "r", UINT64_MAX}, 1000).expires_at, UINT64_MAX);
  EXPECT_EQ(stored_session_from_tokens({"a", "r", 900}, 1000).expires_at, 1900U);
}

// Where no Secret Service is reachable, nothing is written anywhere else.
TEST(TokenStore, NoSecretServiceMeansNoStore) {
  test_support::TempDir home;
  testing::ScopedEnv h("HOME", home.path().string());
  testing::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (home / "no-bus").string());
  testing::ScopedEnv display("DISPLAY", std::nullopt);
  auto entry = session_credential_entry();
  ASSERT_FALSE(entry);
  EXPECT_EQ(cloud_error_fmt(entry.error()).rfind("io: keychain unavailable: ", 0), 0U);
  EXPECT_FALSE(save_stored_session({"a", "r", 1}));
  EXPECT_FALSE(load_stored_session());
  EXPECT_TRUE(std::filesystem::is_empty(home.path()));
}

}  // namespace
}  // namespace velmora::cloud
