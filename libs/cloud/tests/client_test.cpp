// The cloud API against the fake server: request URLs, headers, and the texts of failures.

#include <gtest/gtest.h>

#include "velmora/cloud/testing/fake_server.hpp"
#include "velmora/cloud/testing/scoped_env.hpp"
#include "velmora/cloud/client.hpp"

namespace velmora::cloud {
namespace {

using testing::FakeServer;

TEST(CloudClient, BearerEndpoints) {
  FakeServer s;
  s.http().Get("/v1/me", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"id":"u","email":"a@b.c"})", "application/json");
  });
  s.http().Get("/v1/credits/balance", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html>", "text/html");
  });
  s.http().Post("/v1/generate/video", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"id":"j1","status":"pending"})", "application/json");
  });
  s.start();
  // Trailing slashes on the base make no difference.
  CloudAccountClient c = cloud_account_client_new(s.base() + "///", "tok");
  auto me = cloud_get_me(c);
  ASSERT_TRUE(me) << cloud_error_fmt(me.error());
  EXPECT_EQ(me->email, "a@b.c");
  EXPECT_EQ(s.requests()[0].path, "/v1/me");
  EXPECT_EQ(s.requests()[0].header("Authorization"), "Bearer tok");

  auto bal = cloud_get_balance(c);
  ASSERT_FALSE(bal);
  EXPECT_EQ(bal.error().kind, CloudError::Kind::BadResponse);
  EXPECT_EQ(bal.error().text.rfind(s.base() + "/v1/credits/balance: Failed to read JSON: ", 0), 0U) << bal.error().text;

  auto job = cloud_generate(c, "video", GenerateRequest{"p", "", 5.0, "k"});
  ASSERT_TRUE(job);
  EXPECT_EQ(s.requests().back().body, R"({"duration_seconds":5.0,"idempotency_key":"k","model":"","prompt":"p"})");
  EXPECT_EQ(s.requests().back().header("Content-Type"), "application/json");
}

TEST(CloudClient, ErrorStatusesBecomeServerErrors) {
  FakeServer s;
  s.http().Get("/v1/me", [](const httplib::Request&, httplib::Response& res) {
    res.status = 401;
    res.set_content(std::string(301, 'x'), "text/plain");
  });
  s.start();
  CloudAccountClient c = cloud_account_client_new(s.base(), "tok");
  auto me = cloud_get_me(c);
  ASSERT_FALSE(me);
  EXPECT_EQ(cloud_error_fmt(me.error()), "server returned 401: " + std::string(300, 'x') + "\u2026");
  EXPECT_FALSE(me.error().retryable);
}

TEST(CloudClient, TextEndpoints) {
  FakeServer s;
  s.http().Get("/v1/stock/search", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"items":[],"page":2,"has_more":false})", "application/json");
  });
  s.http().Get("/v1/app/latest-version", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(10 * 1024 * 1024 + 1, ' '), "application/json");
  });
  s.start();
  CloudClient c = cloud_client_new(s.base() + "/", std::nullopt);
  auto page = cloud_stock_search(c, "red car", StockKind::Photo, 2);
  ASSERT_TRUE(page) << cloud_error_fmt(page.error());
  EXPECT_EQ(s.requests()[0].path, "/v1/stock/search?q=red+car&kind=photo&page=2");
  EXPECT_FALSE(s.requests()[0].has_header("Authorization"));
  auto latest = cloud_latest_version(c);
  ASSERT_FALSE(latest);
  EXPECT_EQ(latest.error().kind, CloudError::Kind::Network);
  EXPECT_NE(latest.error().text.find(": reading body: "), std::string::npos);
}

TEST(CloudClient, UnreachableServiceIsANetworkError) {
  CloudClient c = cloud_client_new("http://127.0.0.1:1", std::nullopt);
  auto r = cloud_latest_version(c);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, CloudError::Kind::Network);
  EXPECT_EQ(r.error().text.rfind("http://127.0.0.1:1/v1/app/latest-version: ", 0), 0U);
}

TEST(FileDigest, Sha256AndPartPath) {
  test_support::TempDir dir;
  test_support::write_file(dir / "empty", "");
  EXPECT_EQ(*sha256_file_hex(dir / "empty"), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  test_support::write_file(dir / "abc", "abc");
  EXPECT_EQ(*sha256_file_hex(dir / "abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  auto missing = sha256_file_hex(dir / "missing");
  ASSERT_FALSE(missing);
  EXPECT_EQ(cloud_error_fmt(missing.error()), "io: No such file or directory");
  EXPECT_FALSE(sha256_file_hex(dir.path()));  // a folder is not read
  EXPECT_EQ(download_part_path("/a/clip.mp4"), fs::path("/a/clip.mp4.part"));
}

}  // namespace
}  // namespace velmora::cloud
