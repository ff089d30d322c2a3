#pragma once
// The real preview worker behind the timeline's Quick tests: its engine and renderer (lavapipe in
// CI), the preview port routing ProjectState, TimelineState and EffectsState to it, and its
// updates written into the globals by the program's own writer (wiring::QtPreviewUi). QML reaches it as the
// `WorkerFixture` singleton of Velmora.Testing:
//
//   WorkerFixture.new_project()                        // an empty project; `sessions` + 1 once shown
//   const media = WorkerFixture.import_media_with_sound()
//   WorkerFixture.drop_media(media, "", 0)              // onto the main track
//   tryVerify(() => ProjectState.timeline.tracks.length === 1)

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "velmora/bridge/callback_router.hpp"
#include "velmora/bridge/ui_globals.hpp"
#include "velmora/preview_port/preview_port.hpp"
#include "velmora/test_support/files.hpp"
#include "velmora/worker/preview_ui.hpp"
#include "velmora/worker/worker.hpp"

namespace velmora::ui_testing {

class WorkerFixture final : public QObject {
  Q_OBJECT
  // Sessions shown so far: raised after a new project's first projection was applied.
  Q_PROPERTY(int sessions READ sessions NOTIFY sessions_changed)
  // Projections applied so far.
  Q_PROPERTY(int projections READ projections NOTIFY projections_changed)

 public:
  explicit WorkerFixture(bridge::UiGlobals& globals);
  ~WorkerFixture() override;

  // Starts the worker and routes the callbacks to it; false (with the reason logged) when it
  // cannot start, for example without a Vulkan device.
  bool start();
  // Drops the routes and joins the worker.
  void stop();

  int sessions() const { return sessions_; }
  int projections() const { return projections_; }
  void session_shown();
  void projection_applied();

  Q_INVOKABLE void new_project();
  // A 4 s clip with pictures and a tone, made by ffmpeg once per run and imported; its media id,
  // "" when it cannot be made or imported.
  Q_INVOKABLE QString import_media_with_sound();
  // The media as a clip on the track ("" lets the worker choose, the empty main track first).
  Q_INVOKABLE void drop_media(const QString& media_id, const QString& track_id, int start);
  // A solid colour clip on the track ("" makes a new one).
  Q_INVOKABLE void drop_solid(const QString& track_id, int start, int duration);

 Q_SIGNALS:
  void sessions_changed();
  void projections_changed();

 private:
  bridge::UiGlobals& globals_;
  std::shared_ptr<worker::PreviewUi> ui_;  // the worker holds it weakly
  std::optional<worker::PreviewWorker> worker_;
  std::unique_ptr<preview_port::PreviewCommandPort> port_;
  std::vector<std::unique_ptr<bridge::CallbackRouter>> routers_;
  std::unique_ptr<test_support::TempDir> media_dir_;
  int sessions_ = 0;
  int projections_ = 0;
};

}  // namespace velmora::ui_testing
