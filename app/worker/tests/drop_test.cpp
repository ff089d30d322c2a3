// Where dropped media, generated items and files from the file manager land, and that each drop
// is one undo step.

#include <gtest/gtest.h>

#include "edit_helpers.hpp"
#include "fixture.hpp"

namespace velmora::worker::testing {
namespace {

using core::LogLevel;

const models::Track* track_named(Scene& scene, std::string_view name) {
  for (const auto& [id, t] : scene.project().timeline.tracks) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

std::vector<const models::Clip*> clips_on(Scene& scene, TrackId track) {
  return models::track_clips_sorted(*scene.track(track));
}

TEST(LibraryDrop, ChoosesTheTrackAndTheStart) {
  Harness h;
  Scene scene(h);
  scene.add_track(models::TrackKind::Audio, "A2");
  const MediaId song = scene.add_media(0, 0, true, 300);
  scene.settle();
  // Audio without a valid target always gets a new audio track, named by the count.
  scene.send(PreviewCommand{cmd::DropLibraryMedia{id_text(song.value), "", 40, 0, false}});
  ASSERT_NE(track_named(scene, "A3"), nullptr);
  EXPECT_EQ(scene.engine().history().undo_len(), 1u);
  // Video without a target: the empty main track, at the requested tick; then a new video track.
  scene.send(PreviewCommand{cmd::DropLibraryMedia{id_text(scene.media.value), "", 25, 0, false}});
  ASSERT_EQ(clips_on(scene, scene.main).size(), 1u);
  EXPECT_EQ(clips_on(scene, scene.main)[0]->timeline.start.value, 25);
  scene.send(PreviewCommand{cmd::DropLibraryMedia{id_text(scene.media.value), "", 25, 0, false}});
  ASSERT_NE(track_named(scene, "V2"), nullptr);
  // Onto a named track: the first gap at or after the tick where the clip fits.
  const MediaId short_clip = scene.add_media(640, 480, false, 10);
  const TrackId lane = scene.add_track(models::TrackKind::Video, "V9");
  scene.clip(lane, 90, 60);
  scene.clip(lane, 150, 20);
  scene.send(PreviewCommand{cmd::DropLibraryMedia{id_text(short_clip.value), id_text(lane.value), 100, 0, false}});
  EXPECT_EQ(clips_on(scene, lane).back()->timeline.start.value, 170);
  core::LogCapture log;
  scene.send(PreviewCommand{cmd::DropLibraryMedia{"77777", "", 0, 0, false}});
  EXPECT_TRUE(log.contains(LogLevel::Error, "drop ignored: media not in pool"));
}

TEST(LibraryDrop, RippleOnlyOntoVideoTracks) {
  Harness h;
  Scene scene(h);
  const MediaId ten = scene.add_media(640, 480, false, 10);
  const ClipId a = scene.clip(scene.main, 0, 30);
  const ClipId b = scene.clip(scene.main, 30, 30);
  scene.settle();
  scene.send(PreviewCommand{cmd::DropLibraryMedia{id_text(ten.value), id_text(scene.main.value), 30, 0, true}});
  EXPECT_EQ(scene.start_of(a), 0);
  EXPECT_EQ(scene.start_of(b), 40);  // pushed right by the inserted clip
  // A ripple drop naming an audio track falls back to the plain add: a new video track.
  scene.send(PreviewCommand{cmd::DropLibraryMedia{id_text(ten.value), id_text(scene.audio.value), 0, 0, true}});
  EXPECT_NE(track_named(scene, "V2"), nullptr);
  EXPECT_TRUE(clips_on(scene, scene.audio).empty());
}

TEST(MediaLength, ConvertsToTheTimelineRate) {
  models::MediaSource m;
  m.duration = core::RationalTime{48, core::Rational{24, 1}};
  EXPECT_EQ(media_length_ticks(m, core::Rational{30, 1}), 60);
  m.duration = core::RationalTime{1, core::Rational{30, 1}};
  EXPECT_EQ(media_length_ticks(m, core::Rational{24, 1}), 1);  // 0.8 rounds to 1
  m.duration = core::RationalTime{100, core::Rational{0, 1}};
  EXPECT_EQ(media_length_ticks(m, core::Rational{24, 1}), 1);  // invalid rate: the minimum
}

TEST(GeneratedDrop, TrackKindPresetsAndRollback) {
  Harness h;
  Scene scene(h);
  models::Generator::Text title;
  title.content = "Hi";
  core::LogCapture log;
  scene.send(PreviewCommand{cmd::DropGenerated{models::Generator(title), id_text(scene.main.value), 10, 45, 0, std::nullopt,
                                               {{"In", "fade_in"}, {"out", "no_such"}, {"in", "fade_in"}}}});
  const models::Track* texts = track_named(scene, "T1");
  ASSERT_NE(texts, nullptr);  // a text item never lands on a video track
  ASSERT_EQ(texts->clips.size(), 1u);
  const models::Clip& clip = texts->clips.begin()->second;
  EXPECT_EQ(clip.timeline.duration.value, 45);
  EXPECT_TRUE(log.contains(LogLevel::Warn, "preset animation skipped: unknown slot"));
  EXPECT_TRUE(log.contains(LogLevel::Warn, "preset animation skipped: unknown catalog id"));
  ASSERT_TRUE(clip.animation_in.has_value());
  EXPECT_EQ(scene.engine().history().undo_len(), 1u);
  // A failing effect takes the whole drop back, the track made for it included.
  scene.settle();
  const auto tracks = scene.project().timeline.tracks.size();
  scene.send(PreviewCommand{cmd::DropGenerated{models::Generator(models::Generator::SolidColor{}), "", 0, 10, 0,
                                               std::string("no_such_effect"), {}}});
  EXPECT_TRUE(logged_prefix(log, LogLevel::Error, "effect drop failed adding effect: "));
  EXPECT_EQ(scene.project().timeline.tracks.size(), tracks);
  EXPECT_EQ(scene.engine().history().undo_len(), 0u);
}

// Files from the file manager: real files on disk, probed by the double.
struct FileDrop : Harness {
  test_support::TempDir dir{"worker-drop"};
  std::filesystem::path file(std::string name, std::uint32_t width, bool audio, std::int64_t frames) {
    const auto path = dir / name;
    test_support::write_file(path, "media");
    probe->files[std::filesystem::canonical(path).string()] =
        engine::MediaProbeInfo{width, width == 0 ? 0u : 360u, core::Rational{30, 1}, frames, audio, false};
    return path;
  }
};

TEST(FileDrop, VideoOnTheRowAudioOnANewTrackOneUndoStep) {
  FileDrop h;
  Scene scene(h);
  scene.settle();
  core::LogCapture log;
  scene.send(PreviewCommand{cmd::DropImportFiles{
      {h.file("a.mp4", 640, true, 50), h.dir / "missing.mp4", h.file("b.wav", 0, true, 50)}, cmd::DropTarget{0, 0}}});
  ASSERT_EQ(clips_on(scene, scene.main).size(), 1u);  // row 0 is the last track of the order
  ASSERT_NE(track_named(scene, "A2"), nullptr);
  EXPECT_TRUE(logged_prefix(log, LogLevel::Error, "drop import failed, file skipped: "));
  EXPECT_EQ(logged_field(log, "placed OS file drop on the timeline", "files"), "3");
  EXPECT_EQ(logged_field(log, "placed OS file drop on the timeline", "placed"), "2");
  scene.send(PreviewCommand{cmd::Undo{}});
  EXPECT_TRUE(scene.project().media.size() == 1 && clips_on(scene, scene.main).empty());
}

TEST(FileDrop, PlacementWithAndWithoutRipple) {
  FileDrop h;
  Scene scene(h);
  const ClipId a = scene.clip(scene.main, 100, 100);
  const ClipId b = scene.clip(scene.main, 200, 60);
  scene.settle();
  const auto file = h.file("c.mp4", 640, false, 20);
  scene.send(PreviewCommand{cmd::DropImportFiles{{file}, cmd::DropTarget{0, 130}}});  // magnet on: snaps to 100
  EXPECT_EQ(scene.start_of(a), 120);
  EXPECT_EQ(scene.start_of(b), 220);
  scene.send(PreviewCommand{cmd::Undo{}});
  scene.send(PreviewCommand{cmd::DropImportFiles{{file}, cmd::DropTarget{0, 150}}});  // 150 is no midpoint past
  EXPECT_EQ(scene.start_of(b), 220);
  EXPECT_EQ(scene.start_of(a), 100);
  scene.send(PreviewCommand{cmd::Undo{}});
  // Magnet off: the files take the first gaps, in order.
  scene.send(PreviewCommand{cmd::ToggleMainTrackMagnet{false}});
  const auto d = h.file("d.mp4", 640, false, 50);
  const auto e = h.file("e.mp4", 640, false, 50);
  scene.send(PreviewCommand{cmd::DropImportFiles{{d, e}, cmd::DropTarget{0, 30}}});
  std::vector<std::int64_t> starts;
  for (const models::Clip* c : clips_on(scene, scene.main)) starts.push_back(c->timeline.start.value);
  EXPECT_EQ(starts, (std::vector<std::int64_t>{30, 100, 200, 260}));
}

}  // namespace
}  // namespace velmora::worker::testing
