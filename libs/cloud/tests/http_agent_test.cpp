// The agent's fixed safety rules: web schemes only, bearer headers kept to their origin across
// redirects, cancel and low-speed limits that end a stalled server, the whole-body cap.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "velmora/cloud/testing/fake_server.hpp"
#include "http/agent.hpp"

namespace velmora::cloud::http {
namespace {

using testing::FakeServer;

Request get(std::string url, std::vector<Header> headers = {}) {
  Request r;
  r.url = std::move(url);
  r.headers = std::move(headers);
  return r;
}

TEST(HttpAgent, OnlyWebSchemesAreFetched) {
  Agent agent;
  for (const char* url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "not a url"}) {
    WholeResponse r = send_whole(agent, get(url));
    EXPECT_FALSE(r.exchange.answered) << url;
    EXPECT_EQ(r.exchange.end, Exchange::End::Failed) << url;
  }
  EXPECT_EQ(send_whole(agent, get("ftp://127.0.0.1/x")).exchange.failure, "only http and https URLs are fetched");
}

TEST(HttpAgent, AuthorizationStaysWithItsOriginAcrossRedirects) {
  FakeServer other;
  other.http().Get("/landing", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
  other.start();
  FakeServer home;
  const std::string other_url = "http://localhost:" + std::to_string(other.port()) + "/landing";
  home.http().Get("/away", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(other_url, 302); });
  home.http().Get("/near", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/here", 307); });
  home.http().Get("/here", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  home.http().Get("/ftp", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("ftp://127.0.0.1/x", 302); });
  home.start();

  Agent agent;
  WholeResponse away = send_whole(agent, get(home.base() + "/away", {bearer("secret")}));
  ASSERT_TRUE(away.ok()) << away.exchange.failure;
  ASSERT_EQ(other.requests().size(), 1U);
  EXPECT_FALSE(other.requests()[0].has_header("Authorization"));

  WholeResponse near = send_whole(agent, get(home.base() + "/near", {bearer("secret")}));
  ASSERT_TRUE(near.ok());
  EXPECT_EQ(*near.body, "ok");
  EXPECT_EQ(home.requests().back().header("Authorization"), "Bearer secret");

  WholeResponse ftp = send_whole(agent, get(home.base() + "/ftp"));
  EXPECT_EQ(ftp.exchange.end, Exchange::End::Failed);
  EXPECT_EQ(ftp.exchange.failure, "redirect to a URL that is not http or https");
}

TEST(HttpAgent, RedirectLoopsEnd) {
  FakeServer s;
  s.http().Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop", 302); });
  s.start();
  Agent agent;
  WholeResponse r = send_whole(agent, get(s.base() + "/loop"));
  EXPECT_EQ(r.exchange.failure, "too many redirects");
  EXPECT_EQ(s.count("/loop"), 6U);  // the first request and five redirects
}

// A server that sends its head and a first piece, then nothing.
void serve_stalled(FakeServer& s) {
  s.http().Get("/stall", [&s](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(1000, "application/octet-stream", [&s](std::size_t offset, std::size_t, httplib::DataSink& sink) {
      if (offset == 0) sink.write("abc", 3);
      while (!s.stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      return false;
    });
  });
  s.start();
}

TEST(HttpAgent, CancelEndsAStalledTransfer) {
  FakeServer s;
  serve_stalled(s);
  AgentOptions opt;
  opt.deadline = std::chrono::milliseconds(0);
  Agent agent(opt);
  core::CancelToken cancel;
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    cancel.cancel();
  });
  const auto start = std::chrono::steady_clock::now();
  WholeResponse r = send_whole(agent, get(s.base() + "/stall"), &cancel);
  canceller.join();
  EXPECT_EQ(r.exchange.end, Exchange::End::Cancelled);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(HttpAgent, LowSpeedLimitEndsAStalledTransfer) {
  FakeServer s;
  serve_stalled(s);
  AgentOptions opt;
  opt.deadline = std::chrono::milliseconds(0);
  opt.low_speed_time = std::chrono::seconds(1);
  Agent agent(opt);
  WholeResponse r = send_whole(agent, get(s.base() + "/stall"));
  EXPECT_EQ(r.exchange.end, Exchange::End::Failed);
  EXPECT_TRUE(r.exchange.answered);
  EXPECT_TRUE(r.exchange.timed_out);
}

TEST(HttpAgent, DeadlineCoversTheBody) {
  FakeServer s;
  serve_stalled(s);
  AgentOptions opt;
  opt.deadline = std::chrono::milliseconds(700);
  Agent agent(opt);
  WholeResponse r = send_whole(agent, get(s.base() + "/stall"));
  EXPECT_EQ(r.exchange.end, Exchange::End::Failed);
  EXPECT_TRUE(r.exchange.timed_out);
  EXPECT_FALSE(r.body);
}

TEST(HttpAgent, WholeBodiesAreCapped) {
  FakeServer s;
  s.http().Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(kWholeBodyLimit + 1, 'x'), "text/plain");
  });
  s.http().Get("/latin1", [](const httplib::Request&, httplib::Response& res) { res.set_content("caf\xe9", "text/plain"); });
  s.start();
  Agent agent;
  WholeResponse big = send_whole(agent, get(s.base() + "/big"));
  EXPECT_TRUE(big.exchange.answered);
  EXPECT_FALSE(big.body);
  EXPECT_EQ(big.body_failure, "body is larger than 10485760 bytes");
  WholeResponse latin = send_whole(agent, get(s.base() + "/latin1"));
  EXPECT_EQ(latin.body_failure, "stream did not contain valid UTF-8");
}

TEST(HttpAgent, FormEncodingAndTrimming) {
  EXPECT_EQ(form_encode({{"q", "red car"}, {"kind", "photo"}, {"page", "2"}}), "q=red+car&kind=photo&page=2");
  EXPECT_EQ(form_encode({{"q", "a&b=c/é"}}), "q=a%26b%3Dc%2F%C3%A9");
  EXPECT_EQ(trim_trailing_slashes("https://x//a///"), "https://x//a");
}

}  // namespace
}  // namespace velmora::cloud::http
