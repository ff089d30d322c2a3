// The assistant panel end to end on a real X display: a prompt typed into the panel goes through
// the real agent thread to a fake OpenAI-compatible server over HTTP (the Responses protocol, so
// the model streams a reasoning summary), the edits land on the real preview worker, and the
// transcript shows the streamed answer, the reasoning, the action and the applied-edits row, whose
// Undo reverts the project. Then a stalled stream is stopped, a new chat clears the transcript
// and the history picker brings the first chat back.

#include "assistant_e2e_rig.hpp"

namespace velmora::ui_testing {
namespace {

TEST(AssistantPanelEndToEnd, PromptStreamsAppliesUndoesStopsAndSwitchesChats) {
  Rig rig;
  if (!rig.start_preview_worker()) GTEST_SKIP() << "no Vulkan device: the preview worker cannot start";
  rig.server.script(
      "/v1/responses",
      {reply(200, {reasoning("Adding a track "), reasoning("for the B-roll first."),
                   call(0, "c1", "add_track", {{"kind", "video"}, {"name", "B-roll"}}),
                   call(1, "c2", "commit_progress", core::Json::object()), kCompleted}),
       reply(200, {text("Added "), text("a B-roll track."), kCompleted}),
       ai::testing::stalled({reasoning("Looking at the clips")})});
  rig.start_agent();
  rig.show_panel();
  bridge::AssistantState& a = rig.g.assistant_state();
  const std::size_t tracks = track_count(rig.project_now());

  // What a screen reader finds: the panel's texts and the prompt as an editable field; the
  // placeholder is not read out over an empty field.
  const auto nodes = accessibility_walk(*rig.window);
  for (const char* text : {"Assistant", "Preview before applying", "Project rules"}) {
    EXPECT_EQ(find_nodes(nodes, QAccessible::StaticText, QString::fromUtf8(text)).size(), 1u) << text;
  }
  // The button, and the picker showing the open chat, which has no file yet.
  EXPECT_EQ(find_nodes(nodes, QAccessible::StaticText, QStringLiteral("New chat")).size(), 2u);
  EXPECT_TRUE(find_nodes(nodes, QAccessible::StaticText, QStringLiteral("Describe an edit...")).empty());
  bool editable = false;
  for (const auto& n : nodes) editable = editable || n.role == QAccessible::EditableText;
  EXPECT_TRUE(editable);

  // The edits are to land at once: "Preview before applying" off.
  ASSERT_TRUE(a.preview_before_applying());
  rig.click(rig.item("options_row")->childItems().value(0));
  ASSERT_FALSE(a.preview_before_applying());

  // Typed, sent, streamed.
  QSignalSpy grown(a.transcript_rows(), &QAbstractItemModel::dataChanged);
  rig.type_prompt(QStringLiteral("Add a B-roll track"));
  ASSERT_TRUE(wait_until([&] { return rig.has_row("assistant", "Added a B-roll track.") && !rig.busy(); }))
      << rig.rows().size();
  EXPECT_TRUE(rig.has_row("user", "Add a B-roll track"));
  EXPECT_TRUE(rig.has_row("reasoning", "Adding a track for the B-roll first."));
  EXPECT_TRUE(rig.has_row("applied", "Applied 1 edit as one undo step."));
  bool action = false;
  for (const auto& r : rig.rows()) action = action || r.first == "action";
  EXPECT_TRUE(action);
  EXPECT_GE(grown.count(), 2);  // the streamed rows grew in place
  EXPECT_EQ(rig.item("prompt_input")->property("text").toString(), "");
  const QByteArray body = QByteArray::fromStdString(rig.server.requests().front().body);
  EXPECT_TRUE(body.contains("\"summary\":\"auto\""));

  // The project changed in the worker.
  const models::Project applied = rig.project_now();
  ASSERT_EQ(track_count(applied), tracks + 1);
  bool named = false;
  for (const auto& [id, track] : applied.timeline.tracks) named = named || track.name == "B-roll";
  EXPECT_TRUE(named);

  // Undo in the applied row reverts it.
  ASSERT_TRUE(a.undo_available());
  QQuickItem* undo = nullptr;
  ASSERT_TRUE(wait_until([&] {
    undo = find_item(rig.window->contentItem(), "undo_button");
    return undo != nullptr && undo->property("item").value<QQuickItem*>() != nullptr;
  }));
  rig.click(undo->property("item").value<QQuickItem*>());
  EXPECT_FALSE(a.undo_available());
  ASSERT_TRUE(wait_until([&] { return track_count(rig.project_now()) == tracks; }));

  // A stream that stalls: Stop ends the run promptly (the transport drops a cancelled transfer
  // within about 50 ms; the rest is the trip back to the UI).
  rig.type_prompt(QStringLiteral("Keep going"));
  ASSERT_TRUE(wait_until([&] { return rig.has_row("reasoning", "Looking at the clips"); }));
  ASSERT_TRUE(rig.busy());
  QQuickItem* stop = rig.loaded(QStringLiteral("stop_button"));
  ASSERT_NE(stop, nullptr);
  QElapsedTimer stopping;
  stopping.start();
  rig.click(stop);
  ASSERT_TRUE(wait_until([&] { return !rig.busy(); }, 5000));
  EXPECT_LT(stopping.elapsed(), 2000);
  EXPECT_TRUE(rig.has_row("error", QStringLiteral("Stopped \u2014 nothing was applied.")));
  EXPECT_EQ(track_count(rig.project_now()), tracks);
  EXPECT_NE(rig.loaded(QStringLiteral("send_button")), nullptr);

  // New chat clears the transcript; the first chat is then in the history.
  const auto first_chat = rig.rows();
  rig.click(rig.item("new_chat_group"));
  ASSERT_TRUE(wait_until([&] { return a.transcript_rows()->count() == 0 && a.chat_history_labels().size() >= 2; }));
  const QString first_label = QStringLiteral("Add a B-roll track");
  ASSERT_TRUE(a.chat_history_labels().contains(first_label)) << a.chat_history_labels().join(", ").toStdString();
  EXPECT_NE(rig.loaded(QStringLiteral("empty_hint")), nullptr);

  // The history picker restores it.
  QQuickItem* picker = rig.item("chat_picker");
  rig.click(picker);
  QObject* popup = picker->property("popup").value<QObject*>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(wait_until([&] { return popup->property("opened").toBool(); }));
  QQuickItem* option = nullptr;
  const int row = static_cast<int>(a.chat_history_labels().indexOf(first_label));
  ASSERT_TRUE(wait_until([&] {
    option = find_item(rig.window->contentItem(), QStringLiteral("option_%1").arg(row));
    if (option == nullptr) {
      // The popup's items hang in the window's overlay.
      auto* content = popup->property("contentItem").value<QQuickItem*>();
      option = content != nullptr ? find_item(content, QStringLiteral("option_%1").arg(row)) : nullptr;
    }
    return option != nullptr && option->isVisible();
  }));
  QTest::qWait(100);  // the list lays out before it is first drawn
  rig.click(option);
  ASSERT_TRUE(wait_until([&] { return a.current_chat_label() == first_label; }));
  ASSERT_TRUE(wait_until([&] { return rig.rows() == first_chat; })) << rig.rows().size() << " of " << first_chat.size();
}

}  // namespace
}  // namespace velmora::ui_testing
