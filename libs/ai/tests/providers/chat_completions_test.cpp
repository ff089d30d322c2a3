#include "velmora/ai/providers/chat_completions.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "providers/fake_server.hpp"

namespace velmora::ai {

void PrintTo(const ProviderError& e, std::ostream* os) { *os << e.display(); }
void PrintTo(const ToolCall& c, std::ostream* os) {
  *os << c.id << " " << c.name << " " << core::json_write_compact(c.arguments);
}

namespace {

using core::Json;
using testing::FakeServer;
using testing::reply;
using testing::sse;

ImageAttachment image(std::string label, std::string bytes) {
  return ImageAttachment{"image/png", std::move(label),
                         std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end())};
}

// Records the retry waits instead of sleeping.
struct Sleeps {
  std::vector<long> slices;
  core::CancelToken* cancel_after_total = nullptr;
  long cancel_at_ms = 0;
  ProviderOptions options() {
    ProviderOptions o;
    o.sleep = [this](std::chrono::milliseconds ms) {
      slices.push_back(static_cast<long>(ms.count()));
      if (cancel_after_total != nullptr && total() >= cancel_at_ms) cancel_after_total->cancel();
    };
    return o;
  }
  long total() const {
    long t = 0;
    for (long s : slices) t += s;
    return t;
  }
};

struct TurnRun {
  core::Result<ModelTurn, ProviderError> result = core::err(ProviderError::cancelled());
  std::vector<std::string> deltas;
};

TurnRun run_turn(ChatCompletionsClient& client, std::span<const ChatMessage> messages,
                 core::CancelToken& cancel, std::function<void(const std::string&)> after_delta = {}) {
  TurnRun run;
  run.result = client.stream_turn(TurnRequest{messages, {}}, cancel, [&](const StreamDelta& d) {
    EXPECT_EQ(d.kind, StreamDelta::Kind::Text);
    run.deltas.emplace_back(d.text);
    if (after_delta) after_delta(run.deltas.back());
  });
  return run;
}

const std::vector<ChatMessage> kHello{SystemMessage{"sys"}, UserMessage{"hi", {}}};

TEST(ChatCompletionsRequest, WritesEveryMessageFormWithSortedKeys) {
  std::vector<ChatMessage> conv{
      SystemMessage{"sys"},
      UserMessage{"look", {}},
      UserMessage{"", {image("shot", "abc")}},
      AssistantMessage{"", {ToolCall{"c1", "a", Json{{"x", 1}}}, ToolCall{"c2", "b", Json::object()},
                            ToolCall{"c3", "c", Json::object()}}},
      ToolMessage{"c1", "one", {}},
      ToolMessage{"c2", "two", {image("A", "ab"), image("B", "a")}},
      ToolMessage{"c3", "three", {image("C", "abcd")}},
      AssistantMessage{"done", {}},
      ToolMessage{"c4", "four", {image("D", "")}},
  };
  std::vector<ToolSpec> tools{ToolSpec{"add_track", "Adds.", Json{{"type", "object"}}}};
  const std::string got = core::json_write_compact(chat_completions_request_body("m", conv, tools));
  const std::string want =
      R"({"messages":[)"
      R"({"content":"sys","role":"system"},)"
      R"({"content":"look","role":"user"},)"
      R"({"content":[{"text":"","type":"text"},{"image_url":{"url":"data:image/png;base64,YWJj"},"type":"image_url"}],"role":"user"},)"
      R"({"content":"","role":"assistant","tool_calls":[)"
      R"({"function":{"arguments":"{\"x\":1}","name":"a"},"id":"c1","type":"function"},)"
      R"({"function":{"arguments":"{}","name":"b"},"id":"c2","type":"function"},)"
      R"({"function":{"arguments":"{}","name":"c"},"id":"c3","type":"function"}]},)"
      R"({"content":"one","role":"tool","tool_call_id":"c1"},)"
      R"({"content":"two","role":"tool","tool_call_id":"c2"},)"
      R"({"content":"three","role":"tool","tool_call_id":"c3"},)"
      R"({"content":[{"text":"[tool attachments: c2: A, B; c3: C]","type":"text"},)"
      R"({"image_url":{"url":"data:image/png;base64,YWI="},"type":"image_url"},)"
      R"({"image_url":{"url":"data:image/png;base64,YQ=="},"type":"image_url"},)"
      R"({"image_url":{"url":"data:image/png;base64,YWJjZA=="},"type":"image_url"}],"role":"user"},)"
      R"({"content":"done","role":"assistant"},)"
      R"({"content":"four","role":"tool","tool_call_id":"c4"},)"
      R"({"content":[{"text":"[tool attachments: c4: D]","type":"text"},{"image_url":{"url":"data:image/png;base64,"},"type":"image_url"}],"role":"user"}],)"
      R"("model":"m","stream":true,)"
      R"("tools":[{"function":{"description":"Adds.","name":"add_track","parameters":{"type":"object"}},"type":"function"}]})";
  EXPECT_EQ(got, want);
  const std::string no_tools = core::json_write_compact(chat_completions_request_body("m", kHello, {}));
  EXPECT_EQ(no_tools, R"({"messages":[{"content":"sys","role":"system"},{"content":"hi","role":"user"}],"model":"m","stream":true})");
}

TEST(ChatCompletionsStream, AssemblesTextAndSplitToolCallsAndSendsExactRequest) {
  FakeServer server;
  server.script("/v1/chat/completions",
                {reply(200, {
                                ": keep-alive comment\n",
                                "event: ignored\n",
                                sse(R"({"choices":[{"delta":{"role":"assistant","content":"Hel","reasoning":"x"}}]})"),
                                sse(R"({"choices":[{"delta":{"content":""}}]})"),
                                "data: " R"({"choices":[{"delta":{"content":"lo"}},{"delta":{"content":"ignored"}}]})" "\r\n",
                                "Data: {not json}\n",
                                " data: {not json}\n",
                                sse(R"({"choices":[]})"),
                                sse(R"({"choices":[{"delta":{"tool_calls":[{"index":0,"id":"call_","function":{"name":"add_","arguments":"{\"kind\""}}]}}]})"),
                                sse(R"({"choices":[{"delta":{"tool_calls":[{"index":0,"id":"1","function":{"name":"track","arguments":":\"video\"}"}}]}}]})"),
                                sse(R"({"choices":[{"delta":{"tool_calls":[{"index":2,"id":"c3","function":{"name":"x","arguments":"   "}}]}}]})"),
                                sse(R"({"choices":[{"delta":{"tool_calls":[{"index":-1,"id":"z"}]}}]})"),
                                sse(R"({"choices":[{"finish_reason":null,"delta":{}}]})"),
                                "data:  [DONE]  \n",
                                sse(R"({"choices":[{"delta":{"content":"after done"}}]})"),
                            })});
  ChatCompletionsClient client(server.base_url() + "/v1///", "gpt-x", std::string("sk-1"));
  core::CancelToken cancel;
  TurnRun run = run_turn(client, kHello, cancel);
  ASSERT_TRUE(run.result) << run.result.error().display();
  const ModelTurn& turn = *run.result;
  EXPECT_EQ(turn.text, "Hello");
  EXPECT_EQ(run.deltas, (std::vector<std::string>{"Hel", "lo"}));
  EXPECT_TRUE(turn.reasoning.empty());
  ASSERT_EQ(turn.tool_calls.size(), 3u);
  EXPECT_EQ(turn.tool_calls[0], (ToolCall{"call_1z", "add_track", Json{{"kind", "video"}}}));
  EXPECT_EQ(turn.tool_calls[1], (ToolCall{"", "", Json::object()}));
  EXPECT_EQ(turn.tool_calls[2], (ToolCall{"c3", "x", Json::object()}));
  EXPECT_EQ(turn.stop, StopReason::ToolCalls);

  const auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].path, "/v1/chat/completions");
  EXPECT_EQ(reqs[0].body,
            R"({"messages":[{"content":"sys","role":"system"},{"content":"hi","role":"user"}],"model":"gpt-x","stream":true})");
  EXPECT_EQ(reqs[0].header("Authorization"), "Bearer sk-1");
  EXPECT_EQ(reqs[0].header("Content-Type"), "application/json");
}

TEST(ChatCompletionsStream, StopCodesFollowFinishReasonAndToolCalls) {
  struct Case {
    std::vector<std::string> chunks;
    StopReason stop;
    std::size_t calls;
  };
  const std::string call = sse(R"({"choices":[{"delta":{"tool_calls":[{"function":{"name":"f"}}]}}]})");
  const Case cases[] = {
      {{sse(R"({"choices":[{"finish_reason":"stop","delta":{}}]})"),
        sse(R"({"choices":[{"finish_reason":null,"delta":{}}]})")},
       StopReason::Stop, 0},
      {{sse(R"({"choices":[{"finish_reason":"length","delta":{}}]})")}, StopReason::Length, 0},
      {{sse(R"({"choices":[{"finish_reason":"content_filter","delta":{}}]})")}, StopReason::Other, 0},
      {{call}, StopReason::ToolCalls, 1},
      {{call, sse(R"({"choices":[{"finish_reason":"stop","delta":{}}]})")}, StopReason::Stop, 1},
      {{}, StopReason::Other, 0},
      {{R"({"choices":[{"delta":{"content":"plain json"}}]})"}, StopReason::Other, 0},
      // A body that ends mid-stream without "[DONE]" and without a final line feed.
      {{call, "data: " R"({"choices":[{"finish_reason":"length","delta":{}}]})"}, StopReason::Length, 1},
  };
  for (const Case& c : cases) {
    FakeServer server;
    server.script("/chat/completions", {reply(200, c.chunks)});
    ChatCompletionsClient client(server.base_url(), "m", std::nullopt);
    core::CancelToken cancel;
    TurnRun run = run_turn(client, kHello, cancel);
    ASSERT_TRUE(run.result) << run.result.error().display();
    EXPECT_EQ(run.result->stop, c.stop) << c.chunks.size();
    EXPECT_EQ(run.result->tool_calls.size(), c.calls);
    EXPECT_TRUE(run.result->text.empty());
    EXPECT_FALSE(server.requests().at(0).has_header("Authorization"));
  }
}

TEST(ChatCompletionsStream, MalformedStreamsEndTheTurnWithTheirTexts) {
  struct Case {
    std::string chunk;
    std::string display_prefix;
  };
  const Case cases[] = {
      {"data:\n", "unexpected response from the AI provider: bad SSE chunk: "},
      {"data: {oops}\n", "unexpected response from the AI provider: bad SSE chunk: "},
      {sse(R"({"choices":[{"delta":{"tool_calls":[{"index":0,"function":{"name":"move","arguments":"{bad"}}]}}]})"),
       "unexpected response from the AI provider: tool call 'move' has unparseable arguments: "},
      {sse(R"({"choices":[{"delta":{"tool_calls":[{"index":1024,"function":{"name":"f"}}]}}]})"),
       "unexpected response from the AI provider: tool call index 1024 is beyond the limit of 1024 tool calls in one turn"},
      {sse(R"({"choices":[{"delta":{"tool_calls":[{"index":18446744073709551615}]}}]})"),
       "unexpected response from the AI provider: tool call index 18446744073709551615 is beyond"},
      {"data: \xff\n", "could not reach the AI provider: stream read failed: stream did not contain valid UTF-8"},
      // A surrogate escape without its pair, leading or trailing, is named for what it is.
      {sse(R"({"choices":[{"delta":{"content":"\ud800"}}]})"),
       "unexpected response from the AI provider: bad SSE chunk: lone surrogate in hex escape at line 1 column 40: "},
      {sse(R"({"choices":[{"delta":{"content":"a\udc00b"}}]})"),
       "unexpected response from the AI provider: bad SSE chunk: lone surrogate in hex escape at line 1 column 40: "},
      {sse(R"({"choices":[{"delta":{"tool_calls":[{"function":{"name":"f","arguments":"\"\\ud800\\u0041\""}}]}}]})"),
       "unexpected response from the AI provider: tool call 'f' has unparseable arguments: lone surrogate in hex "
       "escape at line 1 column 13: "},
  };
  for (const Case& c : cases) {
    FakeServer server;
    server.script("/chat/completions", {reply(200, {c.chunk})});
    ChatCompletionsClient client(server.base_url(), "m", std::nullopt);
    core::CancelToken cancel;
    TurnRun run = run_turn(client, kHello, cancel);
    ASSERT_FALSE(run.result) << c.chunk;
    const std::string shown = run.result.error().display();
    EXPECT_EQ(shown.substr(0, c.display_prefix.size()), c.display_prefix) << shown;
  }
  // The chunk text ends the message, after the parser's own words.
  FakeServer server;
  server.script("/chat/completions", {reply(200, {"data: {oops}\n"})});
  ChatCompletionsClient client(server.base_url(), "m", std::nullopt);
  core::CancelToken cancel;
  const std::string msg = run_turn(client, kHello, cancel).result.error().message();
  EXPECT_EQ(msg.substr(msg.size() - 8), ": {oops}");
}

TEST(ChatCompletionsStream, AnErrorChunkEndsTheTurnWithTheServersMessage) {
  struct Case {
    std::string chunk;
    std::string shown;  // empty: the turn succeeds with the text "ok"
  };
  const Case cases[] = {
      {sse(R"({"error":{"message":"The server had an error while processing your request.","type":"server_error"}})"),
       "unexpected response from the AI provider: stream error: The server had an error while processing your "
       "request."},
      {sse(R"({"error":{"message":"","code":500},"choices":[{"delta":{"content":"x"}}]})"),
       "unexpected response from the AI provider: stream error: unknown provider error"},
      {sse(R"({"error":{"code":500}})"), "unexpected response from the AI provider: stream error: unknown provider error"},
      {sse(R"({"error":"overloaded"})"), "unexpected response from the AI provider: stream error: overloaded"},
      {sse(R"({"error":null,"choices":[{"delta":{"content":"k"}}]})"), ""},
  };
  for (const Case& c : cases) {
    FakeServer server;
    server.script("/chat/completions",
                  {reply(200, {sse(R"({"choices":[{"delta":{"content":"o"}}]})"), c.chunk, "data: [DONE]\n"})});
    ChatCompletionsClient client(server.base_url(), "m", std::nullopt);
    core::CancelToken cancel;
    TurnRun run = run_turn(client, kHello, cancel);
    if (c.shown.empty()) {
      ASSERT_TRUE(run.result) << run.result.error().display();
      EXPECT_EQ(run.result->text, "ok");
      continue;
    }
    ASSERT_FALSE(run.result) << c.chunk;
    EXPECT_EQ(run.result.error().display(), c.shown);
    EXPECT_EQ(run.deltas, std::vector<std::string>{"o"});  // what came before stays delivered
  }
}

TEST(ChatCompletionsStream, ATurnOverItsSizeLimitEndsWithAProviderError) {
  // 33 MiB of text and 32 MiB of tool-call arguments (blanks, which alone would make an empty
  // object): together one MiB over the limit.
  const std::string mib(std::size_t{1} << 20, ' ');
  std::vector<std::string> chunks;
  for (int i = 0; i < 33; ++i) chunks.push_back(sse(R"({"choices":[{"delta":{"content":")" + mib + R"("}}]})"));
  for (int i = 0; i < 32; ++i) {
    chunks.push_back(sse(R"({"choices":[{"delta":{"tool_calls":[{"index":0,"function":{"arguments":")" + mib +
                         R"("}}]}}]})"));
  }
  chunks.push_back("data: [DONE]\n");
  FakeServer server;
  server.script("/chat/completions", {reply(200, chunks)});
  ChatCompletionsClient client(server.base_url(), "m", std::nullopt);
  core::CancelToken cancel;
  TurnRun run = run_turn(client, kHello, cancel);
  ASSERT_FALSE(run.result);
  EXPECT_EQ(run.result.error().display(),
            "unexpected response from the AI provider: the streamed turn is larger than 64 MiB (text, reasoning "
            "and tool-call arguments together)");
  EXPECT_EQ(run.deltas.size(), 33u);
}

TEST(ChatCompletionsStream, AnOverlongLineIsRefusedWithoutHoldingIt) {
  FakeServer server;
  std::vector<std::string> chunks(17, std::string(1024 * 1024, 'a'));
  chunks.insert(chunks.begin(), "data: ");
  server.script("/chat/completions", {reply(200, chunks)});
  ChatCompletionsClient client(server.base_url(), "m", std::nullopt);
  core::CancelToken cancel;
  TurnRun run = run_turn(client, kHello, cancel);
  ASSERT_FALSE(run.result);
  EXPECT_EQ(run.result.error().display(),
            "could not reach the AI provider: stream read failed: a stream line is longer than "
            "16777216 bytes");
}

TEST(ChatCompletionsRetry, RetriesOnlyTransientFailuresWithTheFixedWaits) {
  struct Case {
    std::vector<int> statuses;
    std::vector<long> waits;  // total of each wait, in order
    bool ok;
    int final_status;
  };
  const Case cases[] = {
      {{429, 429, 429}, {300, 900}, false, 429},
      {{503, 200}, {300}, true, 0},
      {{500, 408, 200}, {300, 900}, true, 0},
      {{401}, {}, false, 401},
      {{404}, {}, false, 404},
      {{599, 600}, {300}, false, 600},
  };
  for (const Case& c : cases) {
    FakeServer server;
    std::vector<testing::Reply> replies;
    for (std::size_t i = 0; i < c.statuses.size(); ++i) {
      replies.push_back(c.statuses[i] == 200
                            ? reply(200, {sse(R"({"choices":[{"delta":{"content":"ok"}}]})")})
                            : reply(c.statuses[i], {"answer " + std::to_string(i)}, "text/plain"));
    }
    server.script("/chat/completions", replies);
    Sleeps sleeps;
    ChatCompletionsClient client(server.base_url(), "m", std::nullopt, sleeps.options());
    core::CancelToken cancel;
    TurnRun run = run_turn(client, kHello, cancel);
    long total = 0;
    std::vector<long> waits;
    for (long s : sleeps.slices) {
      EXPECT_LE(s, 50);
      total += s;
      if (total == 300 || total == 1200) waits.push_back(total == 300 ? 300 : 900);
    }
    EXPECT_EQ(waits, c.waits);
    EXPECT_EQ(server.requests().size(), c.statuses.size());
    if (c.ok) {
      ASSERT_TRUE(run.result);
      EXPECT_EQ(run.result->text, "ok");
    } else {
      ASSERT_FALSE(run.result);
      EXPECT_EQ(run.result.error(),
                ProviderError::http(static_cast<std::uint16_t>(c.final_status),
                                    "answer " + std::to_string(c.statuses.size() - 1)));
    }
  }
}

TEST(ChatCompletionsRetry, TransportFailuresAreRetriedThenNamedWithTheUrl) {
  int port = 0;
  {
    FakeServer gone;
    port = gone.port();
  }
  Sleeps sleeps;
  ChatCompletionsClient client("http://user:secret@127.0.0.1:" + std::to_string(port) + "/v1/",
                               "m", std::string("k"), sleeps.options());
  core::CancelToken cancel;
  TurnRun run = run_turn(client, kHello, cancel);
  ASSERT_FALSE(run.result);
  EXPECT_EQ(sleeps.total(), 1200);
  const std::string shown = run.result.error().display();
  const std::string prefix = "could not reach the AI provider: http://127.0.0.1:" +
                             std::to_string(port) + "/v1/chat/completions: ";
  EXPECT_EQ(shown.substr(0, prefix.size()), prefix) << shown;
  EXPECT_EQ(shown.find("secret"), std::string::npos);
}

TEST(ChatCompletionsRetry, CancelDuringAWaitEndsTheTurnWithinOneSlice) {
  FakeServer server;
  server.script("/chat/completions", {reply(503, {"busy"}, "text/plain")});
  core::CancelToken cancel;
  Sleeps sleeps;
  sleeps.cancel_after_total = &cancel;
  sleeps.cancel_at_ms = 300 + 400;  // during the 900 ms wait
  ChatCompletionsClient client(server.base_url(), "m", std::nullopt, sleeps.options());
  TurnRun run = run_turn(client, kHello, cancel);
  ASSERT_FALSE(run.result);
  EXPECT_EQ(run.result.error().display(), "cancelled");
  EXPECT_EQ(sleeps.total(), 700);
  EXPECT_EQ(server.requests().size(), 2u);
}

TEST(ChatCompletionsErrors, BodiesAreCutAtACharacterBoundaryAndHintedFor400) {
  const std::string hint =
      "\nThis reasoning model cannot call tools through Chat Completions. In Settings → AI "
      "provider, choose the Responses API protocol.";
  struct Case {
    int status;
    std::string body;
    std::string want;
  };
  const std::string five_hundred(500, 'x');
  const Case cases[] = {
      {422, std::string(501, 'x'), five_hundred + "…"},
      {422, five_hundred, five_hundred},
      {422, std::string(499, 'x') + "é", std::string(499, 'x') + "…"},
      {400, R"(Unsupported: Reasoning_EFFORT with tools)", R"(Unsupported: Reasoning_EFFORT with tools)" + hint},
      {422, R"(Unsupported: Reasoning_EFFORT with tools)", R"(Unsupported: Reasoning_EFFORT with tools)"},
      {400, R"(reasoning effort unsupported)", R"(reasoning effort unsupported)"},
      {400, R"(reasoning effort and FUNCTION calling)", R"(reasoning effort and FUNCTION calling)" + hint},
      {401, "", ""},
      {403, "\xff\xfe", "<unreadable error body>"},
  };
  for (const Case& c : cases) {
    FakeServer server;
    server.script("/chat/completions", {reply(c.status, {c.body}, "text/plain")});
    ChatCompletionsClient client(server.base_url(), "m", std::nullopt);
    core::CancelToken cancel;
    TurnRun run = run_turn(client, kHello, cancel);
    ASSERT_FALSE(run.result);
    EXPECT_EQ(run.result.error(), ProviderError::http(static_cast<std::uint16_t>(c.status), c.want))
        << c.body;
  }
}

TEST(ChatCompletionsCancel, StopsAtTheNextLineOrWhileTheServerIsSilent) {
  {
    FakeServer server;
    server.script("/chat/completions",
                  {reply(200, {sse(R"({"choices":[{"delta":{"content":"a"}}]})"),
                               sse(R"({"choices":[{"delta":{"content":"b"}}]})"), "data: [DONE]\n"})});
    ChatCompletionsClient client(server.base_url(), "m", std::nullopt);
    core::CancelToken cancel;
    TurnRun run = run_turn(client, kHello, cancel, [&](const std::string&) { cancel.cancel(); });
    ASSERT_FALSE(run.result);
    EXPECT_EQ(run.result.error(), ProviderError::cancelled());
    EXPECT_EQ(run.deltas, std::vector<std::string>{"a"});
  }
  {
    FakeServer server;
    server.script("/chat/completions",
                  {testing::stalled({sse(R"({"choices":[{"delta":{"content":"a"}}]})")})});
    ChatCompletionsClient client(server.base_url(), "m", std::nullopt);
    core::CancelToken cancel;
    std::thread stopper;
    TurnRun run = run_turn(client, kHello, cancel, [&](const std::string&) {
      stopper = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        cancel.cancel();
      });
    });
    stopper.join();
    ASSERT_FALSE(run.result);
    EXPECT_EQ(run.result.error(), ProviderError::cancelled());
  }
}

TEST(ChatCompletionsConnection, ReportsModelCountsAndFailures) {
  struct Case {
    testing::Reply reply;
    std::string shown;
  };
  const Case cases[] = {
      {reply(200, {R"({"data":[]})"}, "application/json"), "Connected."},
      {reply(200, {R"({"object":"list"})"}, "application/json"), "Connected."},
      {reply(200, {R"({"data":{"a":1}})"}, "application/json"), "Connected."},
      {reply(200, {R"({"data":[{"id":"a"}]})"}, "application/json"), "Connected · 1 model available."},
      {reply(200, {R"({"data":[1,2,3]})"}, "application/json"), "Connected · 3 models available."},
      {reply(401, {std::string(300, 'e')}, "text/plain"),
       "the AI provider returned HTTP 401: " + std::string(200, 'e') + "…"},
      {reply(200, {"<html>"}, "text/html"),
       "unexpected response from the AI provider: bad /models response: expected value at line 1 column 1"},
      {reply(200, {"\xff"}, "text/plain"),
       "could not reach the AI provider: reading /models: stream did not contain valid UTF-8"},
  };
  for (const Case& c : cases) {
    FakeServer server;
    server.script("/v1/models", {c.reply});
    ChatCompletionsClient client(server.base_url() + "/v1/", "m", std::string(""));
    core::CancelToken cancel;
    auto res = client.test_connection(cancel);
    EXPECT_EQ(res ? *res : res.error().display(), c.shown);
    const auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].method, "GET");
    // The key is empty, so the value is "Bearer " alone; the server's parser drops the blank.
    EXPECT_EQ(reqs[0].header("Authorization"), "Bearer");
  }
}

}  // namespace
}  // namespace velmora::ai
