#pragma once
// The agent loop's view of the project: the agent thread's private sandbox engine, holding a
// copy of the open project. Every edit is validated and applied to the sandbox and, when it
// succeeds, recorded in the plan; the loop's phases are history groups of the sandbox. Project
// tools that change the open project are refused while edits are staged, and reload the sandbox
// from the editor after they ran.

#include <string>
#include <vector>

#include "velmora/agent/editor_link.hpp"
#include "velmora/agent/vision.hpp"
#include "velmora/ai/agent/host.hpp"
#include "velmora/engine/engine.hpp"

namespace velmora::agent {

class SandboxProjectHost final : public ai::ProjectHost {
 public:
  SandboxProjectHost(EditorLink* editor, engine::Engine& engine, std::vector<PlanEntry>& plan, VisionState& vision,
                     double playhead_seconds);

  ai::ProjectContext state() override;
  std::vector<ai::HostToolSpec> sense_specs() override;
  core::Result<ai::ToolOutput, std::string> run_sense(const std::string& name, const core::Json& arguments,
                                                      const core::CancelToken& cancel) override;
  std::optional<std::string> needs_reconcile(const std::string& name, const core::Json& arguments) override;
  std::optional<std::string> reconcile(const std::string& name, const core::Json& arguments,
                                       const core::Result<ai::ToolOutput, std::string>& result) override;
  core::Result<ai::ActionOutcome, std::string> apply(const ai::WireCommand& command) override;
  std::optional<std::string> validate(const ai::WireCommand& command) override;
  void begin_phase() override;
  void commit_phase() override;
  void rollback_phase() override;

 private:
  EditorLink* editor_;
  engine::Engine& engine_;
  std::vector<PlanEntry>& plan_;
  VisionState& vision_;
  double playhead_seconds_;
};

// Whether a tool changes the open project (the "project" namespace but project_list_drafts).
bool is_project_tool(std::string_view name);

}  // namespace velmora::agent
