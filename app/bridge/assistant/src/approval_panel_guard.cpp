#include "velmora/assistant_link/approval_panel_guard.hpp"

#include "velmora/bridge/rules/approval_card.hpp"

namespace velmora::assistant_link {

ApprovalPanelGuard::ApprovalPanelGuard(bridge::UiGlobals& globals) : globals_(globals) {
  connect(&globals.app_shell_state(), &bridge::AppShellState::assistant_visible_changed, this,
          &ApprovalPanelGuard::enforce);
  connect(&globals.assistant_state(), &bridge::AssistantState::tool_approval_pending_changed, this,
          &ApprovalPanelGuard::enforce);
  enforce();
}

void ApprovalPanelGuard::enforce() {
  bridge::AppShellState& shell = globals_.app_shell_state();
  const bool shown =
      bridge::rules::assistant_panel_shown(shell.assistant_visible(), globals_.assistant_state().tool_approval_pending());
  if (shown != shell.assistant_visible()) shell.set_assistant_visible(shown);
}

}  // namespace velmora::assistant_link
