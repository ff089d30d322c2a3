// The assistant view on real UI globals: each update the agent thread posts lands in
// AssistantState and its transcript list, with every outside text cleaned on the way.

#include "velmora/assistant_link/qt_assistant_view.hpp"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace velmora::assistant_link {
namespace {

const QString kFffd = QString(QChar(0xFFFD));
const std::string kRlo = "\xE2\x80\xAE";

class ViewTest : public ::testing::Test {
 protected:
  bridge::UiGlobals g;
  QtAssistantView view{g};
  bridge::RowModel<bridge::TranscriptRow>& rows = *g.assistant_state().transcript_rows();
  QAbstractItemModelTester tester{&rows, QAbstractItemModelTester::FailureReportingMode::Fatal};

  std::vector<std::pair<QString, QString>> shown() const {
    std::vector<std::pair<QString, QString>> out;
    for (const auto& r : rows.rows()) out.emplace_back(r.kind, r.text);
    return out;
  }
};

TEST_F(ViewTest, StreamedTextGrowsTheLastRowOfItsKindInPlace) {
  view.append_row("user", "Cut the intro");
  view.append_streamed_text("reasoning", "Looking at ");
  view.append_streamed_text("reasoning", "the clips.");
  QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
  QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
  view.append_streamed_text("assistant", "Done");
  view.append_streamed_text("assistant", ", trimmed.\nAnything else?");
  view.append_streamed_text("reasoning", "Again");  // another kind after it: a new row
  EXPECT_EQ(inserted.count(), 2);
  EXPECT_EQ(changed.count(), 1);  // the second assistant delta changed its row, no new row
  using P = std::pair<QString, QString>;
  EXPECT_EQ(shown(), (std::vector<P>{{"user", "Cut the intro"},
                                     {"reasoning", "Looking at the clips."},
                                     {"assistant", "Done, trimmed.\nAnything else?"},
                                     {"reasoning", "Again"}}));
}

TEST_F(ViewTest, OutsideTextIsCleanedAndCutBeforeARowShowsIt) {
  view.append_row("status", "Reading " + kRlo + "gnp.exe\nnow");
  view.append_row("action", "add_clip: " + std::string(300, 'x'));
  view.append_streamed_text("assistant", "Line\n" + kRlo + "x\x07");
  const auto r = shown();
  EXPECT_EQ(r[0].second, "Reading " + kFffd + "gnp.exe" + kFffd + "now");
  EXPECT_EQ(r[1].second, QString::fromStdString("add_clip: " + std::string(150, 'x')) + QChar(0x2026));
  EXPECT_EQ(r[2].second, "Line\n" + kFffd + "x" + kFffd);

  // A reply that runs away stops growing at its limit.
  view.append_streamed_text("assistant", std::string(30000, 'a'));
  const QString capped = rows.at(2).text;
  EXPECT_EQ(capped.size(), 20001);
  EXPECT_TRUE(capped.endsWith(QChar(0x2026)));
  view.append_streamed_text("assistant", "more");
  EXPECT_EQ(rows.at(2).text, capped);
}

TEST_F(ViewTest, ImagesRestoredChatsAndSnapshots) {
  core::RgbaImage image{{255, 0, 0, 255, 0, 0, 255, 255}, 2, 1};
  view.append_image_row(image, "Timeline\nmap", 2.0);
  const bridge::TranscriptRow& row = rows.at(0);
  EXPECT_EQ(row.kind, "image");
  EXPECT_EQ(row.text, "Timeline" + kFffd + "map");
  EXPECT_DOUBLE_EQ(row.image_aspect, 2.0);
  ASSERT_EQ(row.image.size(), QSize(2, 1));
  EXPECT_EQ(row.image.pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(row.image.pixelColor(1, 0), QColor(0, 0, 255));
  // A buffer shorter than its size claims gives a row without a picture, not a crash.
  view.append_image_row(core::RgbaImage{{1, 2, 3}, 4, 4}, "broken", 1.0);
  EXPECT_TRUE(rows.at(1).image.isNull());

  // The snapshot saves kinds and texts; a restored image entry comes back as a status line.
  const auto saved = view.transcript_snapshot();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].kind, "image");
  view.replace_transcript({{"user", "hi"}, {"image", "map"}, {"assistant", "a\nb" + kRlo}});
  using P = std::pair<QString, QString>;
  EXPECT_EQ(shown(), (std::vector<P>{{"user", "hi"},
                                     {"status", "Image attachment from the previous session: map"},
                                     {"assistant", "a\nb" + kFffd}}));
  view.replace_transcript({});
  EXPECT_EQ(rows.count(), 0);
}

TEST_F(ViewTest, RunStatePlanApprovalChatListAndPanel) {
  bridge::AssistantState& a = g.assistant_state();
  a.set_undo_available(true);
  a.set_plan_pending(true);
  view.run_started();
  EXPECT_TRUE(a.assistant_busy());
  EXPECT_FALSE(a.plan_pending());
  EXPECT_FALSE(a.undo_available());
  view.show_plan_review({"Add track \"B\"", "Split\nclip"}, true);
  EXPECT_TRUE(a.plan_pending());
  EXPECT_EQ(a.planned_edit_rows(), (QStringList{"Add track \"B\"", "Split" + kFffd + "clip"}));
  view.show_plan_review({"other"}, false);  // rows are kept when the card stays hidden
  EXPECT_FALSE(a.plan_pending());
  EXPECT_EQ(a.planned_edit_rows().size(), 2);
  view.show_applied_indicator();
  EXPECT_TRUE(a.undo_available());
  view.set_rules_truncated(true);
  EXPECT_TRUE(a.rules_truncated());
  view.run_finished();
  EXPECT_FALSE(a.assistant_busy());

  view.show_provider_status(false, "/home/u/.velmora/config.toml");
  EXPECT_FALSE(a.provider_configured());
  EXPECT_EQ(a.settings_path(), "/home/u/.velmora/config.toml");

  view.show_chat_list({"Trim" + kRlo, "Trim · 2"}, {"c1", "c2"}, std::string("Trim" + kRlo));
  EXPECT_EQ(a.chat_history_labels(), (QStringList{"Trim" + kFffd, "Trim · 2"}));
  EXPECT_EQ(a.chat_history_ids(), (QStringList{"c1", "c2"}));
  EXPECT_EQ(a.current_chat_label(), "Trim" + kFffd);  // the same cleaning, so the picker finds it
  view.show_chat_list({}, {}, std::nullopt);
  EXPECT_EQ(a.current_chat_label(), "");

  view.show_approval("Reveal this path?", "{\"path\": \"/tmp\"}");
  EXPECT_TRUE(a.tool_approval_pending());
  EXPECT_EQ(a.tool_approval_title(), "Reveal this path?");
  view.hide_approval();
  EXPECT_FALSE(a.tool_approval_pending());
  EXPECT_EQ(a.tool_approval_title(), "");
  EXPECT_EQ(a.tool_approval_detail(), "");

  g.app_shell_state().set_assistant_visible(false);
  view.raise_assistant_panel();
  EXPECT_TRUE(g.app_shell_state().assistant_visible());
}

}  // namespace
}  // namespace velmora::assistant_link
