// The timeline's two hot paths: rebuilding the rows after an edit (every published projection of
// a 5,000-clip timeline) and the work of one pointer move (the tick and row under the pointer,
// the clip or cut there, a rubber band, a drag preview).
#include <benchmark/benchmark.h>

#include <QColor>
#include <QList>
#include <string>
#include <vector>

#include "velmora/bridge/timeline_snapshot.hpp"
#include "velmora/engine/engine.hpp"
#include "velmora/models/edits/media.hpp"
#include "velmora/models/timeline.hpp"
#include "velmora/preview_port/timeline_rows.hpp"
#include "velmora/timeline/geometry.hpp"

namespace {

using namespace velmora;

constexpr int kTracks = 10;
constexpr int kClipsPerTrack = 500;  // 5,000 clips
constexpr int kClipLength = 90;

// The rows as the view model hands them over: ten tracks of abutting clips.
QList<bridge::TimelineTrackRow> rows() {
  QList<bridge::TimelineTrackRow> tracks;
  for (int t = 0; t < kTracks; ++t) {
    bridge::TimelineTrackRow track;
    track.id = QString::number(100 + t);
    track.name = QStringLiteral("Track %1").arg(t);
    track.kind = t % 2;
    track.color = QColor(0x4A, 0x6F, 0xA5);
    track.main = t == 0;
    for (int c = 0; c < kClipsPerTrack; ++c) {
      bridge::TimelineClipRow clip;
      clip.id = QString::number(t * kClipsPerTrack + c);
      clip.media_id = QString::number(c % 40);
      clip.label = QStringLiteral("clip_%1.mp4").arg(c);
      clip.start_tick = c * kClipLength;
      clip.duration_ticks = kClipLength;
      clip.rate_num = 30;
      clip.rate_den = 1;
      clip.head_room = 30;
      clip.tail_room = 30;
      track.clips.append(QVariant::fromValue(clip));
    }
    tracks.append(track);
  }
  return tracks;
}

bridge::TimelineSnapshot header() {
  bridge::TimelineSnapshot h;
  h.rate_num = 30;
  h.rate_den = 1;
  return h;
}

// The UI's share of an edit: the new rows become ProjectState.timeline with its geometry.
void BM_TimelineRowsAfterAnEdit(benchmark::State& state) {
  const QList<bridge::TimelineTrackRow> tracks = rows();
  for (auto _ : state) {
    bridge::TimelineSnapshot s = bridge::make_timeline_snapshot(header(), tracks, {});
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_TimelineRowsAfterAnEdit)->Unit(benchmark::kMillisecond);

// A 5,000-clip project as the worker publishes it: ten video tracks of one media.
worker::ProjectProjection big_projection() {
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
      (void)models::project_insert_media_clip(p, id, m.id, core::TimeRange{{0, rate}, {kClipLength, rate}},
                                              core::RationalTime{c * kClipLength * 2, rate});
    }
  }
  worker::ProjectProjection projection;
  projection.project = std::make_shared<const models::Project>(std::move(p));
  return projection;
}

// The whole rebuild on the UI thread after an edit, as the program makes it: the worker's view
// model of the published project (rebuilt into the previous projection's), then
// ProjectState.timeline with its geometry.
void BM_TimelineRowsFromProjection(benchmark::State& state) {
  const worker::ProjectProjection projection = big_projection();
  preview_port::TimelineRowsRebuild rows;
  for (auto _ : state) {
    bridge::TimelineSnapshot s = rows.rebuild(projection);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_TimelineRowsFromProjection)->Unit(benchmark::kMillisecond);

// The same with a view model made from nothing each time (the first projection of a project).
void BM_TimelineRowsFromProjectionFresh(benchmark::State& state) {
  const worker::ProjectProjection projection = big_projection();
  for (auto _ : state) {
    bridge::TimelineSnapshot s = preview_port::timeline_snapshot_from_projection(projection);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_TimelineRowsFromProjectionFresh)->Unit(benchmark::kMillisecond);

// Its two halves: the worker's view model, and the UI's rows and geometry made from it.
void BM_WorkerViewModel(benchmark::State& state) {
  const worker::ProjectProjection projection = big_projection();
  for (auto _ : state) benchmark::DoNotOptimize(worker::timeline_rows_rebuild(projection));
}
BENCHMARK(BM_WorkerViewModel)->Unit(benchmark::kMillisecond);

void BM_SnapshotFromViewModel(benchmark::State& state) {
  const worker::TimelineSnapshot rows = worker::timeline_rows_rebuild(big_projection());
  for (auto _ : state) benchmark::DoNotOptimize(preview_port::timeline_snapshot_from_rows(rows));
}
BENCHMARK(BM_SnapshotFromViewModel)->Unit(benchmark::kMillisecond);

// The same including making the rows themselves from plain values.
void BM_TimelineRowsBuiltAndSnapshot(benchmark::State& state) {
  for (auto _ : state) {
    bridge::TimelineSnapshot s = bridge::make_timeline_snapshot(header(), rows(), {});
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_TimelineRowsBuiltAndSnapshot)->Unit(benchmark::kMillisecond);

const timeline::TimelineView& view() {
  static const bridge::TimelineSnapshot s = bridge::make_timeline_snapshot(header(), rows(), {});
  return *s.geometry;
}

// One pointer position: its tick and row, and the cut a transition would take there.
void BM_HitTestPointer(benchmark::State& state) {
  const timeline::TimelineView& v = view();
  double x = 0;
  for (auto _ : state) {
    x = x > 40000 ? 0 : x + 7.3;
    const timeline::Tick tick = timeline::pointer_tick(x, -1200, 0.5);
    const std::int32_t row = timeline::row_at(300 + x / 100, 68);
    benchmark::DoNotOptimize(timeline::cut_hit(v, tick, row % kTracks, 6));
  }
}
BENCHMARK(BM_HitTestPointer)->Unit(benchmark::kMicrosecond);

// One move of a rubber band across three lanes.
void BM_MarqueeMove(benchmark::State& state) {
  const timeline::TimelineView& v = view();
  for (auto _ : state) benchmark::DoNotOptimize(timeline::selection_marquee(v, 2000, 4000, true, 0.5f, 3.2f));
}
BENCHMARK(BM_MarqueeMove)->Unit(benchmark::kMicrosecond);

// One move of a clip drag: the snapped placement over every clip's edges.
void BM_ClipMovePreview(benchmark::State& state) {
  const timeline::TimelineView& v = view();
  for (auto _ : state) benchmark::DoNotOptimize(timeline::clip_move_preview(v, "101", "700", 37, 1, 900, 6, true));
}
BENCHMARK(BM_ClipMovePreview)->Unit(benchmark::kMicrosecond);

}  // namespace
