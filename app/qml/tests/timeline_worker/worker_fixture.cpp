#include "worker_fixture.hpp"

#include <cstdlib>
#include <string>

#include "velmora/bridge/qt_ui_poster.hpp"
#include "velmora/core/cancel.hpp"
#include "velmora/core/log.hpp"
#include "velmora/models/generator.hpp"
#include "velmora/render/engine_adapter.hpp"
#include "velmora/wiring/preview_link.hpp"
#include "velmora/worker/request.hpp"

namespace velmora::ui_testing {

namespace {

namespace cmd = worker::cmd;

// The program's own writer of the worker's updates, counting what the tests wait for.
class CountingUi final : public worker::PreviewUi {
 public:
  CountingUi(bridge::UiGlobals& g, WorkerFixture& fixture) : ui_(g), fixture_(fixture) {}

  void apply_projection(worker::ProjectProjection p) override {
    ui_.apply_projection(std::move(p));
    fixture_.projection_applied();
  }
  void bump_session_epoch() override {
    ui_.bump_session_epoch();
    fixture_.session_shown();
  }
  void show_preview_frame(worker::PreviewFrame f) override { ui_.show_preview_frame(std::move(f)); }
  void show_refreshed_frame(worker::PreviewFrame f, bool leave) override { ui_.show_refreshed_frame(std::move(f), leave); }
  void show_gesture_frames(worker::GestureFrames f) override { ui_.show_gesture_frames(std::move(f)); }
  void clear_gesture_sprite_mode() override { ui_.clear_gesture_sprite_mode(); }
  void show_export_state(worker::ExportState s) override { ui_.show_export_state(std::move(s)); }
  void show_session_error(std::string m) override { ui_.show_session_error(std::move(m)); }
  void bump_keyframe_commit_epoch() override { ui_.bump_keyframe_commit_epoch(); }
  void evict_media_thumbnail(models::MediaId m) override { ui_.evict_media_thumbnail(m); }

 private:
  wiring::QtPreviewUi ui_;
  WorkerFixture& fixture_;
};

constexpr const char* kLogTarget = "velmora_app::timeline_worker_tests";

}  // namespace

WorkerFixture::WorkerFixture(bridge::UiGlobals& globals) : globals_(globals) {}

WorkerFixture::~WorkerFixture() { stop(); }

bool WorkerFixture::start() {
  worker::PreviewWorkerConfig config;
  config.services = render::engine_services();
  config.context.poster = std::make_shared<bridge::QtUiPoster>(&globals_.project_state());
  ui_ = std::make_shared<CountingUi>(globals_, *this);
  config.context.ui = ui_;
  auto started = worker::start_preview_worker(std::move(config));
  if (!started) {
    core::log_error(kLogTarget, "the preview worker did not start: " + started.error());
    return false;
  }
  worker_.emplace(std::move(started).value());
  port_ = std::make_unique<preview_port::PreviewCommandPort>(worker_->sender());
  routers_.push_back(std::make_unique<bridge::CallbackRouter>(globals_.project_state(), *port_));
  routers_.push_back(std::make_unique<bridge::CallbackRouter>(globals_.timeline_state(), *port_));
  routers_.push_back(std::make_unique<bridge::CallbackRouter>(globals_.effects_state(), *port_));
  return true;
}

void WorkerFixture::stop() {
  routers_.clear();
  port_.reset();
  if (worker_) (void)worker_->close();
  worker_.reset();
}

void WorkerFixture::session_shown() {
  ++sessions_;
  Q_EMIT sessions_changed();
}

void WorkerFixture::projection_applied() {
  ++projections_;
  Q_EMIT projections_changed();
}

void WorkerFixture::new_project() {
  if (worker_) (void)worker_->sender().send(cmd::NewSession{});
}

QString WorkerFixture::import_media_with_sound() {
  if (!worker_) return {};
  if (!media_dir_) {
    media_dir_ = std::make_unique<test_support::TempDir>("timeline-media");
    const std::string clip = (media_dir_->path() / "tone.mp4").string();
    const std::string made = "ffmpeg -v error -y -f lavfi -i testsrc=size=160x90:rate=30:duration=4 -f lavfi "
                             "-i sine=frequency=440:duration=4 -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest '" +
                             clip + "'";
    if (std::system(made.c_str()) != 0) return {};
  }
  const core::CancelToken cancel;
  auto imported = worker::preview_request_import_media(worker_->sender(), media_dir_->path() / "tone.mp4", cancel);
  if (!imported) {
    core::log_error(kLogTarget, "import failed: " + imported.error());
    return {};
  }
  return QString::number(imported.value().media.value);
}

void WorkerFixture::drop_media(const QString& media_id, const QString& track_id, int start) {
  if (worker_) {
    (void)worker_->sender().send(cmd::DropLibraryMedia{media_id.toStdString(), track_id.toStdString(), start, 0, false});
  }
}

void WorkerFixture::drop_solid(const QString& track_id, int start, int duration) {
  if (!worker_) return;
  cmd::DropGenerated d;
  d.generator = models::Generator(models::Generator::SolidColor{{200, 40, 40, 255}});
  d.track = track_id.toStdString();
  d.start = start;
  d.duration = duration;
  (void)worker_->sender().send(std::move(d));
}

}  // namespace velmora::ui_testing
