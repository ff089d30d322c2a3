// Split, move, trim and ripple shift on one track of 5,000 abutting ten-tick clips. Each edit is
// undone outside the timed region so every iteration edits the same project.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "velmora/models/edits/layout.hpp"
#include "velmora/models/edits/media.hpp"
#include "velmora/models/edits/split_trim.hpp"

namespace velmora::models {
namespace {

constexpr core::Rational kRate{30, 1};
constexpr std::int64_t kClips = 5000;
constexpr std::int64_t kLength = 10;

struct LongTrack {
  Project project;
  TrackId track;
  std::vector<ClipId> clips;

  LongTrack() {
    project.timeline = timeline_new(kRate.num, kRate.den);
    Track t;
    t.id = *id_allocate<TrackId>();
    t.kind = TrackKind::Video;
    track = timeline_add_track(project.timeline, std::move(t));
    MediaSource media;
    media.id = *id_allocate<MediaId>();
    media.frame_rate = kRate;
    media.duration = core::RationalTime(kClips * kLength, kRate);
    const MediaId media_id = project_insert_media(project, media);
    for (std::int64_t i = 0; i < kClips; ++i) {
      const core::TimeRange source({i * kLength, kRate}, {kLength, kRate});
      clips.push_back(*project_insert_media_clip(project, track, media_id, source, {i * kLength, kRate}));
    }
  }
  ClipId middle() const { return clips[clips.size() / 2]; }
  std::int64_t middle_start() const { return static_cast<std::int64_t>(clips.size() / 2) * kLength; }
};

void BM_SplitClip(benchmark::State& state) {
  LongTrack t;
  const Clip original = *project_clip_by_id(t.project, t.middle());
  for (auto _ : state) {
    auto right = project_split_clip(t.project, t.middle(), {t.middle_start() + kLength / 2, kRate});
    benchmark::DoNotOptimize(right);
    state.PauseTiming();
    (void)timeline_remove_clip(t.project.timeline, *right);
    *project_clip_by_id_mut(t.project, t.middle()) = original;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SplitClip);

void BM_MoveClip(benchmark::State& state) {
  LongTrack t;
  const core::RationalTime home{t.middle_start(), kRate};
  const core::RationalTime away{kClips * kLength + 100, kRate};
  bool out = false;
  for (auto _ : state) {
    out = !out;
    auto moved = project_move_clip(t.project, t.middle(), t.track, out ? away : home);
    benchmark::DoNotOptimize(moved);
  }
}
BENCHMARK(BM_MoveClip);

void BM_TrimClip(benchmark::State& state) {
  LongTrack t;
  bool shorter = false;
  for (auto _ : state) {
    shorter = !shorter;
    const core::TimeRange range({t.middle_start(), kRate}, {shorter ? kLength / 2 : kLength, kRate});
    auto trimmed = project_trim_clip(t.project, t.middle(), range);
    benchmark::DoNotOptimize(trimmed);
  }
}
BENCHMARK(BM_TrimClip);

void BM_ShiftTrackClips(benchmark::State& state) {
  LongTrack t;
  bool forward = false;
  for (auto _ : state) {
    forward = !forward;
    const std::int64_t at = forward ? t.middle_start() : t.middle_start() + kLength;
    auto shifted = project_shift_track_clips(t.project, t.track, {at, kRate}, {forward ? kLength : -kLength, kRate});
    benchmark::DoNotOptimize(shifted);
  }
}
BENCHMARK(BM_ShiftTrackClips);

}  // namespace
}  // namespace velmora::models
