// The preview panel with the real preview worker behind it (its engine and renderer, lavapipe in
// CI), on a real X display: a project with a two-coloured image clip shows the clip's colours in
// the canvas area, and a corner drag on the canvas reaches the worker as exactly one transform
// commit with the gesture's values, after which the preview shows the smaller picture.
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "velmora/bridge/callback_router.hpp"
#include "velmora/bridge/qt_ui_poster.hpp"
#include "velmora/bridge/timeline_geometry_wiring.hpp"
#include "velmora/bridge/transform_geometry_wiring.hpp"
#include "velmora/bridge/ui_globals.hpp"
#include "velmora/bridge/ui_runtime.hpp"
#include "velmora/core/cancel.hpp"
#include "velmora/preview/canvas_scene.hpp"
#include "velmora/preview_port/preview_port.hpp"
#include "velmora/render/engine_adapter.hpp"
#include "velmora/test_support/files.hpp"
#include "velmora/ui_testing/screenshot.hpp"
#include "velmora/wiring/preview_context_port.hpp"
#include "velmora/wiring/preview_link.hpp"
#include "velmora/worker/request.hpp"
#include "velmora/worker/worker.hpp"

namespace velmora::ui_testing {
namespace {

namespace cmd = worker::cmd;

const QColor kLeft(0xE0, 0x3C, 0x28);
const QColor kRight(0x28, 0x50, 0xE0);

// The program's file dialogs are not needed here.
class NoFiles final : public bridge::FilePicker {
 public:
  void pick(const bridge::FilePickRequest&, std::function<void(QStringList)> done) override { done({}); }
};

// Counts the transform commits among the callbacks while the program's port sends them on.
class CommitCounter final : public bridge::CallbackPort {
 public:
  void call(const bridge::UiCall& call) override {
    if (call.callback == QLatin1String("set_transform")) ++commits;
  }
  int commits = 0;
};

// Whether the panel's conditional child of that name exists now.
bool loader_active(QQuickView& view, const char* name) {
  const QObject* loader = view.rootObject() ? view.rootObject()->findChild<QObject*>(QLatin1String(name)) : nullptr;
  return loader && loader->property("active").toBool();
}

bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

// A point of the canvas area in window coordinates (the area lies at (10, 50) of the page).
QPoint in_window(double x, double y) { return QPoint(static_cast<int>(10 + x), static_cast<int>(50 + y)); }

TEST(PreviewWithTheWorker, AColouredClipShowsAndACornerDragCommitsOnce) {
  test_support::TempDir dir{"preview-screenshot"};
  const auto image = dir.path() / "halves.png";
  ASSERT_TRUE(run("ffmpeg -v error -y -f lavfi -i color=c=0xE03C28:s=160x180 -f lavfi -i color=c=0x2850E0:s=160x180 "
                  "-filter_complex hstack -frames:v 1 '" + image.string() + "'"));

  // One record of globals per process; the engine goes before the application does (its image
  // loading thread cannot end once the application has).
  bridge::UiGlobals g;
  bridge::wire_timeline_geometry(g);
  bridge::install_transform_geometry(g.transform_geometry());
  bridge::UiRuntime rt(g);
  auto ui = std::make_shared<wiring::QtPreviewUi>(g);
  worker::PreviewWorkerConfig config;
  config.services = render::engine_services();
  config.context.poster = std::make_shared<bridge::QtUiPoster>(&g.project_state());
  config.context.ui = ui;
  auto started = worker::start_preview_worker(std::move(config));
  ASSERT_TRUE(started.has_value()) << "the preview worker needs a Vulkan device (lavapipe)";
  worker::PreviewWorker preview = std::move(started).value();
  // The program's two preview ports: the edits (gestures included) and the render size.
  NoFiles no_files;
  auto edits = std::make_unique<preview_port::PreviewCommandPort>(preview.sender());
  auto context = std::make_unique<wiring::PreviewContextPort>(g, preview.sender(), no_files, [] { return 1.0; });
  CommitCounter counter;
  std::vector<std::unique_ptr<bridge::CallbackRouter>> routers;
  routers.push_back(std::make_unique<bridge::CallbackRouter>(g.project_state(), *edits));
  routers.push_back(std::make_unique<bridge::CallbackRouter>(g.project_state(), *context));
  routers.push_back(std::make_unique<bridge::CallbackRouter>(g.drop_target_state(), *context));
  routers.push_back(std::make_unique<bridge::CallbackRouter>(g.project_state(), counter));

  const core::CancelToken never;
  const auto imported = worker::preview_request_import_media(preview.sender(), image, never);
  ASSERT_TRUE(imported.has_value()) << imported.error();
  ASSERT_TRUE(preview.sender().send(cmd::DropLibraryMedia{std::to_string(imported->media.value), "", 0, 0, false}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return g.project_state().timeline().canvas &&
                                           !g.project_state().timeline().canvas->lanes.empty(); }, 20000));
  const std::string clip = g.project_state().timeline().canvas->lanes[0].clips.at(0).id;

  QQuickView view(&rt.engine(), nullptr);
  view.setResizeMode(QQuickView::SizeViewToRootObject);
  view.setSource(QUrl::fromLocalFile(QStringLiteral(VELMORA_PREVIEW_TEST_DIR "/PreviewPage.qml")));
  ASSERT_EQ(view.status(), QQuickView::Ready) << view.errors().value(0).toString().toStdString();
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  ASSERT_TRUE(preview.sender().send(cmd::RenderFrame{0}));

  // The canvas (1920 × 1080) fills the 780 × 486 area's width from y 23.625: the clip's left half
  // is red, its right half blue, and the bands above and below show the panel.
  const QPoint left = in_window(195, 243);
  const QPoint right = in_window(585, 243);
  const QPoint band = in_window(390, 10);
  QImage shot;
  const bool shown = QTest::qWaitFor([&] {
    shot = view.grabWindow();
    return colour_matches(shot, left, kLeft, 6) && colour_matches(shot, right, kRight, 6);
  }, 20000);
  EXPECT_TRUE(shown) << "left " << pixel(shot, left).name().toStdString() << " right "
                     << pixel(shot, right).name().toStdString();
  EXPECT_TRUE(colour_matches(shot, band, g.theme_state().palette().surface_popup())) << pixel(shot, band).name().toStdString();

  // At zoom 0.5 the canvas shows from (195, 133.3125) to (585, 352.6875) of the area, and the clip's
  // bottom-right corner handle sits on that corner. Dragged halfway to the anchor (390, 243), the
  // clip is half as large.
  g.drop_target_state().set_preview_zoom(0.5);
  g.timeline_state().set_selected_clip_id(QString::fromStdString(clip));
  ASSERT_TRUE(QTest::qWaitFor([&] { return loader_active(view, "selection_outline"); }, 5000));
  const QPoint corner = in_window(585, 353);
  const QPoint half = in_window(488, 298);
  const bridge::TransformDragResult expected = g.transform_geometry().drag_scale(
      g.project_state().timeline(), QString::fromStdString(clip), 0, 585, 353, 488, 298, 780, 486, 0.5, 0, 0);
  QTest::mousePress(&view, Qt::LeftButton, {}, corner);
  QTest::mouseMove(&view, in_window(540, 330));
  QTest::mouseMove(&view, half);

  // While the corner is held the worker's gesture layers stand in for the frame: the dragged
  // clip's own image, placed by the panel, already shows it halved; nothing is committed yet.
  const QPoint edge = in_window(205, 243);  // inside the canvas, outside the halved clip
  const bool live = QTest::qWaitFor([&] {
    if (!loader_active(view, "gesture_subject_image")) return false;
    shot = view.grabWindow();
    return colour_matches(shot, edge, Qt::black, 2) && colour_matches(shot, in_window(340, 243), kLeft, 6) &&
           colour_matches(shot, in_window(440, 243), kRight, 6);
  }, 20000);
  EXPECT_TRUE(live) << "edge " << pixel(shot, edge).name().toStdString();
  EXPECT_FALSE(loader_active(view, "preview_frame_image"));
  EXPECT_EQ(counter.commits, 0);

  QTest::mouseRelease(&view, Qt::LeftButton, {}, half);
  EXPECT_EQ(counter.commits, 1);

  // After the commit the worker's new frame comes back as the one composite image.
  const bool smaller = QTest::qWaitFor([&] {
    if (!loader_active(view, "preview_frame_image")) return false;
    shot = view.grabWindow();
    return colour_matches(shot, edge, Qt::black, 2) && colour_matches(shot, in_window(340, 243), kLeft, 6);
  }, 20000);
  EXPECT_TRUE(smaller) << "edge " << pixel(shot, edge).name().toStdString();
  const std::optional<models::Project> project = worker::preview_request_project_snapshot(preview.sender());
  ASSERT_TRUE(project.has_value());
  const models::Clip* committed = models::project_clip_by_id(*project, models::ClipId(std::stoull(clip)));
  ASSERT_NE(committed, nullptr);
  const models::TransformValues values = models::animated_transform_at(committed->transform, 0);
  EXPECT_FLOAT_EQ(values.scale, static_cast<float>(expected.scale));
  EXPECT_NEAR(values.scale, 0.5f, 0.01f);
  EXPECT_EQ(values.position_x, 0.0f);

  routers.clear();
  edits.reset();
  context.reset();
  (void)preview.close();
}

}  // namespace
}  // namespace velmora::ui_testing
