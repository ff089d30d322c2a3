#include "velmora/ai/providers/responses.hpp"

#include <gtest/gtest.h>

#include "providers/fake_server.hpp"

namespace velmora::ai {

void PrintTo(const ProviderError& e, std::ostream* os);

namespace {

using core::Json;
using testing::FakeServer;
using testing::reply;
using testing::sse;

ImageAttachment image(std::string label, std::string bytes) {
  return ImageAttachment{"image/png", std::move(label),
                         std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end())};
}

std::string body_of(std::span<const ChatMessage> conv, std::span<const ToolSpec> tools, bool summary,
                    const std::optional<ResponsesContinuation>& cont = std::nullopt) {
  return core::json_write_compact(responses_request_body("m", conv, tools, summary, cont));
}

const std::string kCompletedEmpty = sse(R"({"type":"response.completed","response":{}})");

struct TurnRun {
  core::Result<ModelTurn, ProviderError> result = core::err(ProviderError::cancelled());
  std::vector<std::pair<StreamDelta::Kind, std::string>> deltas;
};

TurnRun run_turn(ResponsesClient& client, std::span<const ChatMessage> conv, core::CancelToken& cancel,
                 std::span<const ToolSpec> tools = {}) {
  TurnRun run;
  run.result = client.stream_turn(TurnRequest{conv, tools}, cancel, [&](const StreamDelta& d) {
    run.deltas.emplace_back(d.kind, std::string(d.text));
  });
  return run;
}

TEST(ResponsesRequest, WritesInstructionsItemsToolsAndReasoning) {
  const std::vector<ChatMessage> conv{
      SystemMessage{"one"},
      UserMessage{"", {}},
      SystemMessage{"two"},
      AssistantMessage{"thinking", {ToolCall{"c1", "f", Json{{"a", 1}}}, ToolCall{"c2", "g", Json::object()}}},
      ToolMessage{"c1", "done", {image("A", "ab"), image("B", "a")}},
      ToolMessage{"c2", "plain", {}},
      AssistantMessage{"", {}},
      UserMessage{"see", {image("U", "abc")}},
  };
  const std::vector<ToolSpec> tools{ToolSpec{"t", "d", Json{{"type", "object"}}}};
  EXPECT_EQ(body_of(conv, tools, true),
            R"({"include":["reasoning.encrypted_content"],"input":[)"
            R"({"content":[{"text":"","type":"input_text"}],"role":"user"},)"
            R"({"content":[{"text":"thinking","type":"output_text"}],"role":"assistant"},)"
            R"({"arguments":"{\"a\":1}","call_id":"c1","name":"f","type":"function_call"},)"
            R"({"arguments":"{}","call_id":"c2","name":"g","type":"function_call"},)"
            R"({"call_id":"c1","output":[{"text":"done\n[attachments: A, B]","type":"input_text"},)"
            R"({"detail":"auto","image_url":"data:image/png;base64,YWI=","type":"input_image"},)"
            R"({"detail":"auto","image_url":"data:image/png;base64,YQ==","type":"input_image"}],"type":"function_call_output"},)"
            R"({"call_id":"c2","output":"plain","type":"function_call_output"},)"
            R"({"content":[{"text":"see","type":"input_text"},{"detail":"auto","image_url":"data:image/png;base64,YWJj","type":"input_image"}],"role":"user"}],)"
            R"("instructions":"one\n\ntwo","model":"m","reasoning":{"summary":"auto"},"store":false,"stream":true,)"
            R"("tools":[{"description":"d","name":"t","parameters":{"type":"object"},"strict":false,"type":"function"}]})");
  const std::vector<ChatMessage> bare{UserMessage{"hi", {}}};
  EXPECT_EQ(body_of(bare, {}, false),
            R"({"include":["reasoning.encrypted_content"],"input":[{"content":[{"text":"hi","type":"input_text"}],"role":"user"}],"instructions":"","model":"m","store":false,"stream":true})");
}

TEST(ResponsesStream, AssemblesTextReasoningAndCallsFromEventsAndTheEnvelope) {
  struct Case {
    const char* name;
    std::vector<std::string> chunks;
    std::string text;
    std::string reasoning;
    std::vector<std::pair<StreamDelta::Kind, std::string>> deltas;
    std::vector<ToolCall> calls;
    StopReason stop;
  };
  using K = StreamDelta::Kind;
  const Case cases[] = {
      {"streamed text wins over the envelope",
       {"event: response.output_text.delta\n",
        sse(R"({"type":"response.output_text.delta","delta":"Hel"})"),
        sse(R"({"type":"response.output_text.delta","delta":""})"),
        "data: " R"({"type":"response.output_text.delta","delta":"lo"})" "\r\n",
        sse(R"({"type":"response.created","response":{"id":"r"}})"),
        sse(R"({"type":"response.completed","response":{"output":[{"type":"message","content":[{"type":"output_text","text":"Hello"}]}]}})"),
        sse(R"({"type":"response.output_text.delta","delta":"after"})")},
       "Hello", "", {{K::Text, "Hel"}, {K::Text, "lo"}}, {}, StopReason::Stop},
      {"text and reasoning from the envelope, delivered once each",
       {sse(R"({"type":"response.completed","response":{"output":[{"type":"reasoning","summary":[{"type":"summary_text","text":"R1"},{"text":"R2"}]},{"type":"message","content":[{"type":"output_text","text":"A"},{"type":"refusal","text":"x"},{"type":"output_text","text":"B"}]}]}})")},
       "AB", "R1R2", {{K::Text, "AB"}, {K::Reasoning, "R1R2"}}, {}, StopReason::Stop},
      {"items from the table in index order; deltas then done",
       {sse(R"({"type":"response.output_item.added","output_index":3,"item":{"type":"function_call","call_id":"c3","name":"g","arguments":"  "}})"),
        sse(R"({"type":"response.reasoning_summary_text.delta","delta":"why"})"),
        sse(R"({"type":"response.output_item.added","output_index":1,"item":{"type":"function_call","id":"c1","name":"f"}})"),
        sse(R"({"type":"response.function_call_arguments.delta","output_index":1,"delta":"{\"a\":"})"),
        sse(R"({"type":"response.function_call_arguments.delta","output_index":1,"delta":"1}"})"),
        sse(R"({"type":"response.function_call_arguments.done","output_index":1,"arguments":"{\"a\":2}"})"),
        sse(R"({"type":"response.completed","response":{"output":[]}})")},
       "", "why", {{K::Reasoning, "why"}},
       {ToolCall{"c1", "f", Json{{"a", 2}}}, ToolCall{"c3", "g", Json::object()}}, StopReason::ToolCalls},
      {"cut by the token limit keeps the text and drops calls",
       {sse(R"({"type":"response.output_text.delta","delta":"part"})"),
        sse(R"({"type":"response.incomplete","response":{"incomplete_details":{"reason":"max_output_tokens"},"output":[{"type":"function_call","call_id":"c","name":"f"}]}})")},
       "part", "", {{K::Text, "part"}}, {}, StopReason::Length},
  };
  for (const Case& c : cases) {
    FakeServer server;
    server.script("/v1/responses", {reply(200, c.chunks)});
    ResponsesClient client(server.base_url() + "/v1//", "m", std::string("key"), false);
    core::CancelToken cancel;
    const std::vector<ChatMessage> conv{UserMessage{"hi", {}}};
    TurnRun run = run_turn(client, conv, cancel);
    ASSERT_TRUE(run.result) << c.name << ": " << run.result.error().display();
    EXPECT_EQ(run.result->text, c.text) << c.name;
    EXPECT_EQ(run.result->reasoning, c.reasoning) << c.name;
    EXPECT_EQ(run.deltas, c.deltas) << c.name;
    EXPECT_EQ(run.result->tool_calls, c.calls) << c.name;
    EXPECT_EQ(run.result->stop, c.stop) << c.name;
    EXPECT_EQ(client.continuation().has_value(), c.stop == StopReason::ToolCalls) << c.name;
    const auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].path, "/v1/responses");
    EXPECT_EQ(reqs[0].header("Accept"), "text/event-stream");
    EXPECT_EQ(reqs[0].header("Content-Type"), "application/json");
    EXPECT_EQ(reqs[0].header("Authorization"), "Bearer key");
  }
}

TEST(ResponsesStream, FailuresEndTheTurnWithTheirTextsAndClearTheContinuation) {
  struct Case {
    std::vector<std::string> chunks;
    std::string message;
  };
  const Case cases[] = {
      {{sse(R"({"type":"response.function_call_arguments.delta","output_index":0,"delta":"{}"})"), kCompletedEmpty},
       "Responses function call is missing call_id"},
      {{sse(R"({"type":"response.completed","response":{"output":[{"type":"function_call","call_id":"","id":"x","name":"f"}]}})")},
       "Responses function call is missing call_id"},
      {{sse(R"({"type":"response.completed","response":{"output":[{"type":"function_call","call_id":"c9","name":""}]}})")},
       "Responses function call c9 is missing a name"},
      {{sse(R"({"type":"response.incomplete","response":{"incomplete_details":{"reason":"content_filter"}}})")},
       "Responses request was incomplete: content_filter"},
      {{sse(R"({"type":"response.incomplete","response":{}})")}, "Responses request was incomplete: unknown"},
      {{sse(R"({"type":"response.incomplete","response":{"incomplete_details":{}}})")},
       "Responses request was incomplete: "},
      {{sse(R"({"type":"response.failed","response":{"error":{"message":""}}})")},
       "Responses request failed: unknown provider error"},
      {{sse(R"({"type":"response.failed","response":{"error":{"message":"quota"}}})")},
       "Responses request failed: quota"},
      {{sse(R"({"type":"error","message":"overloaded"})")}, "Responses stream error: overloaded"},
      {{sse(R"({"type":"response.output_text.delta","delta":"x"})"), "data: [DONE]\n", kCompletedEmpty},
       "Responses stream ended without a terminal event"},
      {{sse(R"({"type":"response.output_text.delta","delta":"x"})")},
       "Responses stream ended without a terminal event"},
      {{"data: {nope\n"}, "bad Responses SSE event: "},
      {{sse(R"({"type":"response.output_text.delta"})")},
       R"(bad Responses SSE event: missing field `delta`: {"type":"response.output_text.delta"})"},
      {{sse(R"({"delta":"x"})")}, R"(bad Responses SSE event: missing field `type`)"},
      {{sse(R"({"type":"response.output_text.delta","delta":"\ud83d"})")},
       "bad Responses SSE event: lone surrogate in hex escape at line 1 column 53: "},
      {{sse(R"({"type":"response.completed","response":{"output":[{"type":"function_call","call_id":"c","name":"f","arguments":"\"\\udfff\""}]}})")},
       "Responses function call 'f' has unparseable arguments: lone surrogate in hex escape at line 1 column 7: "},
  };
  for (const Case& c : cases) {
    FakeServer server;
    // First a turn that leaves a continuation behind, then the failing one.
    server.script("/responses",
                  {reply(200, {sse(R"({"type":"response.completed","response":{"output":[{"type":"function_call","call_id":"k","name":"f"}]}})")}),
                   reply(200, c.chunks)});
    ResponsesClient client(server.base_url(), "m", std::nullopt, true);
    core::CancelToken cancel;
    std::vector<ChatMessage> conv{UserMessage{"hi", {}}};
    ASSERT_TRUE(run_turn(client, conv, cancel).result);
    ASSERT_TRUE(client.continuation().has_value());
    TurnRun run = run_turn(client, conv, cancel);
    ASSERT_FALSE(run.result) << c.message;
    EXPECT_EQ(run.result.error().kind(), ProviderError::Kind::UnexpectedResponse);
    EXPECT_EQ(run.result.error().message().substr(0, c.message.size()), c.message);
    EXPECT_FALSE(client.continuation().has_value()) << c.message;
    EXPECT_FALSE(server.requests().at(0).has_header("Authorization"));
  }
}

TEST(ResponsesStream, ATurnOverItsSizeLimitEndsWithAProviderError) {
  // 22 MiB each of text and reasoning and 21 MiB of arguments: together one MiB over the limit.
  const std::string mib(std::size_t{1} << 20, 'a');
  std::vector<std::string> chunks;
  for (int i = 0; i < 22; ++i) {
    chunks.push_back(sse(R"({"type":"response.output_text.delta","delta":")" + mib + R"("})"));
    chunks.push_back(sse(R"({"type":"response.reasoning_summary_text.delta","delta":")" + mib + R"("})"));
  }
  for (int i = 0; i < 21; ++i) {
    chunks.push_back(sse(R"({"type":"response.function_call_arguments.delta","output_index":1,"delta":")" + mib +
                         R"("})"));
  }
  chunks.push_back(kCompletedEmpty);
  FakeServer server;
  server.script("/responses", {reply(200, chunks)});
  ResponsesClient client(server.base_url(), "m", std::nullopt, true);
  core::CancelToken cancel;
  std::vector<ChatMessage> conv{UserMessage{"hi", {}}};
  TurnRun run = run_turn(client, conv, cancel);
  ASSERT_FALSE(run.result);
  EXPECT_EQ(run.result.error().display(),
            "unexpected response from the AI provider: the streamed turn is larger than 64 MiB (text, reasoning "
            "and tool-call arguments together)");
  EXPECT_EQ(run.deltas.size(), 44u);
}

TEST(ResponsesStream, CancelAfterTheTerminalEventStillCancels) {
  FakeServer server;
  server.script("/responses", {reply(200, {sse(R"({"type":"response.output_text.delta","delta":"x"})"),
                                           kCompletedEmpty})});
  ResponsesClient client(server.base_url(), "m", std::nullopt, false);
  core::CancelToken cancel;
  const std::vector<ChatMessage> conv{UserMessage{"hi", {}}};
  const auto result = client.stream_turn(TurnRequest{conv, {}}, cancel,
                                         [&](const StreamDelta&) { cancel.cancel(); });
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), ProviderError::cancelled());
}

// A turn that answers with calls c1 and c2; its raw items carry an encrypted reasoning item.
const std::string kTwoCalls = sse(
    R"({"type":"response.completed","response":{"output":[{"type":"reasoning","encrypted_content":"zzz","summary":[]},)"
    R"({"type":"function_call","call_id":"c1","name":"f","arguments":"{}"},{"type":"function_call","call_id":"c2","name":"g","arguments":"{}"}]}})");
const std::string kOneCall = sse(
    R"({"type":"response.completed","response":{"output":[{"type":"function_call","call_id":"c3","name":"h","arguments":"{}"}]}})");

TEST(ResponsesContinuation, CarriesRawItemsAndRebuildsAnswersFromTheConversation) {
  FakeServer server;
  server.script("/responses", {reply(200, {kTwoCalls}), reply(200, {kOneCall}), reply(200, {kCompletedEmpty})});
  ResponsesClient client(server.base_url(), "m", std::nullopt, false);
  core::CancelToken cancel;
  std::vector<ChatMessage> conv{SystemMessage{"s"}, UserMessage{"hi", {}}};
  auto t1 = run_turn(client, conv, cancel);
  ASSERT_TRUE(t1.result);
  const auto cont = client.continuation();
  ASSERT_TRUE(cont.has_value());
  EXPECT_EQ(cont->plain_prefix, 2u);
  ASSERT_EQ(cont->turns.size(), 1u);
  EXPECT_EQ(cont->turns[0].assistant_index, 2u);
  EXPECT_EQ(cont->turns[0].call_ids, (std::set<std::string>{"c1", "c2"}));

  conv.push_back(AssistantMessage{"", t1.result->tool_calls});
  conv.push_back(ToolMessage{"c2", "two", {}});
  conv.push_back(ToolMessage{"c1", "one", {image("frame", "abc")}});
  auto t2 = run_turn(client, conv, cancel);
  ASSERT_TRUE(t2.result);
  const std::string carried1 =
      R"({"encrypted_content":"zzz","summary":[],"type":"reasoning"},)"
      R"({"arguments":"{}","call_id":"c1","name":"f","type":"function_call"},)"
      R"({"arguments":"{}","call_id":"c2","name":"g","type":"function_call"},)";
  const std::string plain = R"({"content":[{"text":"hi","type":"input_text"}],"role":"user"},)";
  EXPECT_EQ(server.requests().at(1).body,
            R"({"include":["reasoning.encrypted_content"],"input":[)" + plain + carried1 +
                R"({"call_id":"c2","output":"two","type":"function_call_output"},)"
                R"({"call_id":"c1","output":[{"text":"one\n[attachments: frame]","type":"input_text"},)"
                R"({"detail":"auto","image_url":"data:image/png;base64,YWJj","type":"input_image"}],"type":"function_call_output"}],)"
                R"("instructions":"s","model":"m","store":false,"stream":true})");

  // The loop's budget drops the image of c1 before the next turn: it must not travel again.
  conv.push_back(AssistantMessage{"", t2.result->tool_calls});
  conv.push_back(ToolMessage{"c3", "three", {}});
  auto& c1 = std::get<ToolMessage>(conv[4]);
  c1.images.clear();
  c1.content += "\n[image no longer attached: frame]";
  conv.push_back(UserMessage{"not sent while the continuation applies", {}});
  ASSERT_TRUE(run_turn(client, conv, cancel).result);
  const std::string third = server.requests().at(2).body;
  EXPECT_EQ(third.find("input_image"), std::string::npos);
  EXPECT_EQ(third.find("not sent"), std::string::npos);
  EXPECT_NE(third.find(R"({"call_id":"c1","output":"one\n[image no longer attached: frame]","type":"function_call_output"},)"
                       R"({"arguments":"{}","call_id":"c3","name":"h","type":"function_call"},)"
                       R"({"call_id":"c3","output":"three","type":"function_call_output"}])"),
            std::string::npos)
      << third;
  EXPECT_FALSE(client.continuation().has_value());
}

TEST(ResponsesContinuation, AConversationThatDoesNotFitIsSentPlain) {
  ResponsesContinuation cont;
  cont.plain_prefix = 1;
  cont.turns.push_back(CarriedTurn{{Json{{"type", "x"}}}, 1, {"c1", "c2"}});
  const std::vector<ChatMessage> missing_answer{
      UserMessage{"hi", {}},
      AssistantMessage{"", {ToolCall{"c1", "f", Json::object()}, ToolCall{"c2", "g", Json::object()}}},
      ToolMessage{"c1", "one", {}}};
  EXPECT_FALSE(responses_continuation_applies(cont, missing_answer));
  EXPECT_EQ(body_of(missing_answer, {}, false), body_of(missing_answer, {}, false, cont));
  const std::vector<ChatMessage> other_calls{
      UserMessage{"hi", {}}, AssistantMessage{"", {ToolCall{"c1", "f", Json::object()}}},
      ToolMessage{"c1", "one", {}}, ToolMessage{"c2", "two", {}}};
  EXPECT_FALSE(responses_continuation_applies(cont, other_calls));
  const std::vector<ChatMessage> fits{
      UserMessage{"hi", {}},
      AssistantMessage{"", {ToolCall{"c1", "f", Json::object()}, ToolCall{"c2", "g", Json::object()}}},
      ToolMessage{"c2", "two", {}}, ToolMessage{"c1", "one", {}}};
  EXPECT_TRUE(responses_continuation_applies(cont, fits));
}

TEST(ResponsesRetry, StatusesAreRetriedAndCancelClearsTheContinuation) {
  FakeServer server;
  server.script("/responses", {reply(200, {kTwoCalls}), reply(429, {"slow down"}, "text/plain")});
  std::vector<long> slices;
  ProviderOptions options;
  options.sleep = [&](std::chrono::milliseconds ms) { slices.push_back(static_cast<long>(ms.count())); };
  ResponsesClient client(server.base_url(), "m", std::nullopt, false, options);
  core::CancelToken cancel;
  const std::vector<ChatMessage> conv{UserMessage{"hi", {}}};
  ASSERT_TRUE(run_turn(client, conv, cancel).result);
  TurnRun run = run_turn(client, conv, cancel);
  ASSERT_FALSE(run.result);
  EXPECT_EQ(run.result.error(), ProviderError::http(429, "slow down"));
  long total = 0;
  for (long s : slices) total += s;
  EXPECT_EQ(total, 1200);
  EXPECT_EQ(server.requests().size(), 4u);
  EXPECT_FALSE(client.continuation().has_value());

  server.script("/responses", {reply(200, {kTwoCalls})});
  ASSERT_TRUE(run_turn(client, conv, cancel).result);
  cancel.cancel();
  EXPECT_EQ(run_turn(client, conv, cancel).result.error(), ProviderError::cancelled());
  EXPECT_FALSE(client.continuation().has_value());
}

TEST(ResponsesConnection, CountsModelsAndCutsErrorBodiesAt200Bytes) {
  struct Case {
    testing::Reply reply;
    std::string shown;
  };
  const std::string twelve = R"({"data":[1,2,3,4,5,6,7,8,9,10,11,12]})";
  const Case cases[] = {
      {reply(200, {twelve}, "application/json"), "Connected · 12 models available."},
      {reply(500, {std::string(201, 'e')}, "text/plain"),
       "the AI provider returned HTTP 500: " + std::string(200, 'e') + "…"},
      {reply(500, {std::string(200, 'e')}, "text/plain"), "the AI provider returned HTTP 500: " + std::string(200, 'e')},
      {reply(500, {std::string(199, 'e') + "€"}, "text/plain"),
       "the AI provider returned HTTP 500: " + std::string(199, 'e') + "…"},
  };
  for (const Case& c : cases) {
    FakeServer server;
    server.script("/models", {c.reply});
    ResponsesClient client(server.base_url() + "//", "m", std::nullopt, true);
    core::CancelToken cancel;
    auto res = client.test_connection(cancel);
    EXPECT_EQ(res ? *res : res.error().display(), c.shown);
    EXPECT_EQ(server.requests().size(), 1u);
  }
}

}  // namespace
}  // namespace velmora::ai
