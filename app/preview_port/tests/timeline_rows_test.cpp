// A project's published timeline as ProjectState.timeline: the worker's rows, converted field by
// field, and the timeline geometry and the preview canvas's scene built beside them.
#include "velmora/preview_port/timeline_rows.hpp"

#include <gtest/gtest.h>

#include "velmora/bridge/timeline_snapshot.hpp"
#include "velmora/engine/engine.hpp"
#include "velmora/models/edits/media.hpp"
#include "velmora/models/timeline.hpp"
#include "velmora/preview/canvas_scene.hpp"

namespace velmora::preview_port {
namespace {

// A 30 fps project: a main video track with two clips of a 10 s media, a locked audio track, and
// a red marker at 2 s.
models::Project project() {
  models::Project p = engine::project_new("Trip", 30, 1);
  models::MediaSource m;
  m.id = models::id_allocate<models::MediaId>().value();
  m.path = "/media/beach.mp4";
  m.width = 1920;
  m.height = 1080;
  m.frame_rate = core::Rational{30, 1};
  m.duration = core::RationalTime{300, core::Rational{30, 1}};
  m.has_audio = true;
  models::project_insert_media(p, m);
  const core::Rational rate{30, 1};
  models::Track video;
  video.id = models::id_allocate<models::TrackId>().value();
  video.name = "Video";
  video.main = true;
  const models::TrackId v = models::timeline_add_track(p.timeline, video);
  models::Track audio;
  audio.id = models::id_allocate<models::TrackId>().value();
  audio.kind = models::TrackKind::Audio;
  audio.name = "Audio";
  audio.locked = true;
  models::timeline_add_track(p.timeline, audio);
  EXPECT_TRUE(models::project_insert_media_clip(p, v, m.id, {{30, rate}, {60, rate}}, {0, rate}).has_value());
  EXPECT_TRUE(models::project_insert_media_clip(p, v, m.id, {{0, rate}, {90, rate}}, {60, rate}).has_value());
  // A cross fade on the cut between the two clips.
  models::Track* track = models::timeline_track_by_id_mut(p.timeline, v);
  const auto sorted = models::track_clips_sorted(*track);
  models::track_set_transition(*track, models::Transition{sorted[0]->id, sorted[1]->id, "crossfade", 12});
  models::Marker marker;
  marker.id = models::id_allocate<models::MarkerId>().value();
  marker.tick = core::RationalTime{60, rate};
  marker.name = "Drop";
  marker.color = models::MarkerColor::Red;
  EXPECT_TRUE(models::timeline_insert_marker(p.timeline, marker).has_value());
  return p;
}

TEST(TimelineRows, TheWorkersRowsBecomeTheSnapshotAndItsGeometry) {
  const models::Project p = project();
  const bridge::TimelineSnapshot s = timeline_snapshot_from_rows(worker::timeline_rows_rebuild(p, {}, {}));
  EXPECT_EQ(s.project_name, QStringLiteral("Trip"));
  EXPECT_EQ(s.rate_num, 30);
  EXPECT_EQ(s.rate_den, 1);
  ASSERT_EQ(s.tracks.size(), 2);
  // Rows come in the reverse of the timeline's order: the last track of the order on top.
  const auto top = s.tracks[0].value<bridge::TimelineTrackRow>();
  EXPECT_EQ(top.id, QString::number(p.timeline.order.back().value));
  const int video_row = top.main ? 0 : 1;
  const auto audio = s.tracks[1 - video_row].value<bridge::TimelineTrackRow>();
  EXPECT_EQ(audio.name, QStringLiteral("Audio"));
  EXPECT_TRUE(audio.locked);
  EXPECT_EQ(audio.kind, 1);
  const auto video = s.tracks[video_row].value<bridge::TimelineTrackRow>();
  EXPECT_TRUE(video.main);
  EXPECT_EQ(video.color, QColor("#4a6fa5"));
  ASSERT_EQ(video.clips.size(), 2);
  const auto first = video.clips[0].value<bridge::TimelineClipRow>();
  const auto second = video.clips[1].value<bridge::TimelineClipRow>();
  EXPECT_EQ(first.start_tick, 0);
  EXPECT_EQ(first.duration_ticks, 60);
  EXPECT_EQ(first.head_room, 30);   // the source frames before its in-point
  EXPECT_EQ(first.tail_room, 210);  // and after its out-point
  EXPECT_EQ(first.label, QStringLiteral("beach.mp4"));
  EXPECT_TRUE(first.has_audio);
  EXPECT_EQ(second.start_tick, 60);
  EXPECT_EQ(second.duration_ticks, 90);
  EXPECT_TRUE(first.audio_extractable);  // pictures and sound on a video track, no sound taken out yet
  ASSERT_EQ(video.transitions.size(), 1);
  const auto fade = video.transitions[0].value<bridge::TimelineTransitionRow>();
  EXPECT_EQ(fade.label, QStringLiteral("Cross Fade"));
  EXPECT_EQ(fade.clip_id, first.id);
  EXPECT_EQ(fade.transition_id, QStringLiteral("crossfade"));
  EXPECT_EQ(fade.cut_tick, 60);
  EXPECT_EQ(fade.duration_ticks, 12);
  EXPECT_TRUE(audio.transitions.isEmpty());
  ASSERT_EQ(s.markers.size(), 1);
  const auto marker = s.markers[0].value<bridge::TimelineMarkerRow>();
  EXPECT_EQ(marker.tick, 60);
  EXPECT_EQ(marker.color_name, QStringLiteral("red"));

  const auto view = bridge::geometry_of(s);
  ASSERT_EQ(view->lanes.size(), 2u);
  const timeline::Lane& lane = view->lanes[static_cast<std::size_t>(video_row)];
  EXPECT_TRUE(view->lanes[static_cast<std::size_t>(1 - video_row)].locked);
  EXPECT_EQ(lane.clips[1].id, second.id.toStdString());
  EXPECT_EQ(lane.clips[1].start, 60);
  EXPECT_EQ(lane.clips[0].head_room, 30);
  EXPECT_EQ(view->markers, std::vector<timeline::Tick>{60});

  // The preview canvas reads the same lanes and clips, with their boxes' inputs.
  ASSERT_NE(s.canvas, nullptr);
  EXPECT_EQ(s.canvas->canvas_width, static_cast<float>(s.canvas_width));
  ASSERT_EQ(s.canvas->lanes.size(), 2u);
  const preview::CanvasLane& shown = s.canvas->lanes[static_cast<std::size_t>(video_row)];
  EXPECT_TRUE(s.canvas->lanes[static_cast<std::size_t>(1 - video_row)].audio);
  ASSERT_EQ(shown.clips.size(), 2u);
  EXPECT_EQ(shown.clips[1].id, second.id.toStdString());
  EXPECT_TRUE(shown.clips[1].has_source);
  EXPECT_EQ(shown.clips[1].start, 60);
}

TEST(TimelineRows, ClipBlockDecorationsFromTheWorkerRow) {
  worker::ClipRow c;
  c.id = "5";
  c.media_id = "9";
  c.source_in_s = 2.5f;
  c.speed = 2;
  c.speed_label = "2x";
  c.reversed = true;
  c.capabilities = std::vector<bool>(12, false);
  c.capabilities[9] = true;   // reversible
  c.capabilities[11] = true;  // audio extractable
  c.volume_path = "M 0.0 500.0 L 1000.0 500.0";
  const auto key = [](std::int32_t tick) {
    worker::KeyframeRow k;
    k.tick = tick;
    return k;
  };
  c.scale_keys = {key(40), key(10)};
  c.volume_keys = {key(40), key(25)};
  c.kind = "ellipse";
  c.color = worker::RowColor{10, 20, 30, 200};
  c.text.content = "Hi";
  worker::ClipRow short_flags = c;
  short_flags.id = "6";
  short_flags.media_id = "8";
  short_flags.capabilities = {true};  // fewer flags than expected: the missing ones are off
  worker::TimelineSnapshot rows;
  rows.tracks.resize(1);
  rows.tracks[0].clips = {c, short_flags};
  const bridge::TimelineSnapshot s = timeline_snapshot_from_rows(rows);
  const auto track = s.tracks[0].value<bridge::TimelineTrackRow>();
  const auto first = track.clips[0].value<bridge::TimelineClipRow>();
  EXPECT_DOUBLE_EQ(first.source_in, 2.5);
  EXPECT_DOUBLE_EQ(first.speed, 2);
  EXPECT_EQ(first.speed_label, QStringLiteral("2x"));
  EXPECT_TRUE(first.reversed);
  EXPECT_TRUE(first.can_reverse);
  EXPECT_FALSE(first.can_ripple_delete);
  EXPECT_TRUE(first.audio_extractable);
  EXPECT_EQ(first.volume_path, QStringLiteral("M 0.0 500.0 L 1000.0 500.0"));
  EXPECT_EQ(first.keyframe_ticks, (QList<int>{10, 40}));  // transform keyframes once each, in order
  ASSERT_EQ(first.volume_keyframes.size(), 2);
  EXPECT_EQ(first.volume_keyframes[1].value<bridge::TimelineVolumeKeyRow>().tick, 25);
  EXPECT_EQ(first.generator_kind, QStringLiteral("ellipse"));
  EXPECT_EQ(first.generator_color, QColor(10, 20, 30, 200));
  EXPECT_EQ(first.text, QStringLiteral("Hi"));
  const auto second = track.clips[1].value<bridge::TimelineClipRow>();
  EXPECT_FALSE(second.can_reverse);
  EXPECT_FALSE(second.audio_extractable);
}

TEST(TimelineRows, TheMediaPoolBecomesTheBinsRows) {
  models::Project p = project();
  const models::MediaId beach = p.media.begin()->first;
  models::MediaSource song;
  song.id = models::id_allocate<models::MediaId>().value();
  song.path = "/media/song.mp3";
  song.duration = core::RationalTime{48000 * 5, core::Rational{48000, 1}};
  song.has_audio = true;
  models::project_insert_media(p, song);
  const MediaBinRows rows = media_bin_rows(worker::timeline_rows_rebuild(p, {}, {song.id}));
  ASSERT_EQ(rows.media.size(), 2);
  const bridge::MediaBinItem& video = rows.media[0].id == QString::number(beach.value) ? rows.media[0] : rows.media[1];
  const bridge::MediaBinItem& audio = rows.media[0].id == QString::number(song.id.value) ? rows.media[0] : rows.media[1];
  EXPECT_EQ(video.name, QStringLiteral("beach.mp4"));
  EXPECT_EQ(video.path, QStringLiteral("/media/beach.mp4"));
  EXPECT_EQ(video.duration_ticks, 300);  // 10 s at the timeline's 30 fps
  EXPECT_FALSE(video.duration_text.isEmpty());
  EXPECT_EQ(video.clip_count, 2);
  EXPECT_EQ(video.width, 1920);
  EXPECT_TRUE(video.has_audio);
  EXPECT_FALSE(video.audio_only);
  EXPECT_FALSE(video.missing);
  EXPECT_TRUE(video.thumbnail.isNull());  // the UI's cache fills it
  EXPECT_TRUE(audio.audio_only);
  EXPECT_TRUE(audio.missing);  // named in the projection's missing set
  EXPECT_EQ(audio.duration_ticks, 150);
  EXPECT_EQ(audio.clip_count, 0);
  ASSERT_EQ(rows.audio.size(), 1);  // the audio bin keeps the audio-only rows
  EXPECT_EQ(rows.audio[0], audio);
}

TEST(TimelineRows, AProjectionIsRebuiltWhole) {
  worker::ProjectProjection projection;
  projection.project = std::make_shared<const models::Project>(project());
  const bridge::TimelineSnapshot a = timeline_snapshot_from_projection(projection);
  const bridge::TimelineSnapshot b = timeline_snapshot_from_projection(projection);
  EXPECT_EQ(a.tracks, b.tracks);
  EXPECT_FALSE(a == b);  // each projection is a new timeline for the UI
}

// The pool's media with their missing state, which the relink dialog lists.
TEST(TimelineRows, ThePoolsMediaCarryTheirMissingState) {
  models::Project p = project();
  models::MediaSource gone;
  gone.id = models::id_allocate<models::MediaId>().value();
  gone.path = "/media/gone.wav";
  gone.has_audio = true;
  models::project_insert_media(p, gone);
  worker::ProjectProjection projection;
  projection.project = std::make_shared<const models::Project>(p);
  projection.missing_media = {gone.id};
  const bridge::TimelineSnapshot s = timeline_snapshot_from_projection(projection);
  ASSERT_EQ(s.media.size(), 2);
  int missing = 0;
  for (const QVariant& v : s.media) {
    const auto row = v.value<bridge::ProjectMediaRow>();
    const bool is_gone = row.media_id == QString::number(gone.id.value);
    EXPECT_EQ(row.missing, is_gone);
    EXPECT_EQ(row.path, is_gone ? "/media/gone.wav" : "/media/beach.mp4");
    EXPECT_EQ(row.name, is_gone ? "gone.wav" : "beach.mp4");
    missing += row.missing ? 1 : 0;
  }
  EXPECT_EQ(missing, 1);
}

}  // namespace
}  // namespace velmora::preview_port
