// A waiting tool approval on real UI globals: its texts arrive cleaned, and the assistant panel
// cannot be hidden until the request is answered.

#include "velmora/assistant_link/approval_panel_guard.hpp"

#include <gtest/gtest.h>

#include "velmora/assistant_link/qt_assistant_view.hpp"

namespace velmora::assistant_link {
namespace {

const QString kFffd = QString(QChar(0xFFFD));
const std::string kRlo = "\xE2\x80\xAE";

TEST(ApprovalPanelGuard, APendingApprovalKeepsThePanelShownUntilAnswered) {
  bridge::UiGlobals g;
  QtAssistantView view{g};
  bridge::AppShellState& shell = g.app_shell_state();

  // Without a request the user hides and shows the panel freely.
  shell.set_assistant_visible(false);
  EXPECT_FALSE(shell.assistant_visible());

  // A request that arrives while the panel is hidden shows it, and hiding it again is undone.
  view.show_approval("Reveal this path?", "{}");
  EXPECT_TRUE(shell.assistant_visible());
  shell.set_assistant_visible(false);
  EXPECT_TRUE(shell.assistant_visible());

  // Answered: the panel may go.
  view.hide_approval();
  shell.set_assistant_visible(false);
  EXPECT_FALSE(shell.assistant_visible());
}

TEST(ApprovalPanelGuard, AGuardMadeWhileARequestWaitsShowsThePanel) {
  bridge::UiGlobals g;
  g.app_shell_state().set_assistant_visible(false);
  g.assistant_state().set_tool_approval_pending(true);
  ApprovalPanelGuard guard(g);
  EXPECT_TRUE(g.app_shell_state().assistant_visible());
}

TEST(ApprovalPanelGuard, TheCardShowsCleanedTexts) {
  bridge::UiGlobals g;
  QtAssistantView view{g};
  view.show_approval("Open " + kRlo + "this?", "{\n  \"url\": \"https://example.org/" + kRlo + "gpj.exe\"\x07\n}");
  const bridge::AssistantState& a = g.assistant_state();
  EXPECT_EQ(a.tool_approval_title(), "Open " + kFffd + "this?");
  EXPECT_EQ(a.tool_approval_detail(), "{\n  \"url\": \"https://example.org/" + kFffd + "gpj.exe\"" + kFffd + "\n}");
}

}  // namespace
}  // namespace velmora::assistant_link
