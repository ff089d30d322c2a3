// The library suite with the real workers: the preview worker (its engine and renderer, lavapipe
// in CI) and the thumbnail worker, wired as the program wires them: the preview port and the
// context port on ProjectState, the media bin link between the thumbnail worker and the bins, the
// window's file drop handling. The file dialogs are a fake that answers with the test's paths.
#include <QCoreApplication>
#include <QQmlEngine>
#include <memory>

#include "../library_testing.hpp"
#include "velmora/bridge/callback_router.hpp"
#include "velmora/bridge/qt_ui_poster.hpp"
#include "velmora/bridge/timeline_geometry_wiring.hpp"
#include "velmora/library/thumbnails.hpp"
#include "velmora/preview_port/preview_port.hpp"
#include "velmora/render/engine_adapter.hpp"
#include "velmora/ui_testing/quick_test_setup.hpp"
#include "velmora/wiring/file_drop_filter.hpp"
#include "velmora/wiring/media_bin_link.hpp"
#include "velmora/wiring/preview_context_port.hpp"
#include "velmora/wiring/preview_link.hpp"
#include "velmora/worker/worker.hpp"

namespace velmora::ui_testing {
namespace {

struct Rig {
  explicit Rig(bridge::UiGlobals& g) : media_bin(g, &caches) {}
  ~Rig() {
    routers.clear();
    drops.reset();
    context_port.reset();
    edit_port.reset();
    if (preview) (void)preview->close();
    preview.reset();
    thumbnails.reset();
    guard.reset();
  }

  library::PictureCaches caches;
  wiring::MediaBinLink media_bin;
  FakeFilePicker picker;
  std::unique_ptr<QObject> guard = std::make_unique<QObject>();
  std::unique_ptr<library::ThumbnailWorker> thumbnails;
  std::shared_ptr<wiring::QtPreviewUi> ui;
  std::optional<worker::PreviewWorker> preview;
  std::unique_ptr<preview_port::PreviewCommandPort> edit_port;
  std::unique_ptr<wiring::PreviewContextPort> context_port;
  std::unique_ptr<wiring::FileDropFilter> drops;
  std::unique_ptr<LibraryTesting> testing;
  std::vector<std::unique_ptr<bridge::CallbackRouter>> routers;
};

Rig* rig = nullptr;

const bool kRegistered = register_suite_setup([](TestHarness& harness) {
  bridge::UiGlobals& g = harness.globals();
  bridge::wire_timeline_geometry(g);
  rig = new Rig(g);
  // Everything stops while the application object still exists: no worker outlives it.
  qAddPostRoutine([] {
    delete rig;
    rig = nullptr;
  });

  library::ThumbnailWorkerEnv env;
  env.poster = std::make_shared<bridge::QtUiPoster>(rig->guard.get());
  env.caches = &rig->caches;
  env.view = &rig->media_bin;
  env.activity = std::make_shared<library::PreviewActivity>();
  auto spawned = library::spawn_thumbnail_worker(std::move(env));
  if (!spawned) qFatal("the thumbnail worker could not start");
  rig->thumbnails = std::move(spawned).value();

  rig->ui = std::make_shared<wiring::QtPreviewUi>(g, &rig->media_bin);
  worker::PreviewWorkerConfig config;
  config.services = render::engine_services();
  config.context.poster = std::make_shared<bridge::QtUiPoster>(&g.project_state());
  config.context.ui = rig->ui;
  config.context.thumbnails = rig->thumbnails->sender();
  auto started = worker::start_preview_worker(std::move(config));
  if (!started) qFatal("the preview worker could not start (it needs a Vulkan device: lavapipe)");
  rig->preview.emplace(std::move(started).value());

  rig->edit_port = std::make_unique<preview_port::PreviewCommandPort>(rig->preview->sender());
  rig->context_port = std::make_unique<wiring::PreviewContextPort>(g, rig->preview->sender(), rig->picker, [] { return 1.0; });
  rig->routers.push_back(std::make_unique<bridge::CallbackRouter>(g.project_state(), *rig->edit_port));
  rig->routers.push_back(std::make_unique<bridge::CallbackRouter>(g.project_state(), *rig->context_port));
  rig->drops = std::make_unique<wiring::FileDropFilter>(g, rig->preview->sender());
  rig->testing = std::make_unique<LibraryTesting>(rig->picker, *rig->drops);
  qmlRegisterSingletonInstance<LibraryTesting>("Velmora.Testing", 1, 0, "LibraryTesting", rig->testing.get());
});

}  // namespace
}  // namespace velmora::ui_testing
