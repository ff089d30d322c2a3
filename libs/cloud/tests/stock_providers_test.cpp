// The user's-key search on fake Pexels and Pixabay services: requests, mapping, paging, merging.

#include <gtest/gtest.h>

#include "velmora/cloud/testing/fake_server.hpp"
#include "json_read.hpp"
#include "velmora/cloud/stock_providers.hpp"

namespace velmora::cloud {
namespace {

using testing::FakeServer;

core::Json j(std::string_view text) { return *json::parse_strict(text); }

struct Providers {
  FakeServer pexels;
  FakeServer pixabay;
  int pexels_status = 200;
  std::string pexels_body = R"({"photos":[{"id":1,"width":10,"height":20,"url":"https://p/1","photographer":"Ann",)"
                            R"("src":{"original":"https://p/1.jpg","large2x":"https://p/1l.jpg","medium":"https://p/1m.jpg"}}],"next_page":null})";
  std::string pixabay_body = R"({"totalHits":50,"hits":[{"id":2,"user":"Bo","previewURL":"https://x/2s.jpg",)"
                             R"("largeImageURL":"https://x/2.jpg","webformatURL":""}]})";
  Providers() {
    pexels.http().Get("/v1/search", [this](const httplib::Request&, httplib::Response& res) {
      res.status = pexels_status;
      res.set_content(pexels_body, "application/json");
    });
    pixabay.http().Get("/api/", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(pixabay_body, "application/json");
    });
    pexels.start();
    pixabay.start();
  }
  StockProviderClient client(bool with_pexels, bool with_pixabay) {
    return stock_provider_client_new(with_pexels ? std::optional<std::string>("pk") : std::nullopt,
                                     with_pixabay ? std::optional<std::string>("xk") : std::nullopt, pexels.base(),
                                     pixabay.base());
  }
};

TEST(StockProviders, BothServicesMerged) {
  Providers p;
  auto c = p.client(true, true);
  auto r = stock_providers_search(c, "red car", StockKind::Photo, 2);
  ASSERT_TRUE(r) << cloud_error_fmt(r.error());
  ASSERT_EQ(r->items.size(), 2U);
  EXPECT_EQ(r->items[0].provider, StockProvider::Pexels);
  EXPECT_EQ(r->items[0].attribution, "Photo by Ann on Pexels");
  EXPECT_EQ(r->items[0].files.size(), 2U);
  EXPECT_EQ(r->items[1].provider, StockProvider::Pixabay);
  ASSERT_EQ(r->items[1].files.size(), 2U);
  EXPECT_EQ(r->items[1].files[1].url, "");  // an empty web address stays
  EXPECT_TRUE(r->has_more);                 // 48 < 50
  EXPECT_EQ(r->page, 2U);
  EXPECT_EQ(p.pexels.requests()[0].path, "/v1/search?query=red+car&page=2&per_page=24");
  EXPECT_EQ(p.pexels.requests()[0].header("Authorization"), "pk");
  EXPECT_EQ(p.pixabay.requests()[0].path, "/api/?key=xk&q=red+car&page=2&per_page=24&safesearch=true");
  EXPECT_FALSE(stock_providers_search(c, "red car", StockKind::Photo, 3)->has_more);  // 72 >= 50
}

TEST(StockProviders, FailuresAndTheirOrder) {
  Providers p;
  p.pexels_status = 401;
  auto c = p.client(true, true);
  auto some = stock_providers_search(c, "q", StockKind::Photo, 1);
  ASSERT_TRUE(some);  // Pixabay's hits win over Pexels' error
  EXPECT_EQ(some->items.size(), 1U);

  p.pixabay_body = R"({"hits":[]})";
  auto none = stock_providers_search(c, "q", StockKind::Photo, 1);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().status, 401);
  EXPECT_EQ(cloud_error_fmt(none.error()).find("xk"), std::string::npos);

  auto unreachable = stock_provider_client_new(std::nullopt, std::string("secret-key"), p.pexels.base(), "http://127.0.0.1:1");
  auto failed = stock_providers_search(unreachable, "q", StockKind::Photo, 1);
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().text.rfind("http://127.0.0.1:1/api/: ", 0), 0U) << failed.error().text;
  EXPECT_EQ(failed.error().text.find("secret-key"), std::string::npos);  // the key is never in a message

  auto audio = stock_providers_search(c, "q", StockKind::Audio, 1);
  ASSERT_TRUE(audio);
  EXPECT_TRUE(audio->items.empty());
}

TEST(StockProviders, PexelsVideoMapping) {
  auto v = pexels_item(j(R"({"id":5,"duration":12.5,"image":"t","user":{"name":"Cy"},"video_files":[
      {"link":"a","width":640,"height":360},{"link":"b","width":1920,"height":1080},
      {"link":"c","width":1280,"height":720},{"link":"d","width":1920,"height":1080},{"quality":"hd"}]})"),
                       StockKind::Video);
  ASSERT_TRUE(v);
  std::vector<std::string> order;
  for (const auto& f : v->files) order.push_back(f.url);
  EXPECT_EQ(order, (std::vector<std::string>{"b", "d", "c", "a"}));
  EXPECT_EQ(v->attribution, "Video by Cy on Pexels");
  EXPECT_FALSE(pexels_item(j(R"({"id":5})"), StockKind::Video));           // no video_files
  EXPECT_FALSE(pexels_item(j(R"({"id":"5","src":{}})"), StockKind::Photo));  // id as a string
  EXPECT_FALSE(pexels_item(j(R"({"id":-5})"), StockKind::Photo));
}

TEST(StockProviders, PixabayVideoMapping) {
  auto v = pixabay_item(j(R"({"id":7,"videos":{"large":{"url":"","width":3840,"height":2160},
      "medium":{"url":"m","width":1280,"height":720,"thumbnail":"th"},"small":{"url":"s","width":640,"height":360}}})"),
                        StockKind::Video);
  ASSERT_TRUE(v);
  ASSERT_EQ(v->files.size(), 2U);
  EXPECT_EQ(v->files[0].quality, "medium");
  EXPECT_EQ(v->width, 1280U);
  EXPECT_EQ(v->thumbnail_url, "th");
}

}  // namespace
}  // namespace velmora::cloud
