#include "velmora/ai/agent/turn_loop.hpp"

#include <gtest/gtest.h>

#include "agent/fakes.hpp"

namespace velmora::ai {
namespace {

using core::Json;
using namespace testing;

const Json kAddTrack{{"kind", "video"}, {"name", "Main"}};

struct Fixture {
  ScriptedProvider provider;
  FakeProjectHost host;
  FakeToolHost tools;
  EventLog log;
  AgentLimits limits;
  AgentInstructions instructions;
  EditorContext editor;
  std::vector<ChatMessage> history;
  core::CancelToken cancel;

  AgentRunOutcome run(const std::string& prompt = "do it") {
    return agent_run_prompt(provider, host, tools, editor, instructions, history, prompt, limits,
                            cancel, log.sink());
  }
  // The Tool answers the model saw before its last turn.
  std::vector<std::string> answers() const { return tool_answers(provider.seen.back()); }
};

TEST(TurnLoop, ZeroTurnsCompletesWithoutAskingTheModel) {
  Fixture f;
  f.limits.max_turns = 0;
  const AgentRunOutcome out = f.run("hello");
  EXPECT_TRUE(f.provider.seen.empty());
  EXPECT_EQ(out.status.kind, RunStatus::Kind::Completed);
  EXPECT_EQ(out.final_text, "");
  ASSERT_EQ(out.history.size(), 1u);
  EXPECT_EQ(std::get<UserMessage>(out.history[0]).text, "hello");
  EXPECT_EQ(f.host.calls, (std::vector<std::string>{"state", "sense_specs", "begin_phase", "commit_phase"}));
}

TEST(TurnLoop, OffersToolsInOrderAndDropsBadOrDuplicateHostTools) {
  Fixture f;
  f.instructions.skills = {Skill{"s", "S", "d", "b"}};
  f.host.senses = {host_tool("media_pool_sheet"), host_tool("media_write", ToolAccess::Workspace),
                   host_tool("add_track"), host_tool("media"), host_tool("Media_x"),
                   host_tool("media_a-b"), host_tool("video_x"), host_tool("media_"),
                   host_tool("media_pool_sheet")};
  f.tools.tools = {host_tool("media_pool_sheet", ToolAccess::System), host_tool("app_open", ToolAccess::System),
                   host_tool("describe_project"), host_tool("app_open")};
  f.provider.script = {text_turn("done")};
  const AgentRunOutcome out = f.run();
  EXPECT_EQ(out.status.kind, RunStatus::Kind::Completed);
  const auto& names = f.provider.tool_names.at(0);
  ASSERT_EQ(names.size(), 47u + 3u + 3u);
  EXPECT_EQ(names[0], "add_track");
  EXPECT_EQ(names[46], "set_canvas");
  EXPECT_EQ(std::vector<std::string>(names.begin() + 47, names.end()),
            (std::vector<std::string>{"describe_project", "read_skill", "commit_progress",
                                      "media_pool_sheet", "media_", "app_open"}));
  const std::string& system = std::get<SystemMessage>(f.provider.seen[0][0]).text;
  EXPECT_NE(system.find("\n\nHost tools: tools named {namespace}_{tool} (app_…, media_…, python_…) reach"), std::string::npos);
  EXPECT_NE(system.find("\n\nRehearsal senses (media_pool_sheet, media_) inspect the complete"), std::string::npos);
  EXPECT_NE(system.find(R"(or "make something interesting" are fully actionable.)"), std::string::npos);
  const std::string tail = "Never claim a check succeeded if a sense failed.";
  EXPECT_EQ(system.substr(system.size() - tail.size()), tail);
}

TEST(TurnLoop, EditsAreAppliedSummarisedReportedAndCommittedInPhases) {
  Fixture f;
  f.provider.script = {
      calls_turn({call("c0", "commit_progress"), call("c1", "add_track", kAddTrack),
                  call("c2", "add_clip", Json{{"track", 1u}, {"media", 4u}, {"source_start", 0}, {"source_duration", 5}, {"start", 10}}),
                  call("c3", "remove_clip", Json{{"clip", 9u}})}),
      calls_turn({call("c4", "commit_progress"), call("c5", "commit_progress"),
                  call("c6", "add_clip", Json{{"track", 77u}, {"media", 4u}, {"source_start", 0}, {"source_duration", 5}, {"start", 0}}),
                  call("c7", "no_such_tool"), call("c8", "split_clip", Json{{"clip", "x"}}),
                  call("c9", "remove_track", Json{{"track", 1u}}), call("c10", "commit_progress")}),
      text_turn("All done."),
  };
  const AgentRunOutcome out = f.run();
  ASSERT_EQ(out.status.kind, RunStatus::Kind::Completed) << out.status.reason;
  EXPECT_EQ(out.final_text, "All done.");
  ASSERT_EQ(out.edits.size(), 4u) << ::testing::PrintToString(tool_answers(out.history));
  EXPECT_EQ(out.edits[0].summary, "added video track 'main' (track 1)");
  EXPECT_EQ(out.edits[1].summary, "placed media 4 (0.00s\xE2\x80\x93" "5.00s of source) at 10.00s on track 1 (new clip 2)");
  EXPECT_EQ(out.phase_ends, (std::vector<std::uint64_t>{3, 4}));
  const auto answers = tool_answers(f.provider.seen.at(1));
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_EQ(answers[0], "nothing new to commit \xE2\x80\x94 make edits first");
  EXPECT_EQ(answers[1], "ok: added video track 'main' (track 1)");
  EXPECT_EQ(answers[3], "ok: removed clip 9");
  const auto history_answers = tool_answers(out.history);
  ASSERT_EQ(history_answers.size(), 11u);
  EXPECT_EQ(history_answers[4], "ok: committed phase 1 (3 edits)");
  EXPECT_EQ(history_answers[5], "nothing new to commit \xE2\x80\x94 make edits first");
  EXPECT_EQ(history_answers[6], "rejected: track 77 does not exist");
  EXPECT_EQ(history_answers[7].substr(0, 50), "rejected: unknown tool 'no_such_tool'; available t");
  EXPECT_EQ(history_answers[8].substr(0, 41), "rejected: invalid arguments for split_cli");
  EXPECT_EQ(history_answers[10], "ok: committed phase 2 (1 edits)");
  EXPECT_EQ(f.log.of<agent_event::EditApplied>().size(), 4u);
  EXPECT_EQ(f.host.calls.front(), "state");
  EXPECT_EQ(f.host.calls.back(), "commit_phase");
  // The history keeps the prompt, both model turns with their answers and the final answer.
  ASSERT_EQ(out.history.size(), 1u + 1u + 4u + 1u + 7u + 1u);
  EXPECT_EQ(std::get<AssistantMessage>(out.history.back()).text, "All done.");
}

TEST(TurnLoop, EditCapRejectsTheRestOfTheTurnThenCompletes) {
  struct Case {
    std::uint64_t max_edits;
    const char* final_text;
  };
  const Case cases[] = {
      {2, "Reached the 2-edit cap for one prompt; kept the 1 edit already applied."},
      {3, "Reached the 3-edit cap for one prompt; kept the 2 edits already applied."},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.limits.max_edits = c.max_edits;
    // A malformed call counts toward the cap like any other edit call.
    f.provider.script = {calls_turn({call("a", "add_track", kAddTrack), call("b", "bogus"),
                                     call("c", "add_track", kAddTrack), call("d", "describe_project"),
                                     call("e", "add_track", kAddTrack)})};
    const AgentRunOutcome out = f.run();
    EXPECT_EQ(out.status.kind, RunStatus::Kind::Completed);
    EXPECT_EQ(out.final_text, c.final_text);
    EXPECT_EQ(f.provider.seen.size(), 1u);
    const auto answers = tool_answers(out.history);
    ASSERT_EQ(answers.size(), 5u);
    const std::string capped = "rejected: reached the " + std::to_string(c.max_edits) +
                               "-edit cap for one prompt; the edits already applied are kept";
    EXPECT_EQ(answers[4], capped);
    EXPECT_EQ(answers[3], "(project state omitted \xE2\x80\x94 see the current state in the system message)");
  }
}

TEST(TurnLoop, AbortReasonsRollBackThePhase) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> setup;
    std::string reason;
  };
  const Case cases[] = {
      {"turn cap",
       [](Fixture& f) {
         f.limits.max_turns = 3;
         f.provider.script = {calls_turn({call("a", "describe_project")}, StopReason::Length)};
       },
       "exceeded the 3-turn cap for one prompt"},
      {"out of tokens", [](Fixture& f) { f.provider.script = {text_turn("half", StopReason::Length)}; },
       "the model ran out of tokens mid-answer"},
      {"provider error",
       [](Fixture& f) { f.provider.script = {core::err(ProviderError::http(500, "boom"))}; },
       "the AI provider returned HTTP 500: boom"},
      {"cancelled",
       [](Fixture& f) {
         f.cancel.cancel();
         f.provider.script = {text_turn("x")};
       },
       "cancelled"},
      {"host call cap",
       [](Fixture& f) {
         f.limits.max_host_calls = 2;
         f.host.senses = {host_tool("media_look")};
         f.provider.script = {calls_turn({call("a", "media_look"), call("b", "media_look"), call("c", "media_look")})};
       },
       "exceeded the 2-host-call cap for one prompt"},
      {"reconcile failure",
       [](Fixture& f) {
         f.tools.tools = {host_tool("project_open", ToolAccess::System)};
         f.tools.result = core::err(std::string("failed too"));
         f.host.reconcile_failure = "out of sync";
         f.provider.script = {calls_turn({call("a", "project_open")})};
       },
       "host tool 'project_open' was dispatched, but reconciliation failed: out of sync; host effects may already have occurred"},
  };
  for (const Case& c : cases) {
    Fixture f;
    c.setup(f);
    const AgentRunOutcome out = f.run();
    EXPECT_EQ(out.status, (RunStatus{RunStatus::Kind::Aborted, c.reason})) << c.name;
    EXPECT_TRUE(out.final_text.empty());
    EXPECT_TRUE(out.history.empty());
    EXPECT_TRUE(out.phase_ends.empty());
    EXPECT_EQ(f.host.calls.back(), "rollback_phase") << c.name;
  }
  // The third sense call aborts before the sense is asked anything.
  Fixture f;
  cases[4].setup(f);
  f.run();
  EXPECT_EQ(std::count(f.host.calls.begin(), f.host.calls.end(), "run_sense media_look"), 2);
}

TEST(TurnLoop, HostToolsAskReconcileAndApprovalAndAnswerTheirOutput) {
  Fixture f;
  f.tools.tools = {host_tool("app_save", ToolAccess::Workspace), host_tool("project_open", ToolAccess::System)};
  f.host.senses = {host_tool("media_look")};
  int sense_calls = 0;
  f.host.sense_result = [&](const std::string&) -> core::Result<ToolOutput, std::string> {
    ++sense_calls;
    if (sense_calls == 1) return ToolOutput{"", {}};
    if (sense_calls == 2) return ToolOutput{"\nsecond line", {}};
    if (sense_calls == 3) return ToolOutput{std::string(130, 'x') + "\nmore", {}};
    return core::err(std::string("no media"));
  };
  f.provider.script = {
      calls_turn({call("1", "media_look"), call("2", "media_look"), call("3", "media_look"), call("4", "media_look"),
                  call("5", "app_save"), call("6", "project_open")}),
      text_turn("ok")};
  f.tools.refusal = std::nullopt;
  const AgentRunOutcome out = f.run();
  ASSERT_EQ(out.status.kind, RunStatus::Kind::Completed);
  const auto answers = tool_answers(out.history);
  EXPECT_EQ(answers, (std::vector<std::string>{"ok", "\nsecond line", std::string(130, 'x') + "\nmore",
                                               "rejected: no media", "done", "done"}));
  const auto finished = f.log.of<agent_event::ToolFinished>();
  ASSERT_EQ(finished.size(), 5u);
  EXPECT_EQ(finished[0].summary, "ok");
  EXPECT_EQ(finished[1].summary, "");
  EXPECT_EQ(finished[2].summary, std::string(120, 'x') + "\xE2\x80\xA6");
  EXPECT_EQ(finished[3].tool, "app_save");
  EXPECT_EQ(f.tools.calls, (std::vector<std::string>{"specs", "approve app_save 1", "execute app_save",
                                                     "approve project_open 2", "execute project_open"}));

  Fixture g;
  g.tools.tools = {host_tool("project_open", ToolAccess::System)};
  g.host.reconcile_refusal = "edits are staged";
  g.provider.script = {calls_turn({call("1", "project_open")}), text_turn("ok")};
  g.run();
  EXPECT_EQ(g.answers(), std::vector<std::string>{"rejected: edits are staged"});
  EXPECT_EQ(g.tools.calls, std::vector<std::string>{"specs"});
  g.host.reconcile_refusal.reset();
  g.tools.refusal = "the user declined";
  g.provider.script = {calls_turn({call("1", "project_open")}), text_turn("ok")};
  g.provider.seen.clear();
  g.run();
  EXPECT_EQ(g.answers(), std::vector<std::string>{"rejected: the user declined"});
}

TEST(TurnLoop, ReadSkillAnswersOnlyWhenSkillsAreLoaded) {
  Fixture f;
  f.instructions.skills = {Skill{"a", "Alpha", "d", "do A"}};
  f.provider.script = {calls_turn({call("1", "read_skill", Json{{"id", "a"}}), call("2", "read_skill")}),
                       text_turn("ok")};
  f.run();
  EXPECT_EQ(f.answers(), (std::vector<std::string>{"# Alpha (a)\n\ndo A",
                                                   "rejected: unknown skill ''; available skills: a"}));
  Fixture g;
  g.provider.script = {calls_turn({call("1", "read_skill", Json{{"id", "a"}})}), text_turn("ok")};
  g.run();
  EXPECT_EQ(g.answers().at(0).substr(0, 36), "rejected: unknown tool 'read_skill';");
}

TEST(TurnLoop, ImagesAreBudgetedShownOnceAndBecomeNotesInTheHistory) {
  Fixture f;
  f.limits.max_images = 3;
  f.host.senses = {host_tool("media_frames")};
  int n = 0;
  f.host.sense_result = [&](const std::string&) -> core::Result<ToolOutput, std::string> {
    ++n;
    ToolOutput out{"frames " + std::to_string(n), {}};
    for (int i = 0; i < 2; ++i) out.images.push_back(image("f" + std::to_string(n) + std::to_string(i)));
    return out;
  };
  f.history = {UserMessage{"earlier", {}}};
  f.provider.script = {calls_turn({call("1", "media_frames")}), calls_turn({call("2", "media_frames")}),
                       text_turn("seen")};
  const AgentRunOutcome out = f.run();
  ASSERT_EQ(out.status.kind, RunStatus::Kind::Completed);
  // Before the third turn the four images exceed three: the oldest one is dropped first.
  const auto& third = f.provider.seen.at(2);
  const auto& first_answer = std::get<ToolMessage>(third[4]);
  EXPECT_EQ(first_answer.content, "frames 1\n[image no longer attached: f10]");
  EXPECT_EQ(first_answer.images.size(), 1u);
  std::vector<std::string> shown;
  for (const auto& e : f.log.of<agent_event::Image>()) shown.push_back(e.image.label);
  EXPECT_EQ(shown, (std::vector<std::string>{"f10", "f11", "f20", "f21"}));
  const auto answers = tool_answers(out.history);
  EXPECT_EQ(answers, (std::vector<std::string>{"frames 1\n[image no longer attached: f10]\n[image: f11]",
                                               "frames 2\n[image: f20]\n[image: f21]"}));
  for (const ChatMessage& m : out.history) {
    if (const auto* t = std::get_if<ToolMessage>(&m)) {
      EXPECT_TRUE(t->images.empty());
    }
  }
  // The earlier chat is sent again but is not part of the new history.
  EXPECT_EQ(std::get<UserMessage>(third[1]).text, "earlier");
  EXPECT_EQ(std::get<UserMessage>(out.history[0]).text, "do it");
}

TEST(TurnLoop, DryRunValidatesOnlyAndLeavesThePhaseAlone) {
  Fixture f;
  f.limits.dry_run = true;
  f.provider.script = {calls_turn({call("1", "add_track", kAddTrack)}), text_turn("")};
  f.provider.deltas_to_send = {"a", ""};
  const AgentRunOutcome out = f.run();
  EXPECT_EQ(out.status.kind, RunStatus::Kind::Validated);
  EXPECT_EQ(f.answers(), std::vector<std::string>{"validated (dry run, not yet applied): added video track 'main'"});
  EXPECT_EQ(f.log.of<agent_event::EditApplied>().size(), 1u);
  EXPECT_EQ(f.host.calls, (std::vector<std::string>{"state", "sense_specs", "validate add_track"}));
  // An empty final answer adds no Assistant entry to the history.
  EXPECT_FALSE(std::holds_alternative<AssistantMessage>(out.history.back()));
  EXPECT_EQ(f.log.of<agent_event::TextDelta>().size(), 4u);
}

}  // namespace
}  // namespace velmora::ai
