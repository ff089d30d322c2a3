// The timeline body with the real preview worker (its engine and renderer, lavapipe in CI): clips
// dropped through the worker's command channel come back in its projections and are drawn at
// their ticks on their lanes, and the timeline's own edits (a split raised by ProjectState and
// sent by the preview port) come back as new blocks.
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "velmora/bridge/callback_router.hpp"
#include "velmora/bridge/qt_ui_poster.hpp"
#include "velmora/bridge/timeline_rows.hpp"
#include "velmora/bridge/timeline_geometry_wiring.hpp"
#include "velmora/bridge/ui_globals.hpp"
#include "velmora/bridge/ui_runtime.hpp"
#include "velmora/preview_port/preview_port.hpp"
#include "velmora/preview_port/timeline_rows.hpp"
#include "velmora/render/engine_adapter.hpp"
#include "velmora/test_support/files.hpp"
#include "velmora/worker/worker.hpp"

namespace velmora::ui_testing {
namespace {

namespace cmd = worker::cmd;

bridge::UiGlobals& wired_globals() {
  static bridge::UiGlobals globals;
  static const bool wired = (bridge::wire_timeline_geometry(globals), true);
  (void)wired;
  return globals;
}

bridge::UiRuntime& runtime() {
  static bridge::UiRuntime runtime(wired_globals());
  return runtime;
}

// The UI side of the worker, as far as the timeline needs it: every projection becomes
// ProjectState.timeline.
class TimelineUi final : public worker::PreviewUi {
 public:
  explicit TimelineUi(bridge::UiGlobals& g) : g_(g) {}
  void apply_projection(worker::ProjectProjection p) override {
    g_.project_state().set_timeline(preview_port::timeline_snapshot_from_projection(p));
    ++projections;
  }
  void show_preview_frame(worker::PreviewFrame) override {}
  void show_refreshed_frame(worker::PreviewFrame, bool) override {}
  void show_gesture_frames(worker::GestureFrames) override {}
  void clear_gesture_sprite_mode() override {}
  void show_export_state(worker::ExportState) override {}
  void bump_session_epoch() override {}
  void show_session_error(std::string) override {}
  void bump_keyframe_commit_epoch() override {}
  void evict_media_thumbnail(models::MediaId) override {}

  int projections = 0;  // applied so far

 private:
  bridge::UiGlobals& g_;
};

QQuickItem* find_block(QQuickItem* item, const QString& clip_id) {
  if (item->property("clip_id").toString() == clip_id && item->property("block_width").isValid()) return item;
  for (QQuickItem* child : item->childItems()) {
    if (QQuickItem* found = find_block(child, clip_id)) return found;
  }
  return nullptr;
}

// The row of the track holding `clip_id` and the clip's row, from ProjectState.timeline.
struct Placed {
  int row = -1;
  bridge::TimelineClipRow clip;
  QString track_id;
};
Placed placed(const bridge::TimelineSnapshot& s, const QString& clip_id) {
  for (int r = 0; r < s.tracks.size(); ++r) {
    const auto track = s.tracks[r].value<bridge::TimelineTrackRow>();
    for (const QVariant& c : track.clips) {
      const auto clip = c.value<bridge::TimelineClipRow>();
      if (clip.id == clip_id) return {r, clip, track.id};
    }
  }
  return {};
}

int clip_count(const bridge::TimelineSnapshot& s) {
  int clips = 0;
  for (const QVariant& t : s.tracks) clips += static_cast<int>(t.value<bridge::TimelineTrackRow>().clips.size());
  return clips;
}

cmd::DropGenerated drop(models::Generator generator, std::string track, std::int64_t start, std::int64_t duration) {
  cmd::DropGenerated d;
  d.generator = std::move(generator);
  d.track = std::move(track);
  d.start = start;
  d.duration = duration;
  return d;
}

bool every_clip_has_a_block(QQuickView& view, const bridge::TimelineSnapshot& s) {
  for (const QVariant& t : s.tracks) {
    for (const QVariant& c : t.value<bridge::TimelineTrackRow>().clips) {
      if (find_block(view.rootObject(), c.value<bridge::TimelineClipRow>().id) == nullptr) return false;
    }
  }
  return true;
}

// Every clip of the timeline: a block whose window position and size follow from its row.
void expect_blocks_at_their_ticks(QQuickView& view, const bridge::TimelineSnapshot& s) {
  const double zoom = wired_globals().timeline_state().zoom();
  for (const QVariant& t : s.tracks) {
    for (const QVariant& c : t.value<bridge::TimelineTrackRow>().clips) {
      const auto clip = c.value<bridge::TimelineClipRow>();
      const Placed p = placed(s, clip.id);
      QQuickItem* block = find_block(view.rootObject(), clip.id);
      ASSERT_NE(block, nullptr) << clip.id.toStdString();
      const QPointF at = block->mapToItem(view.rootObject(), QPointF(0, 0));
      EXPECT_DOUBLE_EQ(at.x(), 160 + clip.start_tick * zoom) << clip.id.toStdString();
      EXPECT_DOUBLE_EQ(at.y(), 70 + (p.row + 1) * 68 + 2.5) << clip.id.toStdString();
      EXPECT_DOUBLE_EQ(block->width(), clip.duration_ticks * zoom) << clip.id.toStdString();
    }
  }
}

TEST(TimelineWithTheWorker, ProjectionsBecomeBlocksAndTimelineEditsComeBack) {
  bridge::UiGlobals& g = wired_globals();
  bridge::UiRuntime& rt = runtime();
  auto ui = std::make_shared<TimelineUi>(g);
  worker::PreviewWorkerConfig config;
  config.services = render::engine_services();
  config.context.poster = std::make_shared<bridge::QtUiPoster>(&g.project_state());
  config.context.ui = ui;
  auto started = worker::start_preview_worker(std::move(config));
  ASSERT_TRUE(started.has_value()) << "the preview worker needs a Vulkan device (lavapipe)";
  worker::PreviewWorker preview = std::move(started).value();
  auto port = std::make_unique<preview_port::PreviewCommandPort>(preview.sender());
  auto router = std::make_unique<bridge::CallbackRouter>(g.project_state(), *port);
  // Waits (running the UI's event loop) until the published timeline holds that many clips.
  const auto wait_clips = [&](int n) {
    return QTest::qWaitFor([&] { return ui->projections > 0 && clip_count(g.project_state().timeline()) == n; }, 20000);
  };
  ASSERT_TRUE(wait_clips(0));

  // A title, a solid colour, and a second title on the first one's track.
  models::Generator::Text title;
  title.content = "Hello";
  ASSERT_TRUE(preview.sender().send(drop(title, "", 0, 60)).has_value());
  ASSERT_TRUE(preview.sender().send(drop(models::Generator::SolidColor{{200, 40, 40, 255}}, "", 30, 90)).has_value());
  ASSERT_TRUE(wait_clips(2));
  const bridge::TimelineSnapshot two = g.project_state().timeline();
  ASSERT_EQ(two.tracks.size(), 2);
  QString text_track;
  QString solid_clip;
  for (const QVariant& t : two.tracks) {
    const auto track = t.value<bridge::TimelineTrackRow>();
    if (track.kind == 2) text_track = track.id;
    if (track.kind == 3) solid_clip = track.clips.value(0).value<bridge::TimelineClipRow>().id;
  }
  ASSERT_FALSE(text_track.isEmpty());
  ASSERT_FALSE(solid_clip.isEmpty());
  ASSERT_TRUE(preview.sender().send(drop(title, text_track.toStdString(), 90, 30)).has_value());
  ASSERT_TRUE(wait_clips(3));

  QQuickView view(&rt.engine(), nullptr);
  view.setResizeMode(QQuickView::SizeViewToRootObject);
  view.setSource(QUrl::fromLocalFile(QStringLiteral(VELMORA_TIMELINE_TEST_DIR "/TimelinePage.qml")));
  ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const bridge::TimelineSnapshot three = g.project_state().timeline();
  expect_blocks_at_their_ticks(view, three);

  // The timeline's split of the solid clip at 45 goes out through the port and comes back as two.
  g.project_state().split_clip(solid_clip, 45);
  ASSERT_TRUE(wait_clips(4));
  const bridge::TimelineSnapshot split = g.project_state().timeline();
  const Placed left = placed(split, solid_clip);
  ASSERT_GE(left.row, 0);
  EXPECT_EQ(left.clip.start_tick, 30);
  EXPECT_EQ(left.clip.duration_ticks, 15);
  EXPECT_EQ(split.tracks[left.row].value<bridge::TimelineTrackRow>().clips.size(), 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return every_clip_has_a_block(view, split); }, 20000));
  expect_blocks_at_their_ticks(view, split);

  router.reset();
  port.reset();
  (void)preview.close();
}

QQuickItem* find_named(QQuickItem* item, const QString& name) {
  if (item->objectName() == name) return item;
  for (QQuickItem* child : item->childItems()) {
    if (QQuickItem* found = find_named(child, name)) return found;
  }
  return nullptr;
}

std::vector<QQuickItem*> all_named(QQuickItem* item, const QString& name) {
  std::vector<QQuickItem*> out;
  if (item->objectName() == name) out.push_back(item);
  for (QQuickItem* child : item->childItems()) {
    for (QQuickItem* found : all_named(child, name)) out.push_back(found);
  }
  return out;
}

// A left-button drag by `by` in a few steps, each delivered before the next.
void drag(QQuickView& view, QPoint from, QPoint by) {
  QTest::mousePress(&view, Qt::LeftButton, {}, from);
  for (int step = 1; step <= 4; ++step) {
    QTest::mouseMove(&view, from + by * step / 4);
    QCoreApplication::processEvents();
  }
  QTest::mouseRelease(&view, Qt::LeftButton, {}, from + by);
}

QPoint centre(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }

void select(bridge::UiGlobals& g, const Placed& p) {
  g.timeline_state().set_selected_ids({p.clip.id});
  g.timeline_state().set_selected_track_id(p.track_id);
  g.timeline_state().set_selected_clip_id(p.clip.id);
}

// A sound clip's fade handle and a title's keyframe marks, driven with the pointer: the edits go
// out through the preview port and come back in the worker's projections; a keyframe removal
// comes back with an undo.
TEST(TimelineWithTheWorker, FadeHandlesAndKeyframeMarksEditTheProject) {
  bridge::UiGlobals& g = wired_globals();
  bridge::UiRuntime& rt = runtime();
  g.timeline_state().set_zoom(3);
  auto ui = std::make_shared<TimelineUi>(g);
  worker::PreviewWorkerConfig config;
  config.services = render::engine_services();
  config.context.poster = std::make_shared<bridge::QtUiPoster>(&g.project_state());
  config.context.ui = ui;
  auto started = worker::start_preview_worker(std::move(config));
  ASSERT_TRUE(started.has_value()) << "the preview worker needs a Vulkan device (lavapipe)";
  worker::PreviewWorker preview = std::move(started).value();
  auto port = std::make_unique<preview_port::PreviewCommandPort>(preview.sender());
  auto routers = bridge::route_all_callbacks(g, *port);
  const auto wait_clips = [&](int n) {
    return QTest::qWaitFor([&] { return ui->projections > 0 && clip_count(g.project_state().timeline()) == n; }, 20000);
  };
  ASSERT_TRUE(wait_clips(0));

  // Two seconds of tone dropped on the timeline, and a title above it.
  test_support::TempDir dir("clip-marks");
  const std::filesystem::path tone = dir / "tone.wav";
  ASSERT_EQ(std::system(("ffmpeg -v error -y -f lavfi -i sine=frequency=440:sample_rate=48000:duration=2 -ac 2 '" +
                         tone.string() + "'").c_str()), 0);
  ASSERT_TRUE(preview.sender().send(cmd::DropImportFiles{{tone}, cmd::DropTarget{0, 0}}).has_value());
  ASSERT_TRUE(wait_clips(1));
  models::Generator::Text title;
  title.content = "Keys";
  ASSERT_TRUE(preview.sender().send(drop(title, "", 0, 60)).has_value());
  ASSERT_TRUE(wait_clips(2));
  QString sound_id, title_id;
  for (const QVariant& t : g.project_state().timeline().tracks) {
    const auto track = t.value<bridge::TimelineTrackRow>();
    const QString id = track.clips.value(0).value<bridge::TimelineClipRow>().id;
    (track.kind == 1 ? sound_id : title_id) = id;
  }
  ASSERT_FALSE(sound_id.isEmpty());
  ASSERT_FALSE(title_id.isEmpty());
  for (std::int64_t tick : {10, 40}) {
    cmd::SetParamKeyframe key;
    key.clip = title_id.toStdString();
    key.tick = tick;
    key.param = models::ClipParamKind::Opacity;
    key.x = 0.5F;
    ASSERT_TRUE(preview.sender().send(std::move(key)).has_value());
  }
  const auto keys_are = [&](QList<int> ticks) {
    return QTest::qWaitFor([&] { return placed(g.project_state().timeline(), title_id).clip.keyframe_ticks == ticks; },
                           20000);
  };
  ASSERT_TRUE(keys_are({10, 40}));

  QQuickView view(&rt.engine(), nullptr);
  view.setResizeMode(QQuickView::SizeViewToRootObject);
  view.setSource(QUrl::fromLocalFile(QStringLiteral(VELMORA_TIMELINE_TEST_DIR "/TimelinePage.qml")));
  ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

  // The fade-in knob sits on the sound clip's left edge; released 60 px to the right it makes
  // that share of the two seconds the fade-in.
  const Placed sound = placed(g.project_state().timeline(), sound_id);
  ASSERT_GT(sound.clip.duration_ticks, 20);
  select(g, sound);
  QQuickItem* block = find_block(view.rootObject(), sound_id);
  ASSERT_NE(block, nullptr);
  const double expected_fade = 60.0 / block->width() * 2.0;
  QQuickItem* knob = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (knob = find_named(block, QStringLiteral("fade_in_knob"))) != nullptr; }));
  const QPoint from = centre(knob);
  drag(view, from, QPoint(60, 0));
  ASSERT_TRUE(QTest::qWaitFor([&] { return placed(g.project_state().timeline(), sound_id).clip.fade_in > 0.1; }, 20000));
  EXPECT_NEAR(placed(g.project_state().timeline(), sound_id).clip.fade_in, expected_fade, 0.05);
  EXPECT_DOUBLE_EQ(placed(g.project_state().timeline(), sound_id).clip.fade_out, 0.0);

  // The title's marks: a right press removes the keyframes at 10, undo brings them back, and a
  // drag of 10 ticks moves those at 40 to 50.
  select(g, placed(g.project_state().timeline(), title_id));
  QQuickItem* title_block = find_block(view.rootObject(), title_id);
  ASSERT_NE(title_block, nullptr);
  std::vector<QQuickItem*> marks;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (marks = all_named(title_block, QStringLiteral("keyframe_marker"))).size() == 2; }));
  std::sort(marks.begin(), marks.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
  QTest::mouseClick(&view, Qt::RightButton, {}, centre(marks[0]));
  ASSERT_TRUE(keys_are({40}));
  EXPECT_EQ(title_block->property("hint_text").toString(), QStringLiteral("Keyframes removed. Press Ctrl+Z to undo."));
  g.project_state().undo();
  ASSERT_TRUE(keys_are({10, 40}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return (marks = all_named(title_block, QStringLiteral("keyframe_marker"))).size() == 2; }));
  std::sort(marks.begin(), marks.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
  const QPoint mark = centre(marks[1]);
  const int ten_ticks = static_cast<int>(std::lround(10 * title_block->property("pixels_per_tick").toDouble()));
  drag(view, mark, QPoint(ten_ticks, 0));
  EXPECT_TRUE(keys_are({10, 50}));

  routers.clear();
  port.reset();
  (void)preview.close();
}

}  // namespace
}  // namespace velmora::ui_testing
