// Undo and redo on a 5,000-clip project, and the live memory of a full 100-entry history whose
// entries each hold a whole keyframe-heavy clip.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "velmora/engine/engine.hpp"
#include "velmora/models/edits/edits.hpp"
#include "velmora/models/timeline.hpp"

namespace {

// Live heap bytes, counted by the replaced global allocation functions below.
std::atomic<std::int64_t> g_live_bytes{0};

}  // namespace

void* operator new(std::size_t size) {
  auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
  if (block == nullptr) throw std::bad_alloc();
  *block = size;
  g_live_bytes.fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed);
  return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}
void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(p) - sizeof(std::max_align_t));
  g_live_bytes.fetch_sub(static_cast<std::int64_t>(*block), std::memory_order_relaxed);
  std::free(block);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using namespace velmora;
using core::Rational;
using core::RationalTime;
using core::TimeRange;

constexpr Rational kRate{30, 1};
RationalTime t(std::int64_t v) { return RationalTime{v, kRate}; }

class NullRenderer final : public engine::Renderer {
 public:
  void set_use_proxies(bool) override {}
  void clear_caches() override {}
  void bind_media_proxy(models::MediaId, const std::filesystem::path&) override {}
  void forget_media(models::MediaId) override {}
  void invalidate_media(models::MediaId) override {}
  core::Result<core::RgbaImage, engine::RenderError> render_frame(const models::Project&, RationalTime, std::uint32_t,
                                                                  std::uint32_t, const engine::RenderOverrides&) override {
    return core::RgbaImage{};
  }
  std::optional<engine::CanvasSize> measure_generator(const models::Generator&, engine::CanvasSize,
                                                      std::uint32_t) override {
    return std::nullopt;
  }
};

engine::Engine make_engine(std::size_t limit) {
  engine::EngineServices services;
  services.make_renderer = []() -> core::Result<std::unique_ptr<engine::Renderer>, engine::RenderError> {
    return std::unique_ptr<engine::Renderer>(std::make_unique<NullRenderer>());
  };
  return engine::engine_new_untitled(limit, services).value();
}

struct LongTimeline {
  models::Project project = engine::project_new("bench", 30, 1);
  models::TrackId track;
  std::vector<models::ClipId> clips;

  explicit LongTimeline(int count, int keyframes = 0) {
    models::Track t0;
    t0.id = models::id_allocate<models::TrackId>().value();
    track = models::timeline_add_track(project.timeline, t0);
    models::MediaSource m;
    m.id = models::id_allocate<models::MediaId>().value();
    m.path = "/bench.mp4";
    m.width = 1920;
    m.height = 1080;
    m.frame_rate = kRate;
    m.duration = t(1'000'000);
    models::project_insert_media(project, m);
    for (int i = 0; i < count; ++i) {
      auto id = models::project_insert_media_clip(project, track, m.id, TimeRange{t(0), t(300)}, t(i * 300LL));
      clips.push_back(id.value());
      for (int k = 0; k < keyframes; ++k) {
        const auto param = models::ClipParam::of(k % 2 == 0 ? models::ClipParamKind::Scale : models::ClipParamKind::Opacity);
        (void)models::project_set_param_keyframe(project, id.value(), param, t(i * 300LL + k % 300),
                                                 models::ParamValue::scalar(0.5f), models::Easing{});
      }
    }
  }
};

// One undo and one redo of a single edit on a 5,000-clip track.
template <class MakeAction>
void undo_redo(benchmark::State& state, MakeAction make_action) {
  LongTimeline timeline(5000);
  engine::Engine e = make_engine(100);
  e.replace_project(timeline.project);
  if (!e.apply(make_action(timeline)).has_value()) {
    state.SkipWithError("edit refused");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(e.undo());
    benchmark::DoNotOptimize(e.redo());
  }
}

void BM_UndoRedoClipProperty(benchmark::State& state) {
  undo_redo(state, [](const LongTimeline& l) { return engine::Action::SetClipSpeed{l.clips[2500], 2, 1, false}; });
}
void BM_UndoRedoRippleDelete(benchmark::State& state) {
  undo_redo(state, [](const LongTimeline& l) { return engine::Action::RippleDelete{l.clips[0]}; });
}
void BM_UndoRedoShiftClips(benchmark::State& state) {
  undo_redo(state, [](const LongTimeline& l) { return engine::Action::ShiftClips{t(0), t(10), l.track}; });
}
void BM_UndoRedoRemoveTrack(benchmark::State& state) {
  undo_redo(state, [](const LongTimeline& l) { return engine::Action::RemoveTrack{l.track}; });
}
BENCHMARK(BM_UndoRedoClipProperty);
BENCHMARK(BM_UndoRedoRippleDelete);
BENCHMARK(BM_UndoRedoShiftClips);
BENCHMARK(BM_UndoRedoRemoveTrack);

// Fills a 100-entry history with property edits of clips that carry `keyframes` keyframes each,
// and reports the live bytes the history holds.
void BM_FullHistoryMemory(benchmark::State& state) {
  const int keyframes = static_cast<int>(state.range(0));
  LongTimeline timeline(100, keyframes);
  std::int64_t held = 0;
  for (auto _ : state) {
    engine::Engine e = make_engine(100);
    e.replace_project(timeline.project);
    const std::int64_t before = g_live_bytes.load();
    for (int i = 0; i < 100; ++i) {
      auto applied = e.apply(engine::Action::SetClipSpeed{timeline.clips[static_cast<std::size_t>(i)], 2, 1, false});
      if (!applied.has_value()) {
        state.SkipWithError("edit refused");
        return;
      }
    }
    held = g_live_bytes.load() - before;
    benchmark::DoNotOptimize(e);
  }
  state.counters["history_bytes"] = static_cast<double>(held);
  state.counters["bytes_per_entry"] = static_cast<double>(held) / 100.0;
}
BENCHMARK(BM_FullHistoryMemory)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
