#include "velmora/ai/agent/system_prompt.hpp"

#include "agent/prompt_texts.hpp"

namespace velmora::ai {

std::string agent_system_prompt(const ProjectContext& project, const EditorContext& editor,
                                const AgentInstructions& instructions) {
  std::string out;
  for (const std::string_view line : texts::kBaseInstructionLines) out.append(line).append("\n");
  out.append("\n");
  if (!instructions.rules.empty()) {
    out.append(texts::kUserRulesHeading).append("\n").append(instructions.rules).append("\n\n");
  }
  if (!instructions.skills.empty()) {
    out.append(texts::kSkillsHeading).append("\n");
    for (const Skill& s : instructions.skills) {
      out.append("- ").append(s.id).append(" (").append(s.name).append("): ");
      out.append(s.description).append("\n");
    }
    out.append("\n");
  }
  out.append(texts::kCurrentStateLine).append("\n");
  out.append(core::json_write_compact(project_state_document(project, editor)));
  return out;
}

}  // namespace velmora::ai
