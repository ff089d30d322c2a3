// The connection test against the fake OpenAI-compatible server of the ai library's tests.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "providers/fake_server.hpp"
#include "secret_text.hpp"
#include "velmora/settings_ops/provider_test.hpp"

namespace velmora::settings_ops {
namespace {

using ai::testing::FakeServer;
using ai::testing::reply;

ai::testing::Reply models(std::string body) { return reply(200, {std::move(body)}, "application/json"); }

ProviderTestRequest request_for(const FakeServer& server) {
  ProviderTestRequest r;
  r.base_url = server.base_url();
  r.model = "m";
  return r;
}

TEST(ProviderTestRequest, TakesTheFormTrimmedWithTheProtocolSpelledExactly) {
  struct Case {
    const char* protocol;
    const char* summary;
    bool responses;
    bool summary_off;
  };
  const Case cases[] = {
      {"responses", "auto", true, false}, {"response", "off", true, true},
      {"Responses", "none", false, true}, {" responses", "Off", false, false},
      {"chat_completions", "", false, false},
  };
  for (const Case& c : cases) {
    SettingsForm form;
    form.base_url = " \xE3\x80\x80http://h/v1\t";
    form.model = " m ";
    form.api_key = "  ";
    form.api_key_env = " VAR ";
    form.api_protocol = c.protocol;
    form.reasoning_summary = c.summary;
    const ProviderTestRequest r = provider_test_request(form);
    EXPECT_EQ(r.base_url, "http://h/v1");
    EXPECT_EQ(r.model, "m");
    EXPECT_EQ(r.api_key, std::nullopt);
    EXPECT_EQ(r.api_key_env, "VAR");
    EXPECT_EQ(r.responses, c.responses) << c.protocol;
    EXPECT_EQ(r.summary_off, c.summary_off) << c.summary;
  }
}

TEST(ProviderTest, ReportsTheModelCountOrTheProvidersError) {
  struct Case {
    ai::testing::Reply reply;
    ProviderTestOutcome outcome;
  };
  const Case cases[] = {
      {models(R"({"data":[{"id":"qwen3:14b"}]})"), {true, "Connected · 1 model available."}},
      {models(R"({"data":[{"id":"a"},{"id":"b"},{"id":"c"}]})"), {true, "Connected · 3 models available."}},
      {models(R"({"object":"list"})"), {true, "Connected."}},
      {reply(401, {R"({"error":"invalid key"})"}, "application/json"),
       {false, R"(the AI provider returned HTTP 401: {"error":"invalid key"})"}},
      {models("not json"), {false, "unexpected response from the AI provider: bad /models response: "}},
  };
  for (const Case& c : cases) {
    FakeServer server;
    server.script("/models", {c.reply});
    core::CancelToken cancel;
    for (const bool responses : {false, true}) {
      ProviderTestRequest r = request_for(server);
      r.responses = responses;
      const ProviderTestOutcome got = run_provider_test(r, cancel);
      EXPECT_EQ(got.ok, c.outcome.ok) << got.message;
      // The parser's own words follow the fixed beginning of a malformed answer.
      EXPECT_EQ(got.message.substr(0, c.outcome.message.size()), c.outcome.message);
    }
  }
}

TEST(ProviderTest, SendsTheKeyFromTheVariableBeforeTheTypedOne) {
  FakeServer server;
  server.script("/models", {models(R"({"data":[]})")});
  core::CancelToken cancel;
  ProviderTestRequest r = request_for(server);
  r.api_key = "sk-typed";
  EXPECT_TRUE(run_provider_test(r, cancel).ok);
  ::setenv("VELMORA_TEST_PROVIDER_KEY", "sk-from-env", 1);
  r.api_key_env = "VELMORA_TEST_PROVIDER_KEY";
  EXPECT_TRUE(run_provider_test(r, cancel).ok);
  ::unsetenv("VELMORA_TEST_PROVIDER_KEY");
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].header("Authorization"), "Bearer sk-typed");
  EXPECT_EQ(requests[1].header("Authorization"), "Bearer sk-from-env");
}

// Refused before anything is sent: an endpoint that is not http or https, a key variable that is
// not set.
TEST(ProviderTest, RefusesBeforeAnyRequest) {
  FakeServer server;
  server.script("/models", {models(R"({"data":[]})")});
  const std::string not_http = "The endpoint must be an http:// or https:// address; nothing was sent.";
  struct Case {
    std::string base_url;
    std::optional<std::string> key_env;
    std::string message;
  };
  const std::string port = std::to_string(server.port());
  const Case cases[] = {
      {"", std::nullopt, not_http},
      {"ftp://127.0.0.1:" + port, std::nullopt, not_http},
      {"file:///etc/passwd", std::nullopt, not_http},
      {"127.0.0.1:" + port, std::nullopt, not_http},
      {"http:///models", std::nullopt, not_http},
      {server.base_url(), "VELMORA_TEST_UNSET_VARIABLE",
       "api_key_env points at 'VELMORA_TEST_UNSET_VARIABLE' but that environment variable is unset"},
  };
  core::CancelToken cancel;
  for (const Case& c : cases) {
    ProviderTestRequest r = request_for(server);
    r.base_url = c.base_url;
    r.api_key_env = c.key_env;
    EXPECT_EQ(run_provider_test(r, cancel), (ProviderTestOutcome{false, c.message})) << c.base_url;
  }
  EXPECT_TRUE(server.requests().empty());
  // The scheme in capitals is still http.
  ProviderTestRequest upper = request_for(server);
  upper.base_url = "HTTP://127.0.0.1:" + port;
  EXPECT_TRUE(run_provider_test(upper, cancel).ok);
}

// A server that repeats the key in its answer does not get it onto the screen.
TEST(ProviderTest, NeverShowsTheKeyAServerRepeats) {
  FakeServer server;
  server.script("/models", {reply(401, {R"({"error":"Incorrect API key provided: sk-echo-1234"})"}, "application/json")});
  core::CancelToken cancel;
  ProviderTestRequest r = request_for(server);
  r.api_key = "sk-echo-1234";
  const ProviderTestOutcome got = run_provider_test(r, cancel);
  EXPECT_FALSE(got.ok);
  EXPECT_EQ(got.message,
            R"(the AI provider returned HTTP 401: {"error":"Incorrect API key provided: [API key hidden]"})");
}

TEST(SecretText, HidesEveryOccurrenceOfEachSecret) {
  EXPECT_EQ(detail::hide_secrets("a sk-1 b sk-1sk-1", {"sk-1"}),
            "a [API key hidden] b [API key hidden][API key hidden]");
  EXPECT_EQ(detail::hide_secrets("nothing here", {"", "zz"}), "nothing here");
  // The stand-in itself holding a secret's text does not loop.
  EXPECT_EQ(detail::hide_secrets("key", {"key"}), "[API key hidden]");
}

}  // namespace
}  // namespace velmora::settings_ops
