#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

#include "velmora/core/log.hpp"
#include "velmora/engine/engine.hpp"
#include "velmora/models/persist/project_file.hpp"
#include "velmora/test_support/files.hpp"
#include "velmora/wiring/program.hpp"

namespace velmora::wiring {
namespace {

namespace fs = std::filesystem;
using test_support::read_all;
using test_support::write_file;

// The OS names of this process's threads that belong to Velmora's workers.
std::vector<std::string> velmora_threads() {
  std::vector<std::string> names;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::string name = read_all(task.path() / "comm");
    if (!name.empty() && name.back() == '\n') name.pop_back();
    if (name.rfind("velmora-", 0) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The Velmora threads still listed once none is left or 20 s have passed. A joined thread's entry
// under /proc can outlast the join for a moment (the kernel wakes the joiner before it reaps the
// thread), so its name is waited out; a thread still running stays listed.
std::vector<std::string> velmora_threads_left() {
  (void)QTest::qWaitFor([] { return velmora_threads().empty(); }, 20000);
  return velmora_threads();
}

struct NoPicker final : bridge::FilePicker {
  void pick(const bridge::FilePickRequest&, std::function<void(QStringList)> done) override { done({}); }
};

class ProgramTest : public ::testing::Test {
 protected:
  test_support::TempDir home{"home"};
  bridge::UiGlobals g;
  QQmlEngine engine;
  QWindow window;
  NoPicker picker;
  bool quit = false;

  void SetUp() override {
    ::setenv("HOME", home.path().c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
  }
  fs::path drafts() const { return home / ".local/share/Velmora/projects"; }
  void add_draft(const std::string& id, const std::string& name) {
    fs::create_directories(drafts() / id);
    ASSERT_TRUE(models::project_save_to_file(engine::project_new(name, 30, 1), drafts() / id / "project.velmora"));
    write_file(drafts() / id / "meta.json", "{\"name\":\"" + name + "\"}");
  }
  ProgramOptions options() {
    return ProgramOptions{&picker, [this] { quit = true; }};
  }
};

TEST_F(ProgramTest, StartsInOrderAndStopsEveryThreadInReverse) {
  add_draft("a-1", "Trip");
  EXPECT_EQ(velmora_threads_left(), std::vector<std::string>{});
  Program program(g, engine, window, options());
  ASSERT_TRUE(program.start());
  EXPECT_EQ(program.running(),
            (std::vector<std::string>{"settings", "storage layout", "download cache", "settings dialog", "drafts",
                                      "velmora-thumbs", "velmora-strips", "velmora-preview", "velmora-session", "velmora-agent",
                                      "ui callbacks"}));
  EXPECT_EQ(g.project_state().projects()->count(), 1);
  EXPECT_EQ(g.project_state().projects()->rows().front().name, "Trip");
  // The thread names itself once it runs.
  // (Threads the preview worker's renderer starts carry its name too.)
  EXPECT_TRUE(QTest::qWaitFor(
      [] {
        auto names = velmora_threads();
        names.erase(std::unique(names.begin(), names.end()), names.end());
        return names == std::vector<std::string>{"velmora-agent", "velmora-preview", "velmora-session",
                                                 "velmora-strips", "velmora-thumbs"};
      },
      20000));
  program.stop();
  EXPECT_TRUE(program.running().empty());
  EXPECT_EQ(velmora_threads_left(), std::vector<std::string>{});
}

TEST_F(ProgramTest, TheAssistantHearsOfTheOpenedProjectAndTheNewChatButton) {
  add_draft("a-1", "Trip");
  Program program(g, engine, window, options());
  ASSERT_TRUE(program.start());
  // Opening a draft tells the agent thread, which opens a chat for the project.
  Q_EMIT g.project_state().open_project("a-1");
  ASSERT_TRUE(QTest::qWaitFor([this] { return g.assistant_state().current_chat_label() == "New chat"; }, 20000))
      << g.assistant_state().current_chat_label().toStdString();
  // The panel's callbacks reach it: New chat is answered with an empty transcript.
  g.assistant_state().transcript_rows()->append(bridge::TranscriptRow{});
  Q_EMIT g.assistant_state().new_chat();
  EXPECT_TRUE(QTest::qWaitFor([this] { return g.assistant_state().transcript_rows()->count() == 0; }, 20000));
  program.stop();
  EXPECT_EQ(velmora_threads_left(), std::vector<std::string>{});
}

TEST_F(ProgramTest, CloseOnTheLaunchScreenQuitsOnceTheSessionIsDone) {
  Program program(g, engine, window, options());
  ASSERT_TRUE(program.start());
  Q_EMIT g.window_chrome().close();
  EXPECT_TRUE(QTest::qWaitFor([this] { return quit; }, 20000));
  program.stop();
  EXPECT_EQ(velmora_threads_left(), std::vector<std::string>{});
}

TEST_F(ProgramTest, ConfirmedDeletionRemovesOnlyThatDraftAndListsAgain) {
  add_draft("a-1", "Keep");
  add_draft("b-1", "Remove");
  Program program(g, engine, window, options());
  ASSERT_TRUE(program.start());
  ASSERT_EQ(g.project_state().projects()->count(), 2);
  Q_EMIT g.project_state().delete_project("b-1");
  EXPECT_TRUE(QTest::qWaitFor([this] { return g.project_state().projects()->count() == 1; }, 20000));
  EXPECT_FALSE(fs::exists(drafts() / "b-1"));
  EXPECT_TRUE(fs::exists(drafts() / "a-1" / "project.velmora"));
}

TEST_F(ProgramTest, SettingsGiveTheThemeAndABrokenFileIsLeftAlone) {
  write_file(home / ".velmora/config.toml", "[appearance]\ntheme = \"ember\"\n");
  {
    Program program(g, engine, window, options());
    ASSERT_TRUE(program.start());
    EXPECT_EQ(g.theme_state().theme_index(), 1);
    EXPECT_EQ(g.assistant_state().settings_path().toStdString(), (home / ".velmora/config.toml").string());
    // The settings dialog is wired: its save writes the file.
    EXPECT_EQ(g.cache_settings_state().config_path(), g.assistant_state().settings_path());
    g.cache_settings_state().set_ai_model("qwen3:14b");
    EXPECT_TRUE(g.cache_settings_state().save_settings());
    EXPECT_NE(read_all(home / ".velmora/config.toml").find("model = \"qwen3:14b\""), std::string::npos);
  }
  write_file(home / ".velmora/config.toml", "[[[ not toml");
  core::LogCapture log;
  Program program(g, engine, window, options());
  ASSERT_TRUE(program.start());
  EXPECT_EQ(g.theme_state().theme_index(), 2);
  EXPECT_TRUE(log.contains(core::LogLevel::Warn,
                           "configuration could not be loaded; using in-memory defaults without overwriting it"));
  EXPECT_EQ(read_all(home / ".velmora/config.toml"), "[[[ not toml");
  // Nor does the settings dialog's save overwrite it.
  EXPECT_FALSE(g.cache_settings_state().save_settings());
  EXPECT_EQ(read_all(home / ".velmora/config.toml"), "[[[ not toml");
}

}  // namespace
}  // namespace velmora::wiring
