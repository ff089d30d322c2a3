// The preview canvas's hot paths on a 5,000-clip timeline: building the canvas scene with every
// published projection, and the geometry of one pointer move during a drag (the clip under the
// pointer, the gesture step, the transform frame and the sprite's placement the bindings redraw).
#include <benchmark/benchmark.h>

#include <string>

#include "velmora/preview/canvas_frame.hpp"
#include "velmora/preview/scene_from_rows.hpp"
#include "velmora/preview/transform_drag.hpp"

namespace {

using namespace velmora;

constexpr int kTracks = 10;
constexpr int kClipsPerTrack = 500;  // 5,000 clips
constexpr int kClipLength = 90;

// Ten video tracks of abutting 1080p clips, each a little smaller and off the centre, with a
// keyframed position every other clip.
worker::TimelineSnapshot rows() {
  worker::TimelineSnapshot rows;
  rows.rate_num = 30;
  rows.canvas_width = 1920;
  rows.canvas_height = 1080;
  for (int t = 0; t < kTracks; ++t) {
    worker::TrackRow track;
    track.id = std::to_string(100 + t);
    for (int c = 0; c < kClipsPerTrack; ++c) {
      worker::ClipRow clip;
      clip.id = std::to_string(t * kClipsPerTrack + c);
      clip.media_id = std::to_string(c % 40);
      clip.start = c * kClipLength;
      clip.duration = kClipLength;
      clip.intrinsic_width = 1920;
      clip.intrinsic_height = 1080;
      clip.scale = 0.5f;
      clip.position_x = 0.01f * static_cast<float>(t);
      if (c % 2 == 0) {
        clip.position_keys = {worker::KeyframeRow{0, 0, 0, 0, 0, clip.start, 0, 0},
                              worker::KeyframeRow{0, 0, 0, 0, 0, clip.start + 60, 0.2f, 0.1f}};
      }
      track.clips.push_back(std::move(clip));
    }
    rows.tracks.push_back(std::move(track));
  }
  return rows;
}

void BM_CanvasSceneFromRows(benchmark::State& state) {
  const worker::TimelineSnapshot r = rows();
  for (auto _ : state) benchmark::DoNotOptimize(preview::canvas_scene_from_rows(r));
}
BENCHMARK(BM_CanvasSceneFromRows)->Unit(benchmark::kMillisecond);

// The playhead in the last clips, so the hit test and the id searches walk every lane and clip.
void BM_PointerMoveDuringADrag(benchmark::State& state) {
  const preview::CanvasScene scene = preview::canvas_scene_from_rows(rows());
  const preview::ViewInputs view{960, 540, 1, 0, 0};
  const std::int32_t tick = (kClipsPerTrack - 1) * kClipLength + 30;
  const std::string id = std::to_string(kTracks * kClipsPerTrack - 1);
  float x = 300;
  for (auto _ : state) {
    x = x > 600 ? 300 : x + 1;
    benchmark::DoNotOptimize(preview::hit_clip(scene, tick, {x, 270}, view));
    const preview::TransformDrag d = preview::drag_move(scene, id, tick, {{300, 270}, {x, 270}}, view, 6);
    benchmark::DoNotOptimize(preview::selection_frame(scene, id, tick, view, d.values()));
    benchmark::DoNotOptimize(preview::sprite_placement(scene, id, tick, view, d.values()));
  }
}
BENCHMARK(BM_PointerMoveDuringADrag)->Unit(benchmark::kMicrosecond);

}  // namespace
