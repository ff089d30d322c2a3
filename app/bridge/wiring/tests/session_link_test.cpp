#include <gtest/gtest.h>

#include "velmora/bridge/callback_router.hpp"
#include "velmora/wiring/session_link.hpp"

namespace velmora::wiring {
namespace {

using namespace std::chrono_literals;
using session::DraftEntry;

TEST(ProjectCardRows, RelativeTimesProblemsAndCleanedTexts) {
  const auto now = std::filesystem::file_time_type::clock::now();
  std::vector<DraftEntry> drafts(5);
  drafts[0] = DraftEntry{"a-1", "Trip", "/p/a-1/project.velmora", now - 59s, ""};
  drafts[1] = DraftEntry{"b-1", "Beach", "/p/b-1/project.velmora", now - 3600s, ""};
  drafts[2] = DraftEntry{"c-1", "Clock", "/p/c-1/project.velmora", now + 60s, ""};  // a clock change
  drafts[3] = DraftEntry{"d-1", "Untitled project", "/p/d-1/project.velmora", std::nullopt, "draft \u202Elink"};
  drafts[4] = DraftEntry{"e-1", "Bad\x01name", "/p/e-1/project.velmora", now - 172800s, ""};
  const QList<bridge::ProjectCardRow> rows = project_card_rows(drafts, now);
  ASSERT_EQ(rows.size(), 5);
  EXPECT_EQ(rows[0].modified_label, "just now");
  EXPECT_EQ(rows[0].draft_id, "a-1");
  EXPECT_EQ(rows[1].modified_label, "1 hour ago");
  EXPECT_EQ(rows[2].modified_label, "just now");
  EXPECT_EQ(rows[3].modified_label, "");
  EXPECT_EQ(rows[3].problem, QString::fromUtf8("draft \uFFFDlink"));
  EXPECT_EQ(rows[4].name, QString::fromUtf8("Bad\uFFFDname"));
  EXPECT_EQ(rows[4].modified_label, "2 days ago");
}

TEST(QtSessionView, WritesTheGlobals) {
  bridge::UiGlobals g;
  bool quit = false;
  QtSessionView view(g, [&quit] { quit = true; });
  view.show_drafts({{DraftEntry{"a-1", "Trip", "/p/a-1/project.velmora", std::nullopt, ""}}, ""});
  EXPECT_EQ(g.project_state().projects()->count(), 1);
  EXPECT_EQ(g.project_state().projects_message(), "");
  view.show_drafts({{}, "draft root must not be a symlink: '/p'"});
  EXPECT_EQ(g.project_state().projects()->count(), 0);
  EXPECT_EQ(g.project_state().projects_message(), "draft root must not be a symlink: '/p'");
  g.app_shell_state().set_launch_visible(false);
  view.show_launch_screen();
  EXPECT_TRUE(g.app_shell_state().launch_visible());
  // The error dialog gets the whole message, however long: the reason is at its end.
  const std::string long_message = "Couldn't save " + std::string(300, 'x') + "/project.velmora: No space left on device";
  view.show_message(long_message);
  EXPECT_EQ(g.project_state().project_message().toStdString(), long_message);
  view.show_message("a\x1b[31m b");
  EXPECT_EQ(g.project_state().project_message(), QString::fromUtf8("a\uFFFD[31m b"));
  view.quit_ready();
  EXPECT_TRUE(quit);
}

struct AnsweringPicker final : bridge::FilePicker {
  QStringList answer;
  std::vector<bridge::FilePickRequest> requests;
  void pick(const bridge::FilePickRequest& request, std::function<void(QStringList)> done) override {
    requests.push_back(request);
    done(answer);
  }
};

class SessionPortTest : public ::testing::Test {
 protected:
  bridge::UiGlobals g;
  AnsweringPicker picker;
  std::pair<core::Sender<session::SessionRequest>, core::Receiver<session::SessionRequest>> channel =
      core::channel<session::SessionRequest>();
  SessionPort port{g, channel.first, picker};
  bridge::CallbackRouter project_router{g.project_state(), port};
  bridge::CallbackRouter chrome_router{g.window_chrome(), port};

  std::optional<session::SessionRequest> next() {
    auto r = channel.second.try_recv();
    if (!r) return std::nullopt;
    return std::move(r).value();
  }
};

TEST_F(SessionPortTest, ProjectCallbacksBecomeSessionRequests) {
  Q_EMIT g.project_state().new_project();
  EXPECT_TRUE(std::holds_alternative<session::req::NewProject>(next().value()));
  Q_EMIT g.project_state().open_project("a-1");
  EXPECT_EQ(std::get<session::req::OpenDraft>(next().value()).draft_id, "a-1");
  g.project_state().set_project_path("/p/a-1/project.velmora");
  Q_EMIT g.project_state().delete_project("b-1");
  const auto del = std::get<session::req::DeleteDraft>(next().value());
  EXPECT_EQ(del.draft_id, "b-1");
  EXPECT_EQ(del.open_project, "/p/a-1/project.velmora");
  Q_EMIT g.project_state().split_clip("7", 3);  // the preview worker's, not the session's
  EXPECT_FALSE(next());
}

TEST_F(SessionPortTest, ImportingAsksForAFileFirst) {
  Q_EMIT g.project_state().import_project_file();
  ASSERT_EQ(picker.requests.size(), 1u);
  EXPECT_EQ(picker.requests[0].title, "Open project");
  EXPECT_EQ(picker.requests[0].name_filters.front(), "Velmora projects (*.velmora)");
  EXPECT_FALSE(next());  // cancelled: nothing
  picker.answer = {"/home/u/Cut.velmora"};
  Q_EMIT g.project_state().import_project_file();
  EXPECT_EQ(std::get<session::req::ImportFile>(next().value()).source, "/home/u/Cut.velmora");
}

TEST_F(SessionPortTest, CloseQuitsFromTheLaunchScreenAndGoesHomeFromTheEditor) {
  Q_EMIT g.window_chrome().close();
  EXPECT_FALSE(std::get<session::req::Quit>(next().value()).save);  // nothing bound: nothing to save
  g.project_state().set_has_project_path(true);
  g.app_shell_state().set_launch_visible(false);
  Q_EMIT g.window_chrome().close();
  EXPECT_TRUE(std::get<session::req::GoHome>(next().value()).save);
  g.app_shell_state().set_launch_visible(true);
  Q_EMIT g.window_chrome().close();
  EXPECT_TRUE(std::get<session::req::Quit>(next().value()).save);
}

}  // namespace
}  // namespace velmora::wiring
