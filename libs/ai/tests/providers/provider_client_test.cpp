#include "velmora/ai/providers/provider_client.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <thread>

#include "providers/fake_server.hpp"

namespace velmora::ai {
namespace {

using testing::FakeServer;
using testing::reply;
using testing::sse;

TEST(ProviderError, DisplayTexts) {
  struct Case {
    ProviderError error;
    const char* shown;
  };
  const Case cases[] = {
      {ProviderError::not_configured("no model"), "AI is not configured: no model"},
      {ProviderError::transport("x\n\"y\""), "could not reach the AI provider: x\n\"y\""},
      {ProviderError::http(401, ""), "the AI provider returned HTTP 401: "},
      {ProviderError::unexpected_response("m"), "unexpected response from the AI provider: m"},
      {ProviderError::cancelled(), "cancelled"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.error.display(), c.shown);
}

TEST(ProviderKey, ResolvesFromTheEnvironmentOrTheSettings) {
  ::setenv("VELMORA_TEST_KEY_SET", "env-key", 1);
  ::setenv("VELMORA_TEST_KEY_EMPTY", "", 1);
  ::setenv("VELMORA_TEST_KEY_BAD", "\xff", 1);
  ::unsetenv("VELMORA_TEST_KEY_UNSET");
  using Opt = std::optional<std::string>;
  struct Case {
    Opt key;
    Opt env;
    std::optional<Opt> ok;
    const char* error;
  };
  const Case cases[] = {
      {"file-key", "VELMORA_TEST_KEY_SET", Opt("env-key"), ""},
      {"file-key", "VELMORA_TEST_KEY_EMPTY", std::nullopt,
       "api_key_env points at 'VELMORA_TEST_KEY_EMPTY' but that environment variable is unset"},
      {std::nullopt, "VELMORA_TEST_KEY_UNSET", std::nullopt,
       "api_key_env points at 'VELMORA_TEST_KEY_UNSET' but that environment variable is unset"},
      {std::nullopt, "VELMORA_TEST_KEY_BAD", std::nullopt,
       "api_key_env points at 'VELMORA_TEST_KEY_BAD' but that environment variable is unset"},
      {std::nullopt, "", std::nullopt, "api_key_env points at '' but that environment variable is unset"},
      {std::nullopt, std::nullopt, Opt(), ""},
      {"", std::nullopt, Opt(""), ""},
      {"k", std::nullopt, Opt("k"), ""},
  };
  for (const Case& c : cases) {
    auto res = provider_api_key_resolve(c.key, c.env);
    if (c.ok) {
      ASSERT_TRUE(res) << res.error();
      EXPECT_EQ(*res, *c.ok);
    } else {
      ASSERT_FALSE(res);
      EXPECT_EQ(res.error(), c.error);
    }
  }
}

TEST(ProviderClient, SettingsChooseTheProtocolAndSummaryAndPassResultsThrough) {
  FakeServer server;
  server.script("/responses", {reply(200, {sse(R"({"type":"response.completed","response":{}})")})});
  server.script("/chat/completions", {reply(404, {"nope"}, "text/plain")});
  core::CancelToken cancel;
  const std::vector<ChatMessage> conv{UserMessage{"hi", {}}};
  const auto ignore = [](const StreamDelta&) {};

  ProviderClient responses_off = provider_client_from_settings(server.base_url(), "m", std::nullopt, true, true);
  ASSERT_TRUE(responses_off.is_responses());
  ASSERT_TRUE(responses_off.stream_turn(TurnRequest{conv, {}}, cancel, ignore));
  ProviderClient responses_on = provider_client_from_settings(server.base_url(), "m", std::nullopt, true, false);
  ASSERT_TRUE(responses_on.stream_turn(TurnRequest{conv, {}}, cancel, ignore));
  const auto reqs = server.requests();
  EXPECT_EQ(reqs.at(0).body.find("\"reasoning\""), std::string::npos);
  EXPECT_NE(reqs.at(1).body.find(R"("reasoning":{"summary":"auto"})"), std::string::npos);

  ProviderClient chat = provider_client_from_settings(server.base_url(), "m", std::nullopt, false, true);
  EXPECT_FALSE(chat.is_responses());
  auto res = chat.stream_turn(TurnRequest{conv, {}}, cancel, ignore);
  ASSERT_FALSE(res);
  EXPECT_EQ(res.error(), ProviderError::http(404, "nope"));

  ProviderClient account = provider_client_for_account("https://cloud.example", "token");
  ASSERT_NE(account.chat_completions(), nullptr);
  EXPECT_EQ(account.chat_completions()->base_url(), "https://cloud.example/v1/generate");
  EXPECT_EQ(account.chat_completions()->model(), "velmora-managed");
  EXPECT_TRUE(account.chat_completions()->has_key());
}

// A server that takes the connection and never answers ends the test at its time limit, or as
// soon as the cancel flag is set. (Before the limit existed such a test waited for ever; the
// listener is closed after 20 s only so that a regression fails instead of hanging the run.)
TEST(ProviderConnection, ASilentServerEndsAtTheTimeLimitOrOnCancel) {
  EXPECT_EQ(ProviderOptions{}.connection_test_limit, std::chrono::seconds(30));
  struct Case {
    bool responses;
    bool cancel;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    testing::SilentListener silent;
    ProviderOptions options;
    options.connection_test_limit = std::chrono::milliseconds(300);
    if (c.cancel) options.connection_test_limit = std::chrono::minutes(5);
    ProviderClient client =
        provider_client_from_settings(silent.base_url(), "m", std::nullopt, c.responses, false, options);
    core::CancelToken cancel;
    auto result = std::async(std::launch::async, [&] { return client.test_connection(cancel); });
    if (c.cancel) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      cancel.cancel();
    }
    const bool ended = result.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    silent.close();
    auto res = result.get();
    EXPECT_TRUE(ended) << "the test did not end";
    ASSERT_FALSE(res);
    if (c.cancel) {
      EXPECT_EQ(res.error(), ProviderError::cancelled());
    } else {
      EXPECT_EQ(res.error().kind(), ProviderError::Kind::Transport);
      const std::string prefix = "could not reach the AI provider: " + silent.base_url() + "/models: ";
      EXPECT_EQ(res.error().display().substr(0, prefix.size()), prefix) << res.error().display();
      EXPECT_NE(res.error().display().find("timed out"), std::string::npos) << res.error().display();
    }
  }
}

}  // namespace
}  // namespace velmora::ai
