// The preview worker measured through its command channel, as the UI drives it.
//
//   EditToProjection/split|move|undo  a command on a 5,000-clip project until its projection is
//                                     posted (target: median under 5 ms); renders are a no-op
//   PlayheadFrame/hit|miss            a frame request until the 1080p panel's frame is posted, on
//                                     the real renderer (lavapipe in CI): from the frame cache, and
//                                     decoded and composited afresh
//
// Run with --benchmark_repetitions=10 for medians.

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include <unistd.h>

#include "velmora/engine/engine.hpp"
#include "velmora/models/edits/edits.hpp"
#include "velmora/models/persist/project_file.hpp"
#include "velmora/render/engine_adapter.hpp"
#include "velmora/worker/request.hpp"
#include "velmora/worker/worker.hpp"

namespace {

using namespace velmora;
using Clock = std::chrono::steady_clock;

constexpr int kTracks = 10;
constexpr int kClipsPerTrack = 500;  // 5,000 clips
constexpr std::int64_t kClipTicks = 30;

// Closures run at once on the posting thread; the UI only counts what reached it.
class CountingUi final : public worker::PreviewUi, public core::UiPoster {
 public:
  core::Result<void, std::string> post(std::function<void()> closure) override {
    closure();
    return {};
  }
  void apply_projection(worker::ProjectProjection) override { bump(projections_); }
  void show_preview_frame(worker::PreviewFrame) override { bump(frames_); }
  void show_refreshed_frame(worker::PreviewFrame, bool) override {}
  void show_gesture_frames(worker::GestureFrames) override {}
  void clear_gesture_sprite_mode() override {}
  void show_export_state(worker::ExportState) override {}
  void bump_session_epoch() override {}
  void show_session_error(std::string) override {}
  void bump_keyframe_commit_epoch() override {}
  void evict_media_thumbnail(models::MediaId) override {}

  std::uint64_t projections() { return read(projections_); }
  std::uint64_t frames() { return read(frames_); }
  // Waits until the counter passes `seen`.
  void wait_projection(std::uint64_t seen) { wait(projections_, seen); }
  void wait_frame(std::uint64_t seen) { wait(frames_, seen); }

 private:
  void bump(std::uint64_t& counter) {
    {
      std::lock_guard lock(mutex_);
      ++counter;
    }
    changed_.notify_all();
  }
  std::uint64_t read(const std::uint64_t& counter) {
    std::lock_guard lock(mutex_);
    return counter;
  }
  void wait(const std::uint64_t& counter, std::uint64_t seen) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return counter > seen; });
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t projections_ = 0;
  std::uint64_t frames_ = 0;
};

class NullRenderer final : public engine::Renderer {
 public:
  void set_use_proxies(bool) override {}
  void clear_caches() override {}
  void bind_media_proxy(models::MediaId, const std::filesystem::path&) override {}
  void forget_media(models::MediaId) override {}
  void invalidate_media(models::MediaId) override {}
  core::Result<core::RgbaImage, engine::RenderError> render_frame(const models::Project&, core::RationalTime,
                                                                  std::uint32_t, std::uint32_t,
                                                                  const engine::RenderOverrides&) override {
    return core::RgbaImage{};
  }
  std::optional<engine::CanvasSize> measure_generator(const models::Generator&, engine::CanvasSize,
                                                      std::uint32_t) override {
    return std::nullopt;
  }
  core::Result<void, engine::RenderError> render_scaled_into_sink(const models::Project&, core::RationalTime,
                                                                  std::uint32_t, std::uint32_t,
                                                                  const engine::RenderOverrides&, bool,
                                                                  core::FrameSink& sink) override {
    (void)sink.allocate(2, 2);
    return {};
  }
};

struct Running {
  std::shared_ptr<CountingUi> ui = std::make_shared<CountingUi>();
  std::optional<worker::PreviewWorker> worker;

  explicit Running(engine::EngineServices services) {
    worker::PreviewWorkerConfig config;
    config.services = std::move(services);
    config.context.poster = ui;
    config.context.ui = ui;
    worker.emplace(std::move(start_preview_worker(std::move(config))).value());
  }
  const worker::CommandSender& tx() { return worker->sender(); }
  // Sends the command and waits for the projection it publishes; the time it took.
  double edit(worker::PreviewCommand c) {
    const std::uint64_t seen = ui->projections();
    const auto start = Clock::now();
    (void)tx().send(std::move(c));
    ui->wait_projection(seen);
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
  double frame(std::int64_t tick) {
    const std::uint64_t seen = ui->frames();
    const auto start = Clock::now();
    (void)tx().send(worker::PreviewCommand{worker::cmd::RenderFrame{tick}});
    ui->wait_frame(seen);
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
};

// The generated media and project live here until the benchmarks end.
struct Scratch {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("velmora-worker-bench-" + std::to_string(::getpid()));
  Scratch() { std::filesystem::create_directories(dir); }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

const std::filesystem::path& scratch_dir() {
  static const Scratch scratch;
  return scratch.dir;
}

// 5,000 clips of one media on ten video tracks (the first main), saved to a file the worker opens.
std::filesystem::path big_project_file() {
  models::Project p = engine::project_new("bench", 30, 1);
  models::MediaSource m;
  m.id = models::id_allocate<models::MediaId>().value();
  m.path = "/bench/missing.mp4";
  m.width = 1920;
  m.height = 1080;
  m.frame_rate = core::Rational{30, 1};
  m.duration = core::RationalTime{36000, core::Rational{30, 1}};
  m.has_audio = true;
  models::project_insert_media(p, m);
  const core::Rational rate{30, 1};
  for (int t = 0; t < kTracks; ++t) {
    models::Track track;
    track.id = models::id_allocate<models::TrackId>().value();
    track.name = "V" + std::to_string(t + 1);
    track.main = t == 0;
    const models::TrackId id = models::timeline_add_track(p.timeline, std::move(track));
    for (int c = 0; c < kClipsPerTrack; ++c) {
      (void)models::project_insert_media_clip(p, id, m.id,
                                              core::TimeRange{core::RationalTime{0, rate}, core::RationalTime{kClipTicks, rate}},
                                              core::RationalTime{c * kClipTicks * 2, rate});
    }
  }
  const auto file = scratch_dir() / "big.velmora";
  (void)models::project_save_to_file(p, file);
  return file;
}

engine::EngineServices null_services() {
  engine::EngineServices s;
  s.make_renderer = []() -> core::Result<std::unique_ptr<engine::Renderer>, engine::RenderError> {
    return std::unique_ptr<engine::Renderer>(std::make_unique<NullRenderer>());
  };
  return s;
}

// The first clip of the main track, and that track.
std::pair<std::string, std::string> first_main_clip(const models::Project& p) {
  for (const auto& [id, t] : p.timeline.tracks) {
    if (!t.main) continue;
    return {std::to_string(models::track_clips_sorted(t).front()->id.value), std::to_string(id.value)};
  }
  return {};
}

enum class Edit { Split, Move, Undo };

void EditToProjection(benchmark::State& state, Edit kind) {
  Running r(null_services());
  core::CancelToken never;
  if (!worker::preview_request_open_project(r.tx(), big_project_file(), never)) {
    state.SkipWithError("the benchmark project did not open");
    return;
  }
  (void)r.tx().send(worker::PreviewCommand{worker::cmd::ToggleMainTrackMagnet{false}});
  const auto [clip, track] = first_main_clip(*worker::preview_request_project_snapshot(r.tx()));
  bool there = false;
  for (auto _ : state) {
    double seconds = 0;
    switch (kind) {
      case Edit::Split:
        seconds = r.edit(worker::PreviewCommand{worker::cmd::SplitClip{clip, 10}});
        (void)r.edit(worker::PreviewCommand{worker::cmd::Undo{}});
        break;
      case Edit::Move:  // into the gap after it and back
        seconds = r.edit(worker::PreviewCommand{worker::cmd::MoveClip{clip, track, there ? 0 : kClipTicks, 0, false}});
        there = !there;
        break;
      case Edit::Undo:
        (void)r.edit(worker::PreviewCommand{worker::cmd::SplitClip{clip, 10}});
        seconds = r.edit(worker::PreviewCommand{worker::cmd::Undo{}});
        break;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK_CAPTURE(EditToProjection, split, Edit::Split)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EditToProjection, move, Edit::Move)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EditToProjection, undo, Edit::Undo)->UseManualTime()->Unit(benchmark::kMillisecond);

void PlayheadFrame(benchmark::State& state, bool hit) {
  const auto media = scratch_dir() / "1080p.mp4";
  if (!std::filesystem::exists(media) &&
      std::system(("ffmpeg -v error -y -f lavfi -i testsrc2=size=1920x1080:rate=30:duration=10 -c:v libx264 "
                   "-preset ultrafast -pix_fmt yuv420p '" + media.string() + "'").c_str()) != 0) {
    state.SkipWithError("ffmpeg could not make the 1080p media");
    return;
  }
  Running r(render::engine_services());
  core::CancelToken never;
  const auto imported = worker::preview_request_import_media(r.tx(), media, never);
  if (!imported) {
    state.SkipWithError(imported.error().c_str());
    return;
  }
  (void)r.edit(worker::PreviewCommand{worker::cmd::DropLibraryMedia{std::to_string(imported->media.value), "", 0, 0, false}});
  (void)r.frame(0);  // the 1080p panel: the worker renders 1440 × 816
  (void)r.tx().send(worker::PreviewCommand{worker::cmd::SetViewportSize{1920, 1080}});
  (void)r.frame(5);
  std::int64_t tick = 5;
  for (auto _ : state) {
    if (!hit) {
      (void)worker::preview_request_frame_cache_clear(r.tx(), never);
      tick = (tick + 9) % 230;  // steps past the prefetch range: each request is a miss
    }
    state.SetIterationTime(r.frame(tick));
  }
}
BENCHMARK_CAPTURE(PlayheadFrame, hit, true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayheadFrame, miss, false)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
