// Catalogue fetches: the stored copy, revalidation, stale service, and what is never stored.

#include <gtest/gtest.h>

#include "velmora/cloud/testing/fake_server.hpp"
#include "velmora/cloud/testing/scoped_env.hpp"
#include "velmora/cloud/catalog.hpp"
#include "velmora/core/log.hpp"

namespace velmora::cloud {
namespace {

using testing::FakeServer;
using test_support::TempDir;

constexpr const char* kLuts = R"({"entries":[{"id":"warm","kind":"lut","name":"Warm","file_url":"http://f/warm.cube"}]})";

struct Catalogue {
  FakeServer server;
  int status = 200;
  std::string body = kLuts;
  std::string etag = "W/\"v1\"";
  Catalogue() {
    server.http().Get("/v1/assets/luts", [this](const httplib::Request& req, httplib::Response& res) {
      if (req.has_header("If-None-Match") && req.get_header_value("If-None-Match") == etag) {
        res.status = 304;
        return;
      }
      res.status = status;
      if (!etag.empty()) res.set_header("ETag", etag);
      res.set_content(body, "application/json");
    });
    server.start();
  }
};

TEST(Catalog, FreshThenRevalidatedThenStale) {
  Catalogue cat;
  TempDir cache;
  CloudClient c = cloud_client_new(cat.server.base(), cache.path());
  auto first = cloud_fetch_luts(c);
  ASSERT_TRUE(first) << cloud_error_fmt(first.error());
  ASSERT_EQ(first->entries.size(), 1U);
  EXPECT_EQ(test_support::read_all(cache / "catalogs/luts.json"), std::string("W/\"v1\"\n") + kLuts);
  EXPECT_FALSE(fs::exists(cache / "catalogs/luts.tmp"));

  auto second = cloud_fetch_luts(c);
  ASSERT_TRUE(second);
  EXPECT_EQ(cat.server.requests().back().header("If-None-Match"), "W/\"v1\"");
  EXPECT_EQ(second->entries[0].id, "warm");

  cat.etag = "";
  cat.status = 503;
  core::LogCapture log;
  CloudClient offline = cloud_client_new(cat.server.base(), cache.path());
  auto stale = cloud_fetch_luts(offline);
  ASSERT_TRUE(stale);
  EXPECT_EQ(stale->entries[0].id, "warm");
  EXPECT_TRUE(log.contains(core::LogLevel::Debug, "serving stale catalog luts.json after: status code 503"));
}

TEST(Catalog, NoStoredCopyAndNoService) {
  TempDir cache;
  CloudClient c = cloud_client_new("http://127.0.0.1:1", cache.path());
  auto r = cloud_fetch_sfx(c);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, CloudError::Kind::Network);
}

TEST(Catalog, BadFreshBodyKeepsTheStoredCopy) {
  Catalogue cat;
  TempDir cache;
  test_support::write_file(cache / "catalogs/luts.json", std::string("\n") + kLuts);  // no tag: no If-None-Match
  cat.body = R"({"items":[]})";
  CloudClient c = cloud_client_new(cat.server.base(), cache.path());
  auto r = cloud_fetch_luts(c);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, CloudError::Kind::BadResponse);
  EXPECT_FALSE(cat.server.requests()[0].has_header("If-None-Match"));
  EXPECT_EQ(test_support::read_all(cache / "catalogs/luts.json"), std::string("\n") + kLuts);
}

TEST(Catalog, NotModifiedWithACorruptStoredBody) {
  Catalogue cat;
  TempDir cache;
  test_support::write_file(cache / "catalogs/luts.json", "W/\"v1\"\n{broken");
  CloudClient c = cloud_client_new(cat.server.base(), cache.path());
  auto r = cloud_fetch_luts(c);
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().text.find(": stale cache: "), std::string::npos) << r.error().text;
}

}  // namespace
}  // namespace velmora::cloud
