// The library's workers measured on generated media.
//
//   ProxyEncode4K           a 3840×2160 30 fps 10-second clip to its 960×540 proxy through the
//                           proxy worker; counter x_realtime = clip length / encode time
//   FilmstripTiles1080p     40 filmstrip tiles of a 1080p clip asked for at once, one request
//                           each (as the timeline's misses arrive); first_tile_ms, all_tiles_ms
//   AudioUnderruns3Tracks   30 s of playback of three audio tracks through the mixer on SDL's
//                           dummy driver (SDL_AUDIODRIVER=dummy); underruns after the first half
//                           second (target 0), startup_underruns before it
//
// The renderer runs on the machine's Vulkan device (lavapipe without a GPU).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "velmora/engine/engine.hpp"
#include "velmora/library/audio.hpp"
#include "velmora/library/media_naming.hpp"
#include "velmora/library/proxy.hpp"
#include "velmora/library/strips.hpp"
#include "velmora/models/edits/media.hpp"

namespace {

namespace fs = std::filesystem;
using namespace velmora;
using namespace velmora::library;
using Clock = std::chrono::steady_clock;

// A scratch folder removed with everything in it.
struct Scratch {
  fs::path dir;
  Scratch() {
    std::string tmpl = (fs::temp_directory_path() / "velmora-library-bench-XXXXXX").string();
    dir = ::mkdtemp(tmpl.data());
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void ffmpeg(const std::string& args, const fs::path& out) {
  const std::string cmd = "ffmpeg -v error -y " + args + " '" + out.string() + "'";
  if (std::system(cmd.c_str()) != 0) std::abort();
}

void BM_ProxyEncode4K(benchmark::State& state) {
  Scratch s;
  const fs::path src = s.dir / "uhd.mp4";
  ffmpeg("-f lavfi -i testsrc2=size=3840x2160:rate=30:duration=10 -c:v libx264 -preset ultrafast -pix_fmt yuv420p", src);
  double seconds = 0.0;
  for (auto _ : state) {
    auto layout = settings::storage_layout_shared_new(settings::storage_layout_new(s.dir / ("cache-" + std::to_string(state.iterations()))).value());
    auto slot = std::make_shared<ProxySlot>();
    auto [tx, rx] = core::channel<worker::PreviewCommand>();
    slot->set(tx);
    auto proxy = std::move(*spawn_proxy_worker({layout, slot, std::make_shared<PreviewActivity>()}));
    const auto start = Clock::now();
    (void)proxy->sender().send(worker::ProxyRequest{src, models::MediaId(1), 3840, 2160});
    if (!rx.recv_timeout(std::chrono::minutes(30))) state.SkipWithError("no proxy");
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    proxy->shutdown();
  }
  state.counters["x_realtime"] = 10.0 * static_cast<double>(state.iterations()) / seconds;
}
BENCHMARK(BM_ProxyEncode4K)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arrival times of the closures the strip worker posts (they are not run: the caches belong to
// a UI thread this benchmark does not have).
struct ArrivalClock final : core::UiPoster {
  core::Result<void, std::string> post(std::function<void()>) override {
    std::lock_guard lock(mutex);
    arrivals.push_back(Clock::now());
    return {};
  }
  std::size_t count() {
    std::lock_guard lock(mutex);
    return arrivals.size();
  }
  std::mutex mutex;
  std::vector<Clock::time_point> arrivals;
};

void BM_FilmstripTiles1080p(benchmark::State& state) {
  Scratch s;
  const fs::path src = s.dir / "hd.mp4";
  ffmpeg("-f lavfi -i testsrc2=size=1920x1080:rate=30:duration=40 -c:v libx264 -preset ultrafast -pix_fmt yuv420p", src);
  double first_ms = 0.0;
  double all_ms = 0.0;
  for (auto _ : state) {
    auto poster = std::make_shared<ArrivalClock>();
    PictureCaches caches;
    auto strips = std::move(*spawn_strip_worker({poster, &caches, nullptr, std::make_shared<PreviewActivity>()}));
    const models::MediaId media(1);
    (void)strips->sender().send(worker::StripRegister{media, src});
    const auto start = Clock::now();
    for (int i = 0; i < 40; ++i) {
      (void)strips->sender().send(worker::StripFilmstrip{media, media_file_version(src), {i * 1'000'000LL}});
    }
    while (poster->count() < 40) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    first_ms += std::chrono::duration<double, std::milli>(poster->arrivals.front() - start).count();
    all_ms += std::chrono::duration<double, std::milli>(poster->arrivals.back() - start).count();
    strips->shutdown();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["first_tile_ms"] = first_ms / n;
  state.counters["all_tiles_ms"] = all_ms / n;
}
BENCHMARK(BM_FilmstripTiles1080p)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

worker::MixerProject three_tracks(const fs::path& dir) {
  models::Project p = engine::project_new("audio", 30, 1);
  for (int t = 0; t < 3; ++t) {
    const fs::path file = dir / ("tone" + std::to_string(t) + ".wav");
    ffmpeg("-f lavfi -i sine=frequency=" + std::to_string(220 * (t + 1)) + ":sample_rate=48000:duration=35 -ac 2", file);
    models::MediaSource m;
    m.id = models::id_allocate<models::MediaId>().value();
    m.path = file;
    m.frame_rate = {1000, 1};
    m.duration = core::RationalTime(35'000, {1000, 1});
    m.has_audio = true;
    models::project_insert_media(p, m);
    models::Track track;
    track.id = models::id_allocate<models::TrackId>().value();
    track.kind = models::TrackKind::Audio;
    track.name = "A" + std::to_string(t + 1);
    models::timeline_add_track(p.timeline, track);
    (void)models::project_insert_media_clip(p, track.id, m.id, core::TimeRange({0, {1000, 1}}, {35'000, {1000, 1}}),
                                            {0, {30, 1}});
  }
  return worker::MixerProject(new models::Project(std::move(p)));
}

void BM_AudioUnderruns3Tracks(benchmark::State& state) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Scratch s;
  auto project = three_tracks(s.dir);
  auto layer = sdl_audio_device_layer();
  for (auto _ : state) {
    AudioOutput output = audio_output_open(*layer);
    if (!output.has_device()) {
      state.SkipWithError("no audio device, even the dummy one");
      return;
    }
    PreviewActivity activity;
    audio_mixer_send_project(output.handle(), project);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    transport_play(output.handle(), activity, 0, 1, 1);
    // The first callbacks after play may come before the mix's first block (its readers open
    // then): reported apart from the dropouts while the mixer feeds the device.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::uint64_t at_start = output.handle().clock->underruns.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(29'500));
    transport_stop(output.handle(), activity);
    state.counters["startup_underruns"] = static_cast<double>(at_start);
    state.counters["underruns"] = static_cast<double>(output.handle().clock->underruns.load() - at_start);
    state.counters["seconds_played"] = static_cast<double>(output.handle().clock->frames_played.load()) / 48000.0;
  }
}
BENCHMARK(BM_AudioUnderruns3Tracks)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
