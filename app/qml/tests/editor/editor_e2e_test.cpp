// The editor end to end on a real X display (Xvfb, no window manager, a temporary HOME): the
// whole program with the real preview worker. A new project, a clip made by the ffmpeg command
// line imported and put on the timeline through the worker, split with Ctrl+B, undone with Ctrl+Z
// and redone with Ctrl+Shift+Z; after each step the timeline the worker published and the
// project it saves are read back.
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "velmora/bridge/timeline_rows.hpp"
#include "velmora/bridge/ui_globals.hpp"
#include "velmora/bridge/ui_runtime.hpp"
#include "velmora/models/persist/project_file.hpp"
#include "velmora/test_support/files.hpp"
#include "velmora/ui_testing/quick_test_setup.hpp"
#include "velmora/wiring/program.hpp"

namespace velmora::ui_testing {
namespace {

namespace fs = std::filesystem;

constexpr int kWaitMs = 20000;

// Answers every file dialog with the given files.
struct FixedPicker final : bridge::FilePicker {
  QStringList paths;
  void pick(const bridge::FilePickRequest&, std::function<void(QStringList)> done) override { done(paths); }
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
  void TearDown() override { g_shared.reset(); }
};
const auto* const kTeardown = ::testing::AddGlobalTestEnvironment(new SharedTeardown);

// A clip of the published timeline: its id, track, start and length.
struct ShownClip {
  QString id;
  QString track;
  int start = 0;
  int length = 0;
  friend bool operator==(const ShownClip&, const ShownClip&) = default;
};

class EditorEndToEnd : public ::testing::Test {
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
    program = std::make_unique<wiring::Program>(g, shared().runtime.engine(), window,
                                                wiring::ProgramOptions{&picker, [] {}});
    ASSERT_TRUE(program->start());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  std::vector<ShownClip> shown_clips() const {
    std::vector<ShownClip> clips;
    for (const QVariant& t : g.project_state().timeline().tracks) {
      const auto track = t.value<bridge::TimelineTrackRow>();
      for (const QVariant& c : track.clips) {
        const auto clip = c.value<bridge::TimelineClipRow>();
        clips.push_back({clip.id, track.id, clip.start_tick, clip.duration_ticks});
      }
    }
    return clips;
  }
  bool wait_for_clips(std::size_t n) {
    return QTest::qWaitFor([&] { return shown_clips().size() == n; }, kWaitMs);
  }
  // The worker's project as it saves it (Ctrl+S): clip starts and lengths in timeline order.
  std::vector<std::pair<std::int64_t, std::int64_t>> saved_clips() {
    const int revision = g.project_state().projection_revision();
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return g.project_state().projection_revision() != revision && !g.project_state().project_modified(); },
        kWaitMs));
    auto project = models::project_load_from_file(g.project_state().project_path().toStdString());
    EXPECT_TRUE(project.has_value());
    std::vector<std::pair<std::int64_t, std::int64_t>> clips;
    if (!project) return clips;
    for (const auto& [id, track] : project->timeline.tracks) {
      for (const auto& [clip_id, clip] : track.clips) clips.emplace_back(clip.timeline.start.value, clip.timeline.duration.value);
    }
    std::sort(clips.begin(), clips.end());
    return clips;
  }
  std::uint64_t first_media_id() {
    auto project = models::project_load_from_file(g.project_state().project_path().toStdString());
    if (!project || project->media.empty()) return 0;
    return project->media.begin()->first.value;
  }
};

TEST_F(EditorEndToEnd, ImportSplitUndoRedoThroughTheWorker) {
  const fs::path clip = home / "clip.mp4";
  ASSERT_EQ(std::system(("ffmpeg -v error -y -f lavfi -i testsrc=size=320x240:rate=30:duration=2 -f lavfi -i "
                         "sine=frequency=440:duration=2 -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest '" +
                         clip.string() + "'")
                            .c_str()),
            0);
  picker.paths = {QString::fromStdString(clip.string())};
  start();

  // A new project from the launch screen's shortcut.
  QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !g.app_shell_state().launch_visible(); }, kWaitMs));
  ASSERT_TRUE(QTest::qWaitFor([this] { return g.project_state().has_project_path(); }, kWaitMs));

  // Import the clip (the file dialog answers with it), then put it on the timeline at tick 0 as
  // the library's drag does.
  Q_EMIT g.project_state().open_import_dialog();
  ASSERT_TRUE(QTest::qWaitFor([this] { return g.project_state().can_undo(); }, kWaitMs));
  ASSERT_TRUE(saved_clips().empty());
  const std::uint64_t media = first_media_id();
  ASSERT_NE(media, 0u);
  Q_EMIT g.project_state().drop_library_media(QString::number(media), QString(), 0, 0, false);
  ASSERT_TRUE(wait_for_clips(1));
  // Two seconds at the project's rate (a new project runs at 24 fps).
  const bridge::TimelineSnapshot& timeline = g.project_state().timeline();
  ASSERT_GT(timeline.rate_den, 0);
  const int length = 2 * timeline.rate_num / timeline.rate_den;
  const ShownClip whole = shown_clips().front();
  EXPECT_EQ(whole.start, 0);
  EXPECT_EQ(whole.length, length);
  using Spans = std::vector<std::pair<std::int64_t, std::int64_t>>;
  EXPECT_EQ(saved_clips(), (Spans{{0, length}}));

  // Select it and split at tick 24 with the shortcut: the key reaches the window's key handler.
  g.timeline_state().set_selection([&] {
    bridge::TimelineSelection s;
    s.clip_id = whole.id;
    s.track_id = whole.track;
    s.ids = {whole.id};
    return s;
  }());
  g.timeline_state().set_playhead(24);
  QTest::keyClick(&window, Qt::Key_B, Qt::ControlModifier);
  ASSERT_TRUE(wait_for_clips(2));
  const std::vector<ShownClip> halves = shown_clips();
  EXPECT_EQ(halves[0].start, 0);
  EXPECT_EQ(halves[0].length, 24);
  EXPECT_EQ(halves[1].start, 24);
  EXPECT_EQ(halves[1].length, length - 24);
  EXPECT_EQ(saved_clips(), (Spans{{0, 24}, {24, length - 24}}));

  // Undo: the whole clip again; the selection still names it.
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  ASSERT_TRUE(wait_for_clips(1));
  EXPECT_EQ(shown_clips().front(), whole);
  EXPECT_EQ(g.timeline_state().selected_clip_id(), whole.id);
  EXPECT_EQ(saved_clips(), (Spans{{0, length}}));

  // Redo: the two halves.
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(wait_for_clips(2));
  EXPECT_EQ(shown_clips(), halves);
  EXPECT_EQ(saved_clips(), (Spans{{0, 24}, {24, length - 24}}));

  // Space under the settings dialog plays nothing.
  g.app_shell_state().set_settings_dialog_open(true);
  QTest::keyClick(&window, Qt::Key_Space);
  EXPECT_FALSE(g.timeline_state().playing());
  g.app_shell_state().set_settings_dialog_open(false);

  // Space plays: the playback timer moves the playhead on; K pauses.
  QTest::keyClick(&window, Qt::Key_Space);
  EXPECT_TRUE(g.timeline_state().playing());
  EXPECT_TRUE(QTest::qWaitFor([this] { return g.timeline_state().playhead() >= 30; }, kWaitMs));
  QTest::keyClick(&window, Qt::Key_K);
  EXPECT_FALSE(g.timeline_state().playing());

  // Another project: the editor starts on it stopped at tick 0, nothing selected or marked.
  QTest::keyClick(&window, Qt::Key_I);
  EXPECT_GE(g.timeline_state().in_mark(), 30);
  QTest::keyClick(&window, Qt::Key_Space);
  const int generation = g.project_state().project_generation();
  QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return g.project_state().project_generation() != generation; }, kWaitMs));
  EXPECT_FALSE(g.timeline_state().playing());
  EXPECT_EQ(g.timeline_state().playhead(), 0);
  EXPECT_EQ(g.timeline_state().in_mark(), -1);
  EXPECT_EQ(g.timeline_state().out_mark(), -1);
  EXPECT_TRUE(g.timeline_state().selected_clip_id().isEmpty());
  EXPECT_TRUE(g.timeline_state().selected_ids().isEmpty());
  ASSERT_TRUE(wait_for_clips(0));
}

}  // namespace
}  // namespace velmora::ui_testing
