#pragma once
// The system message of a run: the base instructions, the user's rules, the skills list and the
// project state document, built once at the start of the run.

#include <string>

#include "velmora/ai/agent/host.hpp"
#include "velmora/ai/agent/project_context.hpp"

namespace velmora::ai {

std::string agent_system_prompt(const ProjectContext& project, const EditorContext& editor,
                                const AgentInstructions& instructions);

}  // namespace velmora::ai
