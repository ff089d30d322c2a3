// The timeline view model: rows, labels and the numbers the inspector shows.

#include <gtest/gtest.h>

#include "fixture.hpp"
#include "velmora/worker/timeline_view.hpp"
#include "view_labels.hpp"

namespace velmora::worker::testing {
namespace {

core::RationalTime seconds(double s) { return core::RationalTime{static_cast<std::int64_t>(s * 1000), {1000, 1}}; }

TEST(TimelineView, Labels) {
  EXPECT_EQ(clip_duration_label(seconds(3725)), "1:02:05");
  EXPECT_EQ(clip_duration_label(seconds(125.4)), "2:05");
  EXPECT_EQ(clip_duration_label(seconds(12.34)), "12.3s");
  EXPECT_EQ(clip_duration_label(seconds(59.96)), "60.0s");
  EXPECT_EQ(clip_duration_label(core::RationalTime{10, {0, 1}}), "0.0s");
  EXPECT_EQ(media_duration_label(seconds(75)), "01:15");
  EXPECT_EQ(media_duration_label(seconds(3725)), "1:02:05");
  EXPECT_EQ(media_duration_label(core::RationalTime{10, {0, 1}}), "");
  EXPECT_EQ(lut_label("/luts/velmora-warm_film-look.cube"), "Warm Film Look");
  EXPECT_EQ(lut_stem("/luts/velmora-warm_film-look.cube"), "velmora-warm_film-look");

  models::Clip clip;
  EXPECT_EQ(speed_label(clip), "");
  clip.reversed = true;
  EXPECT_EQ(speed_label(clip), "R");
  clip.speed = core::Rational{2, 1};
  EXPECT_EQ(speed_label(clip), "2x R");
  clip.reversed = false;
  clip.speed = core::Rational{1, 2};
  EXPECT_EQ(speed_label(clip), "0.5x");
  clip.speed = core::Rational{1, 1};
  clip.speed_curve = models::Param<float>::keyframed({{0, 1.0f, {}}, {1000, 1.5f, {}}});
  EXPECT_EQ(speed_label(clip), "~1.25x");
}

TEST(TimelineView, SnapshotRows) {
  Harness h;
  Scene scene(h);
  const TrackId texts = scene.add_track(models::TrackKind::Text, "T1");
  const ClipId title = scene.text(texts, 0, 30);
  const ClipId video = scene.clip(scene.main, 30, 60);
  scene.send(PreviewCommand{cmd::AddMarker{"m", "red", 5}});
  scene.send(PreviewCommand{cmd::SetClipSpeed{id_text(video.value), 2, 1, true}});
  ASSERT_FALSE(h.ui->projections.empty());
  const TimelineSnapshot snap = timeline_rows_rebuild(h.ui->projections.back());
  EXPECT_EQ(snap.sequence_name, "Sequence 1");
  // The last track of the order comes first: order A1, Main, T1.
  ASSERT_EQ(snap.tracks.size(), 3u);
  EXPECT_EQ(snap.tracks[0].name, "T1");
  EXPECT_EQ(snap.tracks[2].name, "A1");
  EXPECT_EQ(snap.tracks[1].color, (RowColor{0x4A, 0x6F, 0xA5}));
  ASSERT_EQ(snap.markers.size(), 1u);
  EXPECT_EQ(snap.markers[0].color_name, "red");
  EXPECT_EQ(snap.markers[0].color, (RowColor{0xF5, 0x5A, 0x5A}));
  const ClipRow& text = snap.tracks[0].clips.at(0);
  EXPECT_EQ(text.id, id_text(title.value));
  EXPECT_EQ(text.label, "Text");
  EXPECT_FALSE(text.text.shadow);  // no shadow: the defaults still travel
  EXPECT_EQ(text.text.shadow_color.alpha, 230.0f / 255.0f);
  EXPECT_EQ(text.text.shadow_blur, 0.15f);
  EXPECT_EQ(text.trim_room_start, kUnboundedTrimRoom);
  const ClipRow& v = snap.tracks[1].clips.at(0);
  EXPECT_EQ(v.speed_label, "2x R");
  EXPECT_EQ(v.media_id, id_text(scene.media.value));
  EXPECT_EQ(v.capabilities.size(), 12u);
  ASSERT_EQ(snap.media.size(), 1u);
  EXPECT_EQ(snap.media[0].usage, 1);
  EXPECT_TRUE(snap.media[0].missing);  // "/media/<id>.mp4" is not on disk
  EXPECT_EQ(snap.media[0].duration_label, "01:40");
}

// Rebuilding into the rows of another projection gives what a fresh rebuild gives: nothing of a
// richer earlier row (a text, a filter, effects, a speed, markers, more tracks and clips) stays.
TEST(TimelineView, RebuildIntoEarlierRowsMatchesAFreshRebuild) {
  Harness h;
  Scene scene(h);
  const TrackId texts = scene.add_track(models::TrackKind::Text, "T1");
  scene.text(texts, 0, 30);
  scene.text(texts, 40, 30);
  const ClipId video = scene.clip(scene.main, 30, 60);
  const ClipId sound = scene.clip(scene.audio, 30, 60);
  const auto projection_now = [&] {
    ProjectProjection p;
    p.project = std::make_shared<const models::Project>(scene.project());
    return p;
  };
  const ProjectProjection plain = projection_now();
  scene.link({video, sound});
  scene.send(PreviewCommand{cmd::AddMarker{"m", "red", 5}});
  scene.send(PreviewCommand{cmd::SetClipSpeed{id_text(video.value), 2, 1, true}});
  scene.send(PreviewCommand{cmd::AddEffect{id_text(video.value), "glow"}});
  scene.send(PreviewCommand{cmd::SetClipFilter{id_text(video.value), "warm", 0.5f}});
  const ProjectProjection rich = projection_now();

  // A video clip in the row that held a text clip, and fewer of everything.
  ProjectProjection other;
  {
    models::Project p = engine::project_new("other", 25, 1);
    models::Track t;
    t.id = models::TrackId{1};
    t.kind = models::TrackKind::Video;
    models::Clip clip;
    clip.id = models::ClipId{7};
    clip.content = models::ClipSource::Media{models::MediaId{99}, {}};
    clip.timeline = core::TimeRange{core::RationalTime{0, {25, 1}}, core::RationalTime{10, {25, 1}}};
    t.clips.emplace(clip.id, clip);
    models::timeline_add_track(p.timeline, t);
    other.project = std::make_shared<const models::Project>(std::move(p));
  }

  TimelineSnapshot rows;
  const ProjectProjection* sequence[] = {&rich, &plain, &rich, &other, &rich, &rich};
  for (const ProjectProjection* next : sequence) {
    timeline_rows_rebuild(*next, rows);
    ASSERT_EQ(rows, timeline_rows_rebuild(*next));
  }
  const ClipRow& v = rows.tracks.at(1).clips.at(0);
  EXPECT_EQ(v.filter_id, "warm");
  EXPECT_EQ(v.effects.size(), 1u);
  EXPECT_FALSE(v.link_id.empty());
  EXPECT_FALSE(v.capabilities.at(11));  // its sound is linked on the audio track: nothing to extract
}

TEST(TimelineView, MediaGoneFromThePool) {
  models::Project p = engine::project_new("p", 30, 1);
  models::Track t;
  t.id = models::TrackId{1};
  t.kind = models::TrackKind::Video;
  models::Clip clip;
  clip.id = models::ClipId{7};
  clip.content = models::ClipSource::Media{models::MediaId{99}, {}};
  clip.timeline = core::TimeRange{core::RationalTime{0, {30, 1}}, core::RationalTime{10, {30, 1}}};
  t.clips.emplace(clip.id, clip);
  models::timeline_add_track(p.timeline, t);
  const TimelineSnapshot snap = timeline_rows_rebuild(p, {}, {});
  const ClipRow& row = snap.tracks.at(0).clips.at(0);
  EXPECT_EQ(row.label, "Clip 7");
  EXPECT_EQ(row.trim_room_start, 0);
  EXPECT_EQ(row.trim_room_end, 0);
  EXPECT_TRUE(timeline_rows_rebuild(engine::project_new("empty", 30, 1), {}, {}).tracks.empty());
}

TEST(TimelineView, TrimRoomAcrossRates) {
  models::Project p = engine::project_new("p", 30, 1);
  models::MediaSource m;
  m.id = models::MediaId{1};
  m.frame_rate = core::Rational{25, 1};
  m.duration = core::RationalTime{250, {25, 1}};
  p.media.emplace(m.id, m);
  models::Clip clip;
  clip.content = models::ClipSource::Media{m.id, {core::RationalTime{50, {25, 1}}, core::RationalTime{100, {25, 1}}}};
  // Start room: 50 − 1 frames at 25 → 58.8 → 59 ticks at 30 (back: 49.2 → 49, within the room).
  // End room: 250 − 100 − 50 − 1 = 99 frames → 118.8 → 119 (back: 99.2 → 99).
  EXPECT_EQ(trim_room(p, clip), (std::pair<std::int32_t, std::int32_t>{59, 119}));
  // One source frame left over: 1 − 1 margin = 0 at the start.
  clip.content = models::ClipSource::Media{m.id, {core::RationalTime{1, {25, 1}}, core::RationalTime{100, {25, 1}}}};
  EXPECT_EQ(trim_room(p, clip).first, 0);
}

TEST(TimelineView, MediaLabelIsTheFileNameOrMediaAndId) {
  const std::pair<std::string, std::string> cases[] = {
      {"/clips/my holiday.final.mp4", "my holiday.final.mp4"},
      {"", "Media 12"},                     // no final component
      {"/", "Media 12"},                    // a bare root
      {"/clips/..", "Media 12"},            // ends in a parent step
      {"/clips/\xff\xfe.mp4", "Media 12"},  // not valid UTF-8
  };
  for (const auto& [path, want] : cases) {
    models::MediaSource m;
    m.id = models::MediaId(12);
    m.path = path;
    EXPECT_EQ(media_display_label(m), want) << path;
  }
}

}  // namespace
}  // namespace velmora::worker::testing
