// The whole program on a real X display (Xvfb, no window manager, a temporary HOME): the window,
// the launch screen's texts and colours at flat spots, screenshots against their baselines, and
// what a user does on the launch screen, down to the folders on disk and the threads left at the
// end.
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

#include "velmora/bridge/ui_globals.hpp"
#include "velmora/bridge/ui_runtime.hpp"
#include "velmora/engine/engine.hpp"
#include "velmora/models/persist/project_file.hpp"
#include "velmora/test_support/files.hpp"
#include "velmora/ui_testing/accessibility.hpp"
#include "velmora/ui_testing/quick_test_setup.hpp"
#include "velmora/ui_testing/screenshot.hpp"
#include "velmora/wiring/program.hpp"

namespace velmora::ui_testing {
namespace {

namespace fs = std::filesystem;

const QString kBaselines = QStringLiteral(VELMORA_QML_TEST_DIR "/../baselines/");

std::vector<std::string> velmora_threads() {
  std::vector<std::string> names;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    std::string name = test_support::read_all(task.path() / "comm");
    if (!name.empty() && name.back() == '\n') name.pop_back();
    if (name.rfind("velmora-", 0) == 0) names.push_back(name);  // the workers' and what they started
  }
  return names;
}

// The Velmora threads still listed once none is left or 20 s have passed. A joined thread's entry
// under /proc can outlast the join for a moment (the kernel wakes the joiner before it reaps the
// thread), so its name is waited out; a thread still running stays listed.
std::vector<std::string> velmora_threads_left() {
  (void)QTest::qWaitFor([] { return velmora_threads().empty(); }, 20000);
  return velmora_threads();
}

// By object name, through the visual tree (items a Loader made hang there, not in QObject's).
QQuickItem* find_item(QQuickItem* from, const QString& name) {
  if (from->objectName() == name) return from;
  for (QQuickItem* child : from->childItems()) {
    if (QQuickItem* found = find_item(child, name)) return found;
  }
  return nullptr;
}

struct NoPicker final : bridge::FilePicker {
  void pick(const bridge::FilePickRequest&, std::function<void(QStringList)> done) override { done({}); }
};

// One record of globals and one window per process, as in the program.
struct Shared {
  bridge::UiGlobals globals;
  bridge::UiRuntime runtime{globals};
  TestHarness harness{globals};
  QQuickWindow* window = nullptr;
  Shared() {
    auto root = runtime.load(bridge::ui_file_url(QStringLiteral("Main.qml")));
    EXPECT_TRUE(root) << root.error().toStdString();
    window = root ? qobject_cast<QQuickWindow*>(*root) : nullptr;
  }
};
std::unique_ptr<Shared> g_shared;
Shared& shared() {
  if (!g_shared) g_shared = std::make_unique<Shared>();
  return *g_shared;
}
// Gone before the application object is: a window must not outlive it.
struct SharedTeardown final : ::testing::Environment {
  void TearDown() override {
    g_shared.reset();
    // The scene graph hands its last textures over for deferred deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};
const auto* const kTeardown = ::testing::AddGlobalTestEnvironment(new SharedTeardown);

class ProgramUnderXvfb : public ::testing::Test {
 protected:
  test_support::TempDir home{"home"};
  NoPicker picker;
  bool quit = false;
  std::unique_ptr<wiring::Program> program;
  bridge::UiGlobals& g = shared().globals;
  QQuickWindow& window = *shared().window;

  void SetUp() override {
    ::setenv("HOME", home.path().c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    reset_globals();
    window.setWindowStates(Qt::WindowNoState);
    window.setGeometry(QRect(0, 0, 1280, 800));
  }
  void TearDown() override {
    if (program) program->stop();
    window.hide();
  }

  // Fresh globals, as at a start. Setting the project counter back runs the window's "another
  // project opened" handler, which hides the launch screen: shown again, as a start has it.
  void reset_globals() {
    shared().harness.reset_globals();
    g.app_shell_state().set_launch_visible(true);
    g.app_shell_state().set_relink_dialog_open(false);
  }

  fs::path drafts() const { return home / ".local/share/Velmora/projects"; }
  void add_draft(const std::string& id, const std::string& name, int seconds_ago) {
    const fs::path project = drafts() / id / "project.velmora";
    fs::create_directories(project.parent_path());
    ASSERT_TRUE(models::project_save_to_file(engine::project_new(name, 30, 1), project));
    test_support::write_file(drafts() / id / "meta.json", "{\"name\":\"" + name + "\"}");
    fs::last_write_time(project, fs::file_time_type::clock::now() - std::chrono::seconds(seconds_ago));
  }

  // `real_quit`: quitting ends the event loop as in the program, instead of raising `quit`.
  void start(bridge::FilePicker* file_picker = nullptr, bool own_picker = false, bool real_quit = false) {
    std::function<void()> on_quit;
    if (!real_quit) on_quit = [this] { quit = true; };
    program = std::make_unique<wiring::Program>(
        g, shared().runtime.engine(), window,
        wiring::ProgramOptions{own_picker ? nullptr : (file_picker ? file_picker : &picker), on_quit});
    ASSERT_TRUE(program->start());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  // Nothing on the launch screen animates; the grab lays the window out and draws it.
  QImage grab() { return grab_settled(window); }
  QQuickItem* item(const char* name) {
    QQuickItem* found = find_item(window.contentItem(), QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QPoint centre(QQuickItem* it) {
    return it->mapToScene(QPointF(it->width() / 2, it->height() / 2)).toPoint();
  }
};

TEST_F(ProgramUnderXvfb, TheEmptyLaunchScreen) {
  start();
  EXPECT_EQ(window.title(), "Velmora");
  EXPECT_EQ(window.size(), QSize(1280, 800));
  EXPECT_TRUE(window.flags() & Qt::FramelessWindowHint);
  const QImage image = grab();
  ASSERT_EQ(image.size(), QSize(1280, 800) * window.devicePixelRatio());
  const bridge::ThemePalette p = g.theme_state().palette();
  EXPECT_TRUE(colour_matches(image, {100, 700}, p.surface_card())) << pixel(image, {100, 700}).name().toStdString();
  EXPECT_TRUE(colour_matches(image, {600, 20}, p.surface_card()));
  EXPECT_TRUE(colour_matches(image, {700, 600}, p.surface_card()));  // inside the empty state's panel
  // The rail's divider: white at alpha 0x12 over the background.
  const QColor under = p.surface_card();
  const auto over = [](int c) { return (c * (255 - 0x12) + 255 * 0x12 + 127) / 255; };
  EXPECT_TRUE(colour_matches(image, {251, 400}, QColor(over(under.red()), over(under.green()), over(under.blue())), 1));
  // The card behind "New project", right of its badge.
  QQuickItem* new_project = item("new_project_card");
  ASSERT_NE(new_project, nullptr);
  const QPoint card = new_project->mapToScene(QPointF(200, 30)).toPoint();
  EXPECT_TRUE(colour_matches(image, card, p.surface_popup())) << pixel(image, card).name().toStdString();
  const BaselineResult r = compare_with_baseline(image, kBaselines + "launch_empty.png");
  EXPECT_TRUE(r.ok) << r.message.toStdString();
}

TEST_F(ProgramUnderXvfb, ScreenReadersSeeTheLaunchScreensTexts) {
  start();
  const auto nodes = accessibility_walk(window);
  for (const char* text : {"Velmora", "Prompt-to-edit video", "Home", "Templates", "Learn", "Soon", "Start a project",
                           "Create a new edit, or pick up where you left off.", "New project", "Start with a blank timeline.",
                           "Open file…", "Import a .velmora into your projects.", "Your projects", "No projects yet"}) {
    EXPECT_EQ(find_nodes(nodes, QAccessible::StaticText, QString::fromUtf8(text)).size(), 1u) << text;
  }
  EXPECT_EQ(find_nodes(nodes, QAccessible::Graphic, QString()).size(), 1u);  // the logo, without a label
}

TEST_F(ProgramUnderXvfb, TwoDraftsAreListedAndListedAgainOnTheNextStart) {
  add_draft("a-1", "Trip to Lisbon", 10);
  add_draft("b-1", "Product demo", 3 * 3600);
  start();
  ASSERT_EQ(g.project_state().projects()->count(), 2);
  EXPECT_EQ(g.project_state().projects()->rows()[0].name, "Trip to Lisbon");
  EXPECT_EQ(g.project_state().projects()->rows()[0].modified_label, "just now");
  EXPECT_EQ(g.project_state().projects()->rows()[1].modified_label, "3 hours ago");
  const BaselineResult r = compare_with_baseline(grab(), kBaselines + "launch_two_drafts.png");
  EXPECT_TRUE(r.ok) << r.message.toStdString();

  program->stop();
  reset_globals();
  ASSERT_EQ(g.project_state().projects()->count(), 0);
  start();
  EXPECT_EQ(g.project_state().projects()->count(), 2);
}

TEST_F(ProgramUnderXvfb, DeleteAsksThenRemovesOnlyThatFolder) {
  add_draft("a-1", "Keep me", 10);
  add_draft("b-1", "Remove me", 20);
  start();
  QQuickItem* list = item("project_list");
  ASSERT_NE(list, nullptr);
  const QPoint second = list->mapToScene(QPointF(list->width() / 2, 54 + 26)).toPoint();
  QTest::mouseMove(&window, second);
  const QPoint del = list->mapToScene(QPointF(list->width() - 148 + 32, 54 + 26)).toPoint();
  QTest::mouseMove(&window, del);
  QTest::mouseClick(&window, Qt::LeftButton, {}, del);
  ASSERT_NE(item("confirm_delete"), nullptr);
  QTest::qWait(50);
  EXPECT_TRUE(fs::exists(drafts() / "b-1"));  // nothing goes before the answer
  QTest::mouseClick(&window, Qt::LeftButton, {}, centre(item("confirm_button")));
  EXPECT_TRUE(QTest::qWaitFor([this] { return g.project_state().projects()->count() == 1; }, 20000));
  EXPECT_FALSE(fs::exists(drafts() / "b-1"));
  EXPECT_TRUE(fs::exists(drafts() / "a-1" / "project.velmora"));
  EXPECT_EQ(g.project_state().projects()->rows()[0].name, "Keep me");
}

// The draft folders on disk, by id.
std::vector<std::string> draft_ids(const fs::path& root) {
  std::vector<std::string> ids;
  if (!fs::exists(root)) return ids;
  for (const auto& e : fs::directory_iterator(root)) ids.push_back(e.path().filename().string());
  return ids;
}

TEST_F(ProgramUnderXvfb, NewProjectMakesADraftShowsTheEditorAndComesBackListed) {
  start();
  QTest::mouseClick(&window, Qt::LeftButton, {}, centre(item("new_project_card")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return !g.app_shell_state().launch_visible(); }, 20000));
  ASSERT_TRUE(QTest::qWaitFor([this] { return g.project_state().has_project_path(); }, 20000));
  const auto ids = draft_ids(drafts());
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_TRUE(fs::exists(drafts() / ids[0] / "project.velmora"));
  EXPECT_TRUE(fs::exists(drafts() / ids[0] / "meta.json"));
  EXPECT_EQ(g.project_state().project_path().toStdString(), (drafts() / ids[0] / "project.velmora").string());
  ASSERT_NE(item("editor_host"), nullptr);
  // The editor maximises the window; with no window manager it takes the screen itself.
  EXPECT_TRUE(QTest::qWaitFor([this] { return window.size() == QSize(1920, 1080); }, 20000)) << window.width();
  EXPECT_TRUE(g.window_chrome().maximized());

  // Back to the launch screen: saved, listed, the window restored.
  QTest::mouseClick(&window, Qt::LeftButton, {}, centre(item("close_button")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return g.app_shell_state().launch_visible(); }, 20000));
  ASSERT_EQ(g.project_state().projects()->count(), 1);
  EXPECT_EQ(g.project_state().projects()->rows()[0].draft_id.toStdString(), ids[0]);
  EXPECT_EQ(g.project_state().projects()->rows()[0].modified_label, "just now");
  EXPECT_TRUE(QTest::qWaitFor([this] { return window.size() == QSize(1280, 800); }, 20000)) << window.width();

  // A second start lists it again.
  program->stop();
  reset_globals();
  start();
  ASSERT_EQ(g.project_state().projects()->count(), 1);
  EXPECT_EQ(g.project_state().projects()->rows()[0].draft_id.toStdString(), ids[0]);
}

TEST_F(ProgramUnderXvfb, ControlNMakesADraftAndShowsTheEditor) {
  start();
  QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !g.app_shell_state().launch_visible(); }, 20000));
  ASSERT_TRUE(QTest::qWaitFor([this] { return g.project_state().has_project_path(); }, 20000));
  const auto ids = draft_ids(drafts());
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_TRUE(fs::exists(drafts() / ids[0] / "project.velmora"));
}

TEST_F(ProgramUnderXvfb, AFailedSaveIsShownAndKeepsTheUserWhereTheyWere) {
  start();
  QTest::mouseClick(&window, Qt::LeftButton, {}, centre(item("new_project_card")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return g.project_state().has_project_path(); }, 20000));
  const auto ids = draft_ids(drafts());
  ASSERT_EQ(ids.size(), 1u);
  // Another program removes the draft's folder: nothing can be saved there any more.
  fs::remove_all(drafts() / ids[0]);
  // The worker reports the failed save first ("Couldn't save the project to …"); the session's
  // message follows it, on a later turn of the event loop when the machine is busy.
  const auto message_starts = [this](const char* start) {
    return QTest::qWaitFor([this, start] { return g.project_state().project_message().startsWith(start); }, 20000);
  };
  QTest::mouseClick(&window, Qt::LeftButton, {}, centre(item("close_button")));
  ASSERT_TRUE(message_starts("Your project couldn't be saved, so it stays open: "))
      << g.project_state().project_message().toStdString();
  EXPECT_FALSE(g.app_shell_state().launch_visible());  // still in the editor
  g.project_state().set_project_message({});

  // Back on the launch screen (the folder made again), then the folder goes once more: quitting
  // says why it cannot, and the program stays.
  fs::create_directories(drafts() / ids[0]);
  QTest::mouseClick(&window, Qt::LeftButton, {}, centre(item("close_button")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return g.app_shell_state().launch_visible(); }, 20000));
  fs::remove_all(drafts() / ids[0]);
  QTest::mouseClick(&window, Qt::LeftButton, {}, centre(item("close_button")));
  ASSERT_TRUE(message_starts("Velmora didn't quit because your project couldn't be saved: "))
      << g.project_state().project_message().toStdString();
  QTest::qWait(100);
  EXPECT_FALSE(quit);
  ASSERT_NE(item("error_host"), nullptr);
}

TEST_F(ProgramUnderXvfb, OpenFileShowsTheProjectFileDialog) {
  start(nullptr, true);
  QTest::mouseClick(&window, Qt::LeftButton, {}, centre(item("open_file_card")));
  QObject* dialog = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (QObject* o : shared().runtime.engine().children()) {
          if (QByteArray(o->metaObject()->className()).contains("FileDialog")) dialog = o;
        }
        return dialog != nullptr && dialog->property("visible").toBool();
      },
      20000));
  EXPECT_EQ(dialog->property("title").toString(), "Open project");
  EXPECT_EQ(dialog->property("nameFilters").toStringList().value(0), "Velmora projects (*.velmora)");
  // Cancelled: nothing is imported and the dialog goes.
  QPointer<QObject> alive(dialog);
  QMetaObject::invokeMethod(dialog, "reject");
  EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 20000));
  EXPECT_TRUE(draft_ids(drafts()).empty());
  EXPECT_TRUE(g.app_shell_state().launch_visible());
}

TEST_F(ProgramUnderXvfb, QuittingEndsTheEventLoopAndLeavesNoWorkerThreadRunning) {
  start(nullptr, false, true);
  // The program's loop: it ends when the quit is done (or the guard's 60 s pass).
  QEventLoop loop;
  bool timed_out = false;
  QTimer::singleShot(0, [&] { QTest::mouseClick(&window, Qt::LeftButton, {}, centre(item("close_button"))); });
  QTimer::singleShot(60000, [&] {
    timed_out = true;
    loop.quit();
  });
  loop.exec();
  EXPECT_FALSE(timed_out);
  EXPECT_TRUE(window.isVisible());  // the window was never asked to close on the way out
  program->stop();
  EXPECT_TRUE(program->running().empty());
  EXPECT_EQ(velmora_threads_left(), std::vector<std::string>{});
}

}  // namespace
}  // namespace velmora::ui_testing
