// Whole prompts against the fake model server, over both protocols: the model adds a track and
// a clip, commits the phase and answers; the sandbox changes and the outcome lists the edits.

#include <gtest/gtest.h>

#include "agent/fakes.hpp"
#include "providers/fake_server.hpp"
#include "velmora/ai/agent/turn_loop.hpp"
#include "velmora/ai/providers/provider_client.hpp"

namespace velmora::ai {
namespace {

using testing::FakeServer;
using testing::reply;
using testing::sse;

std::string chat_call(int index, const std::string& id, const std::string& name, const std::string& args_json) {
  core::Json chunk{{"choices",
                    core::Json::array({core::Json{{"delta",
                                                   {{"tool_calls",
                                                     core::Json::array({core::Json{{"index", index},
                                                                                   {"id", id},
                                                                                   {"function", {{"name", name}, {"arguments", args_json}}}}})}}}}})}};
  return sse(core::json_write_compact(chunk));
}

struct Sandbox {
  testing::FakeProjectHost host;
  testing::FakeToolHost tools;
  testing::EventLog log;
  core::CancelToken cancel;

  AgentRunOutcome run(Provider& provider) {
    host.project.name = "Sandbox";
    host.project.frame_rate_fps = 30.0;
    return agent_run_prompt(provider, host, tools, EditorContext{}, AgentInstructions{}, {},
                            "Put clip 4 on a new video track", AgentLimits{}, cancel, log.sink());
  }
};

void expect_edited(const Sandbox& s, const AgentRunOutcome& out) {
  ASSERT_EQ(out.status.kind, RunStatus::Kind::Completed) << out.status.reason;
  EXPECT_EQ(out.final_text, "Done: one track, one clip.");
  ASSERT_EQ(out.edits.size(), 2u);
  EXPECT_EQ(out.edits[0].summary, "added video track 'main' (track 1)");
  EXPECT_EQ(out.edits[1].summary, "placed media 4 (0.00s–2.00s of source) at 0.00s on track 1 (new clip 2)");
  EXPECT_EQ(out.phase_ends, std::vector<std::uint64_t>{2});
  ASSERT_EQ(s.host.project.tracks.size(), 1u);
  EXPECT_EQ(s.host.project.tracks[0].clips.size(), 1u);
  EXPECT_EQ(s.host.calls.back(), "commit_phase");
  const auto answers = testing::tool_answers(out.history);
  EXPECT_EQ(answers, (std::vector<std::string>{"ok: added video track 'main' (track 1)",
                                               "ok: placed media 4 (0.00s–2.00s of source) at 0.00s on track 1 (new clip 2)",
                                               "ok: committed phase 1 (2 edits)"}));
  std::string text;
  for (const auto& d : s.log.of<agent_event::TextDelta>()) text += d.text;
  EXPECT_EQ(text, "Done: one track, one clip.");
}

TEST(WholePrompt, ChatCompletions) {
  FakeServer server;
  const std::string add_clip_args = R"({"track":1,"media":4,"source_start":0,"source_duration":2,"start":0})";
  server.script("/v1/chat/completions",
                {reply(200, {chat_call(0, "call_a", "add_track", R"({"kind":)"),
                             chat_call(0, "", "", R"("video","name":"Main"})"),
                             sse(R"({"choices":[{"finish_reason":"tool_calls","delta":{}}]})"), "data: [DONE]\n"}),
                 reply(200, {chat_call(0, "call_b", "add_clip", add_clip_args),
                             chat_call(1, "call_c", "commit_progress", ""), "data: [DONE]\n"}),
                 reply(200, {sse(R"({"choices":[{"delta":{"content":"Done: one track, "}}]})"),
                             sse(R"({"choices":[{"delta":{"content":"one clip."},"finish_reason":"stop"}]})")})});
  ProviderClient provider = provider_client_from_settings(server.base_url() + "/v1/", "model-x",
                                                          std::string("sk-test"), false, false);
  Sandbox s;
  const AgentRunOutcome out = s.run(provider);
  expect_edited(s, out);

  const auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 3u);
  for (const auto& r : reqs) EXPECT_EQ(r.header("Authorization"), "Bearer sk-test");
  const std::string& last = reqs[2].body;
  EXPECT_NE(last.find(R"({"content":"","role":"assistant","tool_calls":[{"function":{"arguments":"{\"kind\":\"video\",\"name\":\"Main\"}","name":"add_track"},"id":"call_a","type":"function"}]},)"
                      R"j({"content":"ok: added video track 'main' (track 1)","role":"tool","tool_call_id":"call_a"})j"),
            std::string::npos)
      << last;
  EXPECT_NE(last.find(R"("model":"model-x","stream":true,"tools":[{"function":{"description":)"), std::string::npos);
}

TEST(WholePrompt, Responses) {
  FakeServer server;
  const std::string done = R"({"type":"response.completed","response":{"output":[)";
  server.script("/responses",
                {reply(200, {sse(R"({"type":"response.output_item.added","output_index":0,"item":{"type":"reasoning","encrypted_content":"e1","summary":[]}})"),
                             sse(R"({"type":"response.output_item.added","output_index":1,"item":{"type":"function_call","call_id":"fc_a","name":"add_track"}})"),
                             sse(R"({"type":"response.function_call_arguments.delta","output_index":1,"delta":"{\"kind\":\"video\","})"),
                             sse(R"({"type":"response.function_call_arguments.delta","output_index":1,"delta":"\"name\":\"Main\"}"})"),
                             sse(R"({"type":"response.completed","response":{}})")}),
                 reply(200, {sse(done + R"({"type":"function_call","call_id":"fc_b","name":"add_clip","arguments":"{\"track\":1,\"media\":4,\"source_start\":0,\"source_duration\":2,\"start\":0}"},)"
                                        R"({"type":"function_call","call_id":"fc_c","name":"commit_progress","arguments":""}]}})")}),
                 reply(200, {sse(R"({"type":"response.output_text.delta","delta":"Done: one track, "})"),
                             sse(R"({"type":"response.output_text.delta","delta":"one clip."})"),
                             sse(R"({"type":"response.completed","response":{}})")})});
  ProviderClient provider = provider_client_from_settings(server.base_url(), "model-r", std::nullopt, true, true);
  Sandbox s;
  const AgentRunOutcome out = s.run(provider);
  expect_edited(s, out);

  const auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 3u);
  EXPECT_FALSE(reqs[0].has_header("Authorization"));
  // The raw items of both tool-calling turns travel in place of their plain form.
  const std::string& last = reqs[2].body;
  EXPECT_NE(last.find(R"({"encrypted_content":"e1","summary":[],"type":"reasoning"},)"
                      R"({"arguments":"{\"kind\":\"video\",\"name\":\"Main\"}","call_id":"fc_a","name":"add_track","type":"function_call"},)"
                      R"j({"call_id":"fc_a","output":"ok: added video track 'main' (track 1)","type":"function_call_output"},)j"
                      R"({"arguments":"{\"track\":1,\"media\":4,\"source_start\":0,\"source_duration\":2,\"start\":0}","call_id":"fc_b","name":"add_clip","type":"function_call"},)"),
            std::string::npos)
      << last;
  EXPECT_EQ(last.find(R"("role":"assistant")"), std::string::npos);
  EXPECT_FALSE(provider.responses()->continuation().has_value());
}

TEST(WholePrompt, ProviderFailuresAbortWithTheirTexts) {
  FakeServer server;
  server.script("/chat/completions", {reply(401, {"invalid api key"}, "text/plain")});
  ProviderClient provider = provider_client_from_settings(server.base_url(), "m", std::string("bad"), false, false);
  Sandbox s;
  const AgentRunOutcome out = s.run(provider);
  EXPECT_EQ(out.status, (RunStatus{RunStatus::Kind::Aborted, "the AI provider returned HTTP 401: invalid api key"}));
  EXPECT_EQ(s.host.calls.back(), "rollback_phase");
  EXPECT_EQ(server.requests().size(), 1u);
}

}  // namespace
}  // namespace velmora::ai
