// The assistant's cards end to end on a real X display, with the real agent thread against a fake
// model server and the real preview worker: a system tool call waits on the approval card, where
// Decline sends the refusal back to the model and runs nothing and Run (from the keyboard) runs
// it; a preview-before-applying run leaves a plan on the review card, where Apply lands it as one
// undo step and Discard leaves the project as it was; the project rules editor saves the rules
// into the project and Escape puts the published rules back.

#include <QtQuickTest/quicktest.h>

#include <mutex>

#include "assistant_cards_e2e_rig.hpp"
#include "velmora/wiring/preview_link.hpp"

namespace velmora::ui_testing {
namespace {

// Records what the system tools would have opened instead of opening it.
class RecordingOpener final : public agent::SystemOpener {
 public:
  core::Result<void, std::string> reveal(const fs::path& path) override {
    std::lock_guard lock(mutex_);
    revealed_.push_back(path);
    return {};
  }
  core::Result<void, std::string> open(const cloud::ExternalTarget& target) override {
    std::lock_guard lock(mutex_);
    revealed_.emplace_back(target.text);
    return {};
  }
  std::vector<fs::path> revealed() {
    std::lock_guard lock(mutex_);
    return revealed_;
  }

 private:
  std::mutex mutex_;
  std::vector<fs::path> revealed_;
};

// The card a slot shows, once the panel's column has given it its place.
QQuickItem* card_in_place(Rig& rig, const char* slot) {
  QQuickItem* card = nullptr;
  const bool placed = wait_until([&] {
    QQuickItem* loader = find_item(rig.window->contentItem(), QString::fromUtf8(slot));
    card = loader != nullptr ? loader->property("item").value<QQuickItem*>() : nullptr;
    return card != nullptr && card->implicitHeight() > 0 && loader->height() == card->implicitHeight() &&
           card->height() == card->implicitHeight() && !QQuickTest::qIsPolishScheduled(rig.window.get());
  });
  return placed ? card : nullptr;
}

// The keys go to the panel's window (an earlier test's window may have held them).
void activate(Rig& rig) {
  rig.window->requestActivate();
  ASSERT_TRUE(QTest::qWaitForWindowActive(rig.window.get()));
}

std::string reveal_call(const std::string& id, const fs::path& path) {
  return call(0, id, "system_reveal", {{"path", path.string()}});
}

TEST(AssistantCardsEndToEnd, ApprovalDeclineAndRun) {
  Rig rig;
  auto opener = std::make_shared<RecordingOpener>();
  rig.opener = opener;
  if (!rig.start_preview_worker()) GTEST_SKIP() << "no Vulkan device: the preview worker cannot start";
  const fs::path target = rig.dir.path() / "drafts";
  rig.server.script("/v1/responses", {reply(200, {reveal_call("c1", target), kCompleted}),
                                      reply(200, {text("Left it closed."), kCompleted}),
                                      reply(200, {reveal_call("c2", target), kCompleted}),
                                      reply(200, {text("Revealed."), kCompleted})});
  rig.start_agent();
  rig.show_panel();
  activate(rig);
  bridge::AssistantState& a = rig.g.assistant_state();
  a.set_preview_before_applying(false);

  // The request shows the card, with the call's arguments.
  rig.type_prompt(QStringLiteral("Show me the drafts folder"));
  QQuickItem* card = card_in_place(rig, "tool_approval_slot");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(a.tool_approval_title(), "Reveal this path?");
  EXPECT_TRUE(a.tool_approval_detail().contains(QString::fromStdString(target.string()))) << a.tool_approval_detail().toStdString();

  // A screen reader finds both answers as buttons.
  const auto nodes = accessibility_walk(*rig.window);
  EXPECT_EQ(find_nodes(nodes, QAccessible::Button, QStringLiteral("Run")).size(), 1u);
  EXPECT_EQ(find_nodes(nodes, QAccessible::Button, QStringLiteral("Decline")).size(), 1u);

  // Hiding the panel while the request waits does not hide it.
  rig.g.app_shell_state().set_assistant_visible(false);
  EXPECT_TRUE(rig.g.app_shell_state().assistant_visible());

  // Decline: the model hears the refusal and nothing was opened.
  rig.click(find_item(card, QStringLiteral("decline_button")));
  ASSERT_TRUE(wait_until([&] { return rig.has_row("assistant", "Left it closed.") && !rig.busy(); }));
  EXPECT_FALSE(a.tool_approval_pending());
  EXPECT_TRUE(opener->revealed().empty());
  ASSERT_GE(rig.server.requests().size(), 2u);
  EXPECT_NE(rig.server.requests()[1].body.find("the user declined system tool 'system_reveal'; the tool was not run"),
            std::string::npos);
  rig.g.app_shell_state().set_assistant_visible(false);  // answered: the panel may go
  EXPECT_FALSE(rig.g.app_shell_state().assistant_visible());
  rig.g.app_shell_state().set_assistant_visible(true);

  // Run, from the keyboard: the folder is revealed.
  rig.type_prompt(QStringLiteral("Show it after all"));
  card = card_in_place(rig, "tool_approval_slot");
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->hasActiveFocus());  // the card takes the keys: Tab to Run, Return
  QTest::keyClick(rig.window.get(), Qt::Key_Tab);
  ASSERT_TRUE(find_item(card, QStringLiteral("run_button"))->hasActiveFocus());
  QTest::keyClick(rig.window.get(), Qt::Key_Return);
  ASSERT_TRUE(wait_until([&] { return rig.has_row("assistant", "Revealed.") && !rig.busy(); }));
  EXPECT_EQ(opener->revealed(), std::vector<fs::path>{target});
  EXPECT_EQ(rig.loaded(QStringLiteral("tool_approval_slot")), nullptr);
}

std::string plan_reply_calls() {
  return call(0, "p1", "add_track", {{"kind", "video"}, {"name", "B-roll"}}) +
         call(1, "p2", "add_track", {{"kind", "video"}, {"name", "Titles"}}) +
         call(2, "p3", "commit_progress", core::Json::object());
}

TEST(AssistantCardsEndToEnd, PlanReviewAppliesAsOneUndoStepOrDiscards) {
  Rig rig;
  if (!rig.start_preview_worker()) GTEST_SKIP() << "no Vulkan device: the preview worker cannot start";
  rig.server.script("/v1/responses", {reply(200, {plan_reply_calls(), kCompleted}),
                                      reply(200, {text("Two tracks planned."), kCompleted}),
                                      reply(200, {plan_reply_calls(), kCompleted}),
                                      reply(200, {text("Planned again."), kCompleted})});
  rig.start_agent();
  rig.show_panel();
  activate(rig);
  bridge::AssistantState& a = rig.g.assistant_state();
  ASSERT_TRUE(a.preview_before_applying());
  const std::size_t tracks = track_count(rig.project_now());

  // The run ends with the plan on the card; the project is untouched so far.
  rig.type_prompt(QStringLiteral("Add two tracks"));
  ASSERT_TRUE(wait_until([&] { return a.plan_pending() && !rig.busy(); }));
  QQuickItem* card = card_in_place(rig, "plan_review_slot");
  ASSERT_NE(card, nullptr);
  const int planned = static_cast<int>(a.planned_edit_rows().size());
  ASSERT_GE(planned, 2);
  EXPECT_EQ(find_item(card, QStringLiteral("plan_header"))->property("text").toString(),
            QStringLiteral("%1 planned edits").arg(planned));
  EXPECT_EQ(track_count(rig.project_now()), tracks);

  // Apply: both tracks land, and one undo takes them back.
  rig.click(find_item(card, QStringLiteral("apply_button")));
  ASSERT_TRUE(wait_until([&] { return track_count(rig.project_now()) == tracks + 2; }));
  ASSERT_TRUE(wait_until([&] { return rig.loaded(QStringLiteral("plan_review_slot")) == nullptr; }));
  ASSERT_TRUE(rig.preview->sender().send(worker::PreviewCommand{worker::cmd::Undo{}}));
  ASSERT_TRUE(wait_until([&] { return track_count(rig.project_now()) == tracks; }));

  // Discard: nothing reaches the project.
  rig.type_prompt(QStringLiteral("Add them again"));
  ASSERT_TRUE(wait_until([&] { return a.plan_pending() && !rig.busy(); }));
  card = card_in_place(rig, "plan_review_slot");
  ASSERT_NE(card, nullptr);
  const models::Project before = rig.project_now();
  rig.click(find_item(card, QStringLiteral("discard_button")));
  ASSERT_TRUE(wait_until([&] { return !a.plan_pending(); }));
  ASSERT_TRUE(wait_until([&] { return rig.has_row("status", QStringLiteral("Plan discarded \u2014 nothing was applied.")); }));
  EXPECT_EQ(rig.project_now().timeline, before.timeline);
}

TEST(AssistantCardsEndToEnd, RulesSaveIntoTheProjectAndEscapeRestoresThePublishedRules) {
  Rig rig;
  rig.preview_ui = std::make_shared<wiring::QtPreviewUi>(rig.g);
  if (!rig.start_preview_worker()) GTEST_SKIP() << "no Vulkan device: the preview worker cannot start";
  rig.start_agent();
  // As in the program, the panel's save reaches the preview worker.
  rig.routers.push_back(std::make_unique<bridge::CallbackRouter>(rig.g.assistant_state(), *rig.preview_port));
  rig.show_panel();
  activate(rig);
  QObject* panel = rig.window->rootObject();
  QQuickItem* chip = rig.item("options_row")->childItems().value(1);

  rig.click(chip);
  QQuickItem* dialog = card_in_place(rig, "rules_dialog_slot");
  ASSERT_NE(dialog, nullptr);
  QQuickItem* input = find_item(dialog, QStringLiteral("rules_input"));
  rig.click(find_item(dialog, QStringLiteral("rules_editor_frame")));
  ASSERT_TRUE(input->hasActiveFocus()) << (rig.window->activeFocusItem() ? rig.window->activeFocusItem()->metaObject()->className() : "none");
  for (const char c : std::string("Keep cuts short")) QTest::keyClick(rig.window.get(), c);
  ASSERT_EQ(panel->property("rules_edit_text").toString(), "Keep cuts short");
  rig.click(find_item(dialog, QStringLiteral("save_button")));
  EXPECT_EQ(rig.loaded(QStringLiteral("rules_dialog_slot")), nullptr);
  ASSERT_TRUE(wait_until([&] { return rig.project_now().metadata.agent_rules == "Keep cuts short"; }));
  ASSERT_TRUE(wait_until([&] { return rig.g.project_state().project_rules() == "Keep cuts short"; }));
  EXPECT_EQ(rig.loaded(QStringLiteral("rules_dialog_slot")), nullptr);

  // Reopened: the saved rules; an edit thrown away with Escape.
  rig.click(chip);
  dialog = card_in_place(rig, "rules_dialog_slot");
  ASSERT_NE(dialog, nullptr);
  input = find_item(dialog, QStringLiteral("rules_input"));
  EXPECT_EQ(input->property("text").toString(), "Keep cuts short");
  rig.click(find_item(dialog, QStringLiteral("rules_editor_frame")));
  ASSERT_TRUE(input->hasActiveFocus()) << (rig.window->activeFocusItem() ? rig.window->activeFocusItem()->metaObject()->className() : "none");
  QTest::keyClick(rig.window.get(), Qt::Key_End, Qt::ControlModifier);
  for (const char c : std::string(" always")) QTest::keyClick(rig.window.get(), c);
  EXPECT_EQ(panel->property("rules_edit_text").toString(), "Keep cuts short always");
  QTest::keyClick(rig.window.get(), Qt::Key_Escape);
  ASSERT_TRUE(wait_until([&] { return rig.loaded(QStringLiteral("rules_dialog_slot")) == nullptr; }));
  EXPECT_EQ(panel->property("rules_edit_text").toString(), "Keep cuts short");
  EXPECT_EQ(rig.project_now().metadata.agent_rules, "Keep cuts short");
}

}  // namespace
}  // namespace velmora::ui_testing
