#pragma once
// One user prompt, from start to end: offers the model the tools, sends the conversation turn
// by turn through the provider, carries out every tool call (edit commands on the sandbox,
// describe_project, read_skill and commit_progress by the loop itself, senses on the project
// host, host tools on the tool host), enforces the limits and reports events as it goes.
//
// Never fails otherwise: every failure ends the run Aborted with a reason ("cancelled" when the
// user stopped it). Runs entirely on the calling thread.

#include <span>
#include <string>

#include "velmora/ai/agent/host.hpp"
#include "velmora/core/cancel.hpp"

namespace velmora::ai {

AgentRunOutcome agent_run_prompt(Provider& provider, ProjectHost& host, ToolHost& tools,
                                 const EditorContext& editor,
                                 const AgentInstructions& instructions,
                                 std::span<const ChatMessage> history, const std::string& prompt,
                                 const AgentLimits& limits, const core::CancelToken& cancel,
                                 const AgentEventSink& events);

// The first line of a tool's answer, trimmed, cut to 120 characters with "…" when longer.
std::string tool_result_summary(const std::string& text);

}  // namespace velmora::ai
