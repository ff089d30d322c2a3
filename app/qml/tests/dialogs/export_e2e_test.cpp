// The export and media dialogs end to end on a real X display (Xvfb, no window manager, a
// temporary HOME): the whole program with the real preview worker. A two-clip project is
// exported through the dialog's buttons and dropdowns and probed with ffprobe; an export
// cancelled midway leaves the file already at its destination as it was; a clip moved away on
// disk shows as missing and is relinked through the relink dialog's flow; a worker's error shows
// in the error dialog until Escape.
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "velmora/bridge/timeline_rows.hpp"
#include "velmora/bridge/ui_globals.hpp"
#include "velmora/bridge/ui_runtime.hpp"
#include "velmora/test_support/files.hpp"
#include "velmora/ui_testing/quick_test_setup.hpp"
#include "velmora/wiring/program.hpp"

namespace velmora::ui_testing {
namespace {

namespace fs = std::filesystem;

constexpr int kWaitMs = 20000;
constexpr int kExportWaitMs = 120000;

struct FixedPicker final : bridge::FilePicker {
  QStringList paths;
  void pick(const bridge::FilePickRequest&, std::function<void(QStringList)> done) override { done(paths); }
};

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
struct SharedTeardown final : ::testing::Environment {
  void TearDown() override { g_shared.reset(); }
};
const auto* const kTeardown = ::testing::AddGlobalTestEnvironment(new SharedTeardown);

std::string capture(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    ::pclose(pipe);
  }
  return out;
}

void make_clip(const fs::path& path, int seconds) {
  ASSERT_EQ(std::system(("ffmpeg -v error -y -f lavfi -i testsrc=size=320x240:rate=30:duration=" + std::to_string(seconds) +
                         " -c:v libx264 -pix_fmt yuv420p '" + path.string() + "'")
                            .c_str()),
            0);
}

class ExportEndToEnd : public ::testing::Test {
 protected:
  test_support::TempDir home{"home"};
  FixedPicker picker;
  std::unique_ptr<wiring::Program> program;
  bridge::UiGlobals& g = shared().globals;
  QQuickWindow& window = *shared().window;

  void SetUp() override {
    ::setenv("HOME", home.path().c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    shared().harness.reset_globals();
  }
  void TearDown() override {
    if (program) program->stop();
    window.hide();
  }

  void start() {
    program = std::make_unique<wiring::Program>(g, shared().runtime.engine(), window, wiring::ProgramOptions{&picker, [] {}});
    ASSERT_TRUE(program->start());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  // The first visible item of that name (a repeated row's button is there once per row).
  // Walks the visual tree: a repeater's rows have no object parent to find them by.
  QQuickItem* item(const char* name) const { return visible_item(window.contentItem(), QString::fromLatin1(name)); }
  static QQuickItem* visible_item(QQuickItem* from, const QString& name) {
    if (from == nullptr || !from->isVisible()) return nullptr;
    if (from->objectName() == name) return from;
    for (QQuickItem* child : from->childItems()) {
      if (QQuickItem* found = visible_item(child, name)) return found;
    }
    return nullptr;
  }
  // Waits until the named item exists and is laid out where `ready` says, then clicks its middle.
  [[nodiscard]] bool click(const char* name, const std::function<bool(QQuickItem&)>& ready = [](QQuickItem&) { return true; }) {
    const bool found = QTest::qWaitFor(
        [&] {
          QQuickItem* it = item(name);
          return it != nullptr && it->width() > 0 && ready(*it);
        },
        kWaitMs);
    if (!found) {
      QQuickItem* it = item(name);
      ADD_FAILURE() << "no item " << name << (it ? " at y " + std::to_string(it->y()) : std::string(" at all"));
      return false;
    }
    QQuickItem* it = item(name);
    const QPointF middle = it->mapToScene(QPointF(it->width() / 2, it->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, {}, middle.toPoint());
    return true;
  }
  // Opens a dropdown and picks the option at `index` (rows 26 px apart once laid out).
  [[nodiscard]] bool choose(const char* dropdown, int index) {
    const std::string option = "option_" + std::to_string(index);
    return click(dropdown) && click(option.c_str(), [index](QQuickItem& it) { return it.y() == 26.0 * index; });
  }

  QList<bridge::ProjectMediaRow> media() const {
    QList<bridge::ProjectMediaRow> rows;
    for (const QVariant& v : g.project_state().timeline().media) rows.push_back(v.value<bridge::ProjectMediaRow>());
    return rows;
  }
  int clip_count() const {
    int n = 0;
    for (const QVariant& t : g.project_state().timeline().tracks) n += static_cast<int>(t.value<bridge::TimelineTrackRow>().clips.size());
    return n;
  }

  // A new project holding the two clips one after the other on the main track.
  void two_clip_project(const fs::path& a, const fs::path& b) {
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return g.project_state().has_project_path(); }, kWaitMs));
    picker.paths = {QString::fromStdString(a.string()), QString::fromStdString(b.string())};
    Q_EMIT g.project_state().open_import_dialog();
    ASSERT_TRUE(QTest::qWaitFor([this] { return media().size() == 2; }, kWaitMs));
    const QList<bridge::ProjectMediaRow> rows = media();
    Q_EMIT g.project_state().drop_library_media(rows[0].media_id, QString(), 0, 0, false);
    ASSERT_TRUE(QTest::qWaitFor([this] { return clip_count() == 1; }, kWaitMs));
    const int end = [this] {
      int last = 0;
      for (const QVariant& t : g.project_state().timeline().tracks) {
        for (const QVariant& c : t.value<bridge::TimelineTrackRow>().clips) {
          const auto clip = c.value<bridge::TimelineClipRow>();
          last = std::max(last, clip.start_tick + clip.duration_ticks);
        }
      }
      return last;
    }();
    Q_EMIT g.project_state().drop_library_media(rows[1].media_id, QString(), end, 0, false);
    ASSERT_TRUE(QTest::qWaitFor([this] { return clip_count() == 2; }, kWaitMs));
  }

  // Opens the dialog with the top bar's Export button and picks the destination with Browse.
  void open_dialog_with(const fs::path& destination) {
    ASSERT_TRUE(click("export_button"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return g.app_shell_state().export_dialog_open(); }, kWaitMs));
    picker.paths = {QString::fromStdString(destination.string())};
    ASSERT_TRUE(click("browse_button"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return g.export_dialog_state().export_destination() == QString::fromStdString(destination.string()); },
        kWaitMs));
  }
};

TEST_F(ExportEndToEnd, ATwoClipProjectExportsAtTheChosenSizeAndRate) {
  make_clip(home / "a.mp4", 1);
  make_clip(home / "b.mp4", 1);
  start();
  two_clip_project(home / "a.mp4", home / "b.mp4");

  const fs::path out = home / "out" / "export.mp4";
  fs::create_directories(out.parent_path());
  open_dialog_with(out);
  ASSERT_TRUE(choose("resolution_select", 5));  // 480p
  ASSERT_TRUE(choose("frame_rate_select", 2));  // 25 fps
  ASSERT_TRUE(click("start_export_button"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return g.export_dialog_state().export_succeeded() || g.export_dialog_state().export_failed(); },
                              kExportWaitMs));
  ASSERT_TRUE(g.export_dialog_state().export_succeeded()) << g.export_dialog_state().export_status_text().toStdString();
  EXPECT_TRUE(g.export_dialog_state().export_status_text().startsWith("Saved "));

  const std::string probe = capture("ffprobe -v error -select_streams v:0 -show_entries stream=width,height,r_frame_rate "
                                    "-of default=noprint_wrappers=1 '" + out.string() + "'");
  EXPECT_NE(probe.find("height=480\n"), std::string::npos) << probe;
  EXPECT_NE(probe.find("r_frame_rate=25/1\n"), std::string::npos) << probe;
  // The canvas's aspect at 480 lines, even.
  const auto at = probe.find("width=");
  ASSERT_NE(at, std::string::npos) << probe;
  const int width = std::stoi(probe.substr(at + 6));
  const bridge::TimelineSnapshot& timeline = g.project_state().timeline();
  ASSERT_GT(timeline.canvas_height, 0);
  EXPECT_EQ(width % 2, 0);
  EXPECT_NEAR(width, 480.0 * timeline.canvas_width / timeline.canvas_height, 2.0);

  // "Done" closes the dialog and clears the result; the destination stays.
  ASSERT_TRUE(click("done_button"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return !g.app_shell_state().export_dialog_open(); }, kWaitMs));
  EXPECT_FALSE(g.export_dialog_state().export_succeeded());
  EXPECT_EQ(g.export_dialog_state().export_destination(), QString::fromStdString(out.string()));
}

TEST_F(ExportEndToEnd, ACancelledExportLeavesTheExistingFileAsItWas) {
  // Long enough that the cancel always lands before the last frame.
  make_clip(home / "a.mp4", 20);
  make_clip(home / "b.mp4", 20);
  start();
  two_clip_project(home / "a.mp4", home / "b.mp4");

  const fs::path out = home / "kept.mp4";
  test_support::write_file(out, "an earlier export");
  open_dialog_with(out);
  ASSERT_TRUE(click("start_export_button"));
  ASSERT_TRUE(click("cancel_export_button"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return g.export_dialog_state().export_failed() || g.export_dialog_state().export_succeeded(); },
                              kExportWaitMs));
  ASSERT_TRUE(g.export_dialog_state().export_failed()) << "the export ended before the cancel reached it";
  EXPECT_EQ(g.export_dialog_state().export_status_text(), "Export cancelled");
  EXPECT_EQ(test_support::read_all(out), "an earlier export");
  ASSERT_TRUE(click("done_button"));  // reads "Close"
  ASSERT_TRUE(QTest::qWaitFor([this] { return !g.app_shell_state().export_dialog_open(); }, kWaitMs));
}

TEST_F(ExportEndToEnd, AMovedFileIsRelinkedAndAWorkersErrorIsShownUntilEscape) {
  make_clip(home / "a.mp4", 1);
  make_clip(home / "b.mp4", 1);
  start();
  two_clip_project(home / "a.mp4", home / "b.mp4");

  // Move one file away; the next published project shows it missing.
  fs::create_directories(home / "moved");
  fs::rename(home / "b.mp4", home / "moved" / "b.mp4");
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([this] { return g.project_state().missing_media_count() == 1; }, kWaitMs));
  QString missing_id;
  for (const auto& row : media()) {
    if (row.missing) missing_id = row.media_id;
  }
  ASSERT_FALSE(missing_id.isEmpty());
  g.app_shell_state().set_relink_dialog_open(true);

  // A file that is no media: the worker refuses it and its error comes up over the dialog.
  test_support::write_file(home / "notes.mp4", "not a video");
  picker.paths = {QString::fromStdString((home / "notes.mp4").string())};
  ASSERT_TRUE(click("locate_button"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return !g.project_state().project_message().isEmpty(); }, kWaitMs));
  EXPECT_TRUE(g.project_state().project_message().startsWith("Couldn't relink to ")) << g.project_state().project_message().toStdString();
  ASSERT_TRUE(QTest::qWaitFor([this] { return item("ok_button") != nullptr; }, kWaitMs));
  QTest::keyClick(&window, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([this] { return g.project_state().project_message().isEmpty(); }, kWaitMs));
  EXPECT_TRUE(g.app_shell_state().relink_dialog_open());  // the error went first; the relink dialog stays

  // The moved file: its missing state clears and the dialog closes by itself.
  picker.paths = {QString::fromStdString((home / "moved" / "b.mp4").string())};
  ASSERT_TRUE(click("locate_button"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return g.project_state().missing_media_count() == 0; }, kWaitMs));
  for (const auto& row : media()) EXPECT_FALSE(row.missing) << row.media_id.toStdString();
  EXPECT_TRUE(QTest::qWaitFor([this] { return !g.app_shell_state().relink_dialog_open(); }, kWaitMs));
}

}  // namespace
}  // namespace velmora::ui_testing
