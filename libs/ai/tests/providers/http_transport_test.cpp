#include "velmora/ai/providers/http_transport.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "providers/fake_server.hpp"

namespace velmora::ai {
namespace {

using testing::FakeServer;

struct CollectingReader final : HttpBodyReader {
  bool on_status(std::uint16_t s) override {
    statuses.push_back(s);
    return true;
  }
  bool on_body(std::string_view b) override {
    body.append(b);
    if (on_first_body && !fired) {
      fired = true;
      on_first_body();
    }
    return true;
  }
  std::vector<std::uint16_t> statuses;
  std::string body;
  std::function<void()> on_first_body;
  bool fired = false;
};

HttpRequest post(const std::string& url, std::string_view body) {
  HttpRequest r;
  r.method = HttpRequest::Method::Post;
  r.url = url;
  r.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer sk-secret"}};
  r.body = body;
  return r;
}

TEST(HttpTransport, PostDeliversStatusOnceThenTheBodyAndSendsExactHeaders) {
  FakeServer server;
  server.script("/v1/chat/completions", {testing::reply(200, {"data: a\n", "data: b\n"})});
  auto transport = make_curl_transport();
  CollectingReader reader;
  const HttpExchange ex =
      transport->send(post(server.base_url() + "/v1/chat/completions", R"({"x":1})"), nullptr, reader);
  EXPECT_EQ(ex.end, HttpExchange::End::Finished);
  EXPECT_EQ(ex.status, 200);
  EXPECT_EQ(reader.statuses, std::vector<std::uint16_t>{200});
  EXPECT_EQ(reader.body, "data: a\ndata: b\n");
  const auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].method, "POST");
  EXPECT_EQ(reqs[0].body, R"({"x":1})");
  EXPECT_EQ(reqs[0].header("Content-Type"), "application/json");
  EXPECT_EQ(reqs[0].header("Authorization"), "Bearer sk-secret");
  EXPECT_FALSE(reqs[0].has_header("Expect"));
}

TEST(HttpTransport, RedirectsKeepPostAndKeepTheKeyOnlyOnTheSameHost) {
  FakeServer first;
  FakeServer other;
  // 302 would turn a POST into a GET in many clients; ours keeps it a POST.
  first.script("/a", {testing::redirect(302, first.base_url() + "/b")});
  first.script("/b", {testing::redirect(307, "http://localhost:" + std::to_string(other.port()) + "/c")});
  other.script("/c", {testing::reply(200, {"done"})});
  auto transport = make_curl_transport();
  CollectingReader reader;
  const HttpExchange ex = transport->send(post(first.base_url() + "/a", "body"), nullptr, reader);
  EXPECT_EQ(ex.end, HttpExchange::End::Finished);
  EXPECT_EQ(reader.statuses, std::vector<std::uint16_t>{200});
  EXPECT_EQ(reader.body, "done");
  const auto a = first.requests();
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[1].method, "POST");
  EXPECT_EQ(a[1].body, "body");
  EXPECT_EQ(a[1].header("Authorization"), "Bearer sk-secret");
  const auto c = other.requests();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].method, "POST");
  EXPECT_EQ(c[0].body, "body");
  EXPECT_FALSE(c[0].has_header("Authorization"));
}

TEST(HttpTransport, MoreThanFiveRedirectsIsATransportFailure) {
  FakeServer server;
  server.script("/loop", {testing::redirect(307, server.base_url() + "/loop")});
  auto transport = make_curl_transport();
  CollectingReader reader;
  const HttpExchange ex = transport->send(post(server.base_url() + "/loop", "x"), nullptr, reader);
  EXPECT_EQ(ex.end, HttpExchange::End::Failed);
  EXPECT_FALSE(ex.answered);
  EXPECT_FALSE(ex.failure.empty());
  EXPECT_EQ(server.requests().size(), 6u);
}

TEST(HttpTransport, CancelEndsAStalledStream) {
  FakeServer server;
  server.script("/s", {testing::stalled({"data: first\n"})});
  auto transport = make_curl_transport();
  core::CancelToken cancel;
  std::thread setter;
  CollectingReader reader;
  reader.on_first_body = [&] {
    setter = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      cancel.cancel();
    });
  };
  const HttpExchange ex = transport->send(post(server.base_url() + "/s", "x"), &cancel, reader);
  setter.join();
  EXPECT_EQ(ex.end, HttpExchange::End::Cancelled);
  EXPECT_EQ(reader.body, "data: first\n");
  // The handle is still usable after an aborted transfer.
  server.script("/ok", {testing::reply(200, {"fine"})});
  CollectingReader again;
  EXPECT_EQ(transport->send(post(server.base_url() + "/ok", "x"), nullptr, again).end,
            HttpExchange::End::Finished);
  EXPECT_EQ(again.body, "fine");
}

TEST(HttpTransport, RefusedConnectionIsAFailureWithoutAnswer) {
  int port = 0;
  {
    FakeServer gone;
    port = gone.port();
  }
  auto transport = make_curl_transport();
  CollectingReader reader;
  const HttpExchange ex =
      transport->send(post("http://127.0.0.1:" + std::to_string(port) + "/x", "x"), nullptr, reader);
  EXPECT_EQ(ex.end, HttpExchange::End::Failed);
  EXPECT_FALSE(ex.answered);
  EXPECT_FALSE(ex.failure.empty());
}

TEST(HttpTransport, WholeBodyGetRefusesOversizedAndInvalidUtf8Bodies) {
  FakeServer server;
  server.script("/big", {testing::reply(200, {std::string(kHttpWholeBodyLimit, 'a'), "b"})});
  server.script("/limit", {testing::reply(200, {std::string(kHttpWholeBodyLimit, 'a')})});
  server.script("/bad", {testing::reply(200, {"ok \xff"})});
  auto transport = make_curl_transport();
  const auto big = http_get_whole(*transport, server.base_url() + "/big", {});
  EXPECT_TRUE(big.answered);
  EXPECT_FALSE(big.body.has_value());
  const auto limit = http_get_whole(*transport, server.base_url() + "/limit", {});
  ASSERT_TRUE(limit.body.has_value());
  EXPECT_EQ(limit.body->size(), kHttpWholeBodyLimit);
  const auto bad = http_get_whole(*transport, server.base_url() + "/bad", {});
  EXPECT_FALSE(bad.body.has_value());
  EXPECT_EQ(bad.body_failure, "stream did not contain valid UTF-8");
  EXPECT_EQ(server.requests().at(0).method, "GET");
}

TEST(HttpTransport, DisplayedUrlsCarryNoCredentials) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"https://user:pw@api.example.com/v1/models", "https://api.example.com/v1/models"},
      {"https://api.example.com/v1/models", "https://api.example.com/v1/models"},
      {"http://k@host:8080", "http://host:8080"},
      {"https://host/path@x/models", "https://host/path@x/models"},
      {"/chat/completions", "/chat/completions"},
  };
  for (const Case& c : cases) EXPECT_EQ(url_for_display(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace velmora::ai
