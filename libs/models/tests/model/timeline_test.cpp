#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "velmora/models/project.hpp"

namespace velmora::models {
namespace {

using core::Rational;
using core::RationalTime;
using core::TimeRange;

constexpr Rational k30{30, 1};

template <class R>
std::string outcome(const R& r) {
  return r.has_value() ? std::string() : r.error().display();
}

Track track(std::uint64_t id, TrackKind kind, bool main = false) {
  Track t;
  t.id = TrackId(id);
  t.kind = kind;
  t.main = main;
  return t;
}

Clip clip_at(std::uint64_t id, std::int64_t start, std::int64_t duration, ClipSource content = ClipSource::Media{MediaId(1), {}},
             Rational rate = k30) {
  Clip c;
  c.id = ClipId(id);
  c.content = std::move(content);
  c.timeline = TimeRange(RationalTime(start, rate), RationalTime(duration, rate));
  return c;
}

std::vector<std::uint64_t> order_of(const Timeline& t) {
  std::vector<std::uint64_t> out;
  for (const TrackId id : t.order) out.push_back(id.value);
  return out;
}

TEST(Track, OverlapAndClipAtTick) {
  Track t = track(1, TrackKind::Video);
  t.clips.emplace(ClipId(2), clip_at(2, 20, 10));
  const TimeRange r(RationalTime(10, k30), RationalTime(10, k30));
  EXPECT_FALSE(track_find_overlap(t, r, std::nullopt).value());  // [10,20) touches [20,30)
  t.clips.clear();
  t.clips.emplace(ClipId(3), clip_at(3, 19, 10));
  EXPECT_TRUE(track_find_overlap(t, r, std::nullopt).value());
  EXPECT_FALSE(track_find_overlap(t, r, ClipId(3)).value());
  EXPECT_FALSE(track_find_overlap(t, TimeRange(RationalTime(19, k30), RationalTime(0, k30)), std::nullopt).value());
  const auto mismatch = track_find_overlap(t, TimeRange(RationalTime(0, {25, 1}), RationalTime(0, {25, 1})), std::nullopt);
  EXPECT_EQ(outcome(mismatch), "rate mismatch: expected Rational { num: 25, den: 1 }, got Rational { num: 30, den: 1 }");
  // A clip without positive duration overlaps nothing.
  t.clips.emplace(ClipId(4), clip_at(4, 0, 0));
  EXPECT_FALSE(track_find_overlap(t, TimeRange(RationalTime(0, k30), RationalTime(5, k30)), std::nullopt).value());

  Track u = track(1, TrackKind::Video);
  u.clips.emplace(ClipId(1), clip_at(1, 10, 10));
  u.clips.emplace(ClipId(2), clip_at(2, 20, 10));
  EXPECT_EQ(track_clip_at_tick(u, RationalTime(20, k30)).value()->id, ClipId(2));
  EXPECT_EQ(track_clip_at_tick(u, RationalTime(30, k30)).value(), nullptr);
  EXPECT_EQ(track_end_tick(u), 30);
  EXPECT_EQ(track_end_tick(Track{}), 0);
}

TEST(Track, SortedClipsAndTransitions) {
  Track t = track(1, TrackKind::Video);
  t.clips.emplace(ClipId(9), clip_at(9, 0, 10));
  t.clips.emplace(ClipId(5), clip_at(5, 0, 10));
  t.clips.emplace(ClipId(1), clip_at(1, 10, 10));
  std::vector<std::uint64_t> ids;
  for (const Clip* c : track_clips_sorted(t)) ids.push_back(c->id.value);
  EXPECT_EQ(ids, (std::vector<std::uint64_t>{5, 9, 1}));

  track_set_transition(t, Transition{ClipId(5), ClipId(1), "crossfade", 5});
  track_set_transition(t, Transition{ClipId(5), ClipId(1), "slide", 6});
  ASSERT_EQ(t.transitions.size(), 1u);
  EXPECT_EQ(track_transition_after_clip(t, ClipId(5))->transition_id, "slide");
  EXPECT_TRUE(track_clips_abut(t, ClipId(5), ClipId(1)));
  EXPECT_FALSE(track_prune_transitions(t));
  t.clips.at(ClipId(1)).timeline.start.value = 11;
  EXPECT_TRUE(track_prune_transitions(t));
  EXPECT_TRUE(t.transitions.empty());
}

TEST(Timeline, InsertClipChecksInOrder) {
  Timeline tl = timeline_new(30, 1);
  timeline_add_track(tl, track(1, TrackKind::Video));
  timeline_add_track(tl, track(2, TrackKind::Sticker));
  timeline_add_track(tl, track(3, TrackKind::Text));
  ASSERT_EQ(outcome(timeline_insert_clip(tl, TrackId(1), clip_at(1, 0, 10))), "");
  EXPECT_EQ(outcome(timeline_insert_clip(tl, TrackId(99), clip_at(1, 50, 10))),
            "clip id ClipId#1 already exists on the timeline");  // duplicate first, before the track
  EXPECT_EQ(outcome(timeline_insert_clip(tl, TrackId(99), clip_at(2, 50, 10))), "unknown track: TrackId#99");
  EXPECT_EQ(outcome(timeline_insert_clip(tl, TrackId(1), clip_at(2, 50, 10, Generator(Generator::Text{})))),
            "track TrackId#1 (Video) cannot hold this clip");
  EXPECT_EQ(outcome(timeline_insert_clip(tl, TrackId(2), clip_at(3, 0, 10, Generator(Generator::SolidColor{})))), "");
  EXPECT_EQ(outcome(timeline_insert_clip(tl, TrackId(3), clip_at(4, 0, 10, Generator(Generator::SolidColor{})))),
            "track TrackId#3 (Text) cannot hold this clip");
  EXPECT_EQ(outcome(timeline_insert_clip(tl, TrackId(1), clip_at(5, 5, 10))), "clip overlaps an existing clip on TrackId#1");
  EXPECT_EQ(outcome(timeline_insert_clip(tl, TrackId(1), clip_at(6, 10, 0))), "");
  EXPECT_EQ(timeline_track_id_of_clip(tl, ClipId(3)), TrackId(2));
  EXPECT_EQ(timeline_clip_by_id(tl, ClipId(1))->id, ClipId(1));
  EXPECT_EQ(timeline_duration(tl), RationalTime(10, k30));
  ASSERT_TRUE(timeline_remove_clip(tl, ClipId(1)).has_value());
  EXPECT_EQ(timeline_clip_by_id(tl, ClipId(1)), nullptr);
  EXPECT_FALSE(timeline_remove_clip(tl, ClipId(1)).has_value());
}

TEST(Timeline, AcceptanceTable) {
  const std::pair<GeneratorKind, Generator> gens[] = {
      {GeneratorKind::Text, Generator::Text{}},     {GeneratorKind::SolidColor, Generator::SolidColor{}},
      {GeneratorKind::Shape, Generator::Shape{}},   {GeneratorKind::Sticker, Generator::Sticker{}},
      {GeneratorKind::Lottie, Generator::Lottie{}}, {GeneratorKind::Effect, Generator::Effect{}},
      {GeneratorKind::Filter, Generator::Filter{}}, {GeneratorKind::Adjustment, Generator::Adjustment{}}};
  for (std::uint8_t k = 0; k < kTrackKindCount; ++k) {
    const auto kind = static_cast<TrackKind>(k);
    EXPECT_EQ(track_kind_accepts(kind, ClipSource::Media{}), kind == TrackKind::Video || kind == TrackKind::Audio);
    for (const auto& [gk, g] : gens) {
      bool want = false;
      switch (kind) {
        case TrackKind::Text: want = gk == GeneratorKind::Text; break;
        case TrackKind::Sticker:
          want = gk == GeneratorKind::SolidColor || gk == GeneratorKind::Shape || gk == GeneratorKind::Sticker ||
                 gk == GeneratorKind::Lottie;
          break;
        case TrackKind::Effect: want = gk == GeneratorKind::Effect; break;
        case TrackKind::Filter: want = gk == GeneratorKind::Filter; break;
        case TrackKind::Adjustment: want = gk == GeneratorKind::Adjustment; break;
        default: break;
      }
      EXPECT_EQ(track_kind_accepts(kind, ClipSource(g)), want) << track_kind_name(kind) << generator_kind_name(gk);
    }
  }
}

TEST(Timeline, TrackOrderRule) {
  Timeline tl = timeline_new(30, 1);
  timeline_add_track(tl, track(1, TrackKind::Video, true));
  timeline_add_track(tl, track(2, TrackKind::Text));
  timeline_add_track(tl, track(3, TrackKind::Audio));
  EXPECT_EQ(order_of(tl), (std::vector<std::uint64_t>{3, 1, 2}));
  timeline_add_track(tl, track(4, TrackKind::Video));
  EXPECT_EQ(order_of(tl), (std::vector<std::uint64_t>{3, 1, 4, 2}));
  ASSERT_EQ(outcome(timeline_move_track_to_index(tl, TrackId(2), 0)), "");
  EXPECT_EQ(order_of(tl), (std::vector<std::uint64_t>{3, 1, 4, 2}));  // the sort puts Text back last
  EXPECT_EQ(outcome(timeline_move_track_to_index(tl, TrackId(77), 0)), "unknown track: TrackId#77");
  timeline_insert_track_at(tl, track(5, TrackKind::Sticker), 2);
  EXPECT_EQ(order_of(tl), (std::vector<std::uint64_t>{3, 1, 5, 4, 2}));
  ASSERT_EQ(outcome(timeline_move_track_to_index(tl, TrackId(4), 2)), "");
  EXPECT_EQ(order_of(tl), (std::vector<std::uint64_t>{3, 1, 4, 5, 2}));

  // Removing the main track makes the first remaining Video track main.
  const auto removed = timeline_remove_track(tl, TrackId(1));
  ASSERT_TRUE(removed.has_value());
  EXPECT_TRUE(tl.tracks.at(TrackId(4)).main);
  EXPECT_EQ(order_of(tl), (std::vector<std::uint64_t>{3, 4, 5, 2}));
  // Restoring it at its old place; now two Video tracks claim main and the first in order keeps it.
  ASSERT_EQ(outcome(timeline_restore_track(tl, *removed, 1)), "");
  EXPECT_TRUE(tl.tracks.at(TrackId(1)).main);
  EXPECT_FALSE(tl.tracks.at(TrackId(4)).main);
  EXPECT_EQ(outcome(timeline_restore_track(tl, *removed, 1)),
            "invalid time range (negative or zero duration where positive required)");
}

TEST(Timeline, MainTrackNormalisation) {
  Timeline tl = timeline_new(30, 1);
  tl.tracks.emplace(TrackId(1), track(1, TrackKind::Text, true));
  tl.tracks.emplace(TrackId(2), track(2, TrackKind::Audio, true));
  tl.order = {TrackId(1), TrackId(2), TrackId(42)};
  timeline_normalize_main_track(tl);
  EXPECT_FALSE(tl.tracks.at(TrackId(1)).main);
  EXPECT_FALSE(tl.tracks.at(TrackId(2)).main);
  EXPECT_FALSE(timeline_has_main_track(tl));
  tl.tracks.emplace(TrackId(3), track(3, TrackKind::Video));
  tl.tracks.emplace(TrackId(4), track(4, TrackKind::Video));
  tl.order.push_back(TrackId(4));
  tl.order.push_back(TrackId(3));
  timeline_normalize_main_track(tl);
  EXPECT_TRUE(tl.tracks.at(TrackId(4)).main);
  EXPECT_FALSE(tl.tracks.at(TrackId(3)).main);
  EXPECT_TRUE(timeline_has_main_track(tl));
  EXPECT_EQ(timeline_duration(tl), RationalTime(0, k30));
}

TEST(Timeline, DurationIsTheLargestClipEndEvenBelowZero) {
  // Clips read from a file may sit before 0; the duration is still the largest end, not 0.
  Timeline tl = timeline_new(30, 1);
  timeline_add_track(tl, track(1, TrackKind::Video));
  ASSERT_EQ(outcome(timeline_insert_clip(tl, TrackId(1), clip_at(1, -20, 5))), "");
  ASSERT_EQ(outcome(timeline_insert_clip(tl, TrackId(1), clip_at(2, -10, 4))), "");
  EXPECT_EQ(timeline_duration(tl), RationalTime(-6, k30));
}

TEST(Timeline, RemoveTrackDropsClipIndex) {
  Timeline tl = timeline_new(30, 1);
  timeline_add_track(tl, track(1, TrackKind::Video));
  ASSERT_EQ(outcome(timeline_insert_clip(tl, TrackId(1), clip_at(7, 0, 5))), "");
  const auto t = timeline_remove_track(tl, TrackId(1));
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->clips.size(), 1u);
  EXPECT_TRUE(tl.clip_index.empty());
  EXPECT_FALSE(timeline_remove_track(tl, TrackId(1)).has_value());
  Timeline other = timeline_new(30, 1);
  timeline_add_track(other, track(2, TrackKind::Video));
  ASSERT_EQ(outcome(timeline_insert_clip(other, TrackId(2), clip_at(7, 0, 5))), "");
  EXPECT_EQ(outcome(timeline_restore_track(other, *t, 0)),
            "invalid time range (negative or zero duration where positive required)");
  EXPECT_EQ(other.tracks.size(), 1u);
}

TEST(Markers, InsertRescalesAndSorts) {
  Timeline tl = timeline_new(24, 1);
  const auto add = [&tl](std::uint64_t id, std::int64_t v, Rational r) {
    return timeline_insert_marker(tl, Marker{MarkerId(id), RationalTime(v, r), "m", MarkerColor::Red});
  };
  ASSERT_TRUE(add(1, 45, {30, 1}).has_value());
  EXPECT_EQ(timeline_marker_by_id(tl, MarkerId(1))->tick, RationalTime(36, {24, 1}));
  ASSERT_TRUE(add(2, 1, {48, 1}).has_value());
  EXPECT_EQ(timeline_marker_by_id(tl, MarkerId(2))->tick.value, 1);  // 0.5 rounds up
  ASSERT_TRUE(add(3, 1, {72, 1}).has_value());
  EXPECT_EQ(timeline_marker_by_id(tl, MarkerId(3))->tick.value, 0);
  const char* invalid = "invalid time range (negative or zero duration where positive required)";
  EXPECT_EQ(outcome(add(4, -1, {24, 1})), invalid);
  EXPECT_EQ(outcome(add(5, 1, {0, 1})), invalid);
  EXPECT_EQ(outcome(add(1, 3, {24, 1})), invalid);
  EXPECT_EQ(outcome(add(6, std::numeric_limits<std::int64_t>::max(), {1, 1})), "time arithmetic overflow");
  ASSERT_TRUE(add(9, 36, {24, 1}).has_value());
  ASSERT_TRUE(add(8, 36, {24, 1}).has_value());
  std::vector<std::uint64_t> ids;
  for (const auto& m : tl.markers) ids.push_back(m.id.value);
  EXPECT_EQ(ids, (std::vector<std::uint64_t>{3, 2, 1, 8, 9}));
}

TEST(Markers, UpdateAndRemove) {
  Timeline tl = timeline_new(30, 1);
  ASSERT_TRUE(timeline_insert_marker(tl, Marker{MarkerId(1), RationalTime(10, k30), "a", MarkerColor::Teal}).has_value());
  ASSERT_TRUE(timeline_insert_marker(tl, Marker{MarkerId(2), RationalTime(20, k30), "b", MarkerColor::Blue}).has_value());
  EXPECT_EQ(outcome(timeline_update_marker(tl, MarkerId(1), RationalTime(-5, k30), "x", MarkerColor::Pink)),
            "invalid time range (negative or zero duration where positive required)");
  EXPECT_EQ(*timeline_marker_by_id(tl, MarkerId(1)), (Marker{MarkerId(1), RationalTime(10, k30), "a", MarkerColor::Teal}));
  EXPECT_EQ(tl.markers.front().id, MarkerId(1));
  ASSERT_EQ(outcome(timeline_update_marker(tl, MarkerId(1), RationalTime(30, k30), "x", MarkerColor::Pink)), "");
  EXPECT_EQ(tl.markers.back(), (Marker{MarkerId(1), RationalTime(30, k30), "x", MarkerColor::Pink}));
  EXPECT_EQ(outcome(timeline_update_marker(tl, MarkerId(7), RationalTime(1, k30), "", MarkerColor::Red)),
            "unknown marker: MarkerId#7");
  EXPECT_EQ(timeline_remove_marker(tl, MarkerId(2))->name, "b");
  EXPECT_FALSE(timeline_remove_marker(tl, MarkerId(2)).has_value());
}

TEST(Markers, RefusedUpdateKeepsMarkerOnUnusableTimelineRate) {
  // On a timeline whose rate a file gave as 0/1 every marker sits at 0/1; putting the old marker
  // back through the insertion checks would refuse it, and it must not be lost.
  Timeline tl = timeline_new(0, 1);
  ASSERT_TRUE(timeline_insert_marker(tl, Marker{MarkerId(1), RationalTime(10, k30), "a", MarkerColor::Teal}).has_value());
  ASSERT_TRUE(timeline_insert_marker(tl, Marker{MarkerId(2), RationalTime(20, k30), "b", MarkerColor::Blue}).has_value());
  const auto before = tl.markers;
  EXPECT_EQ(outcome(timeline_update_marker(tl, MarkerId(2), RationalTime(-5, k30), "x", MarkerColor::Pink)),
            "invalid time range (negative or zero duration where positive required)");
  EXPECT_EQ(tl.markers, before);
}

Project project_with_media() {
  Project p;
  p.timeline = timeline_new(30, 1);
  MediaSource m;
  m.id = MediaId(1);
  m.path = "/media/a.mp4";
  m.width = 1920;
  m.height = 1080;
  m.has_audio = true;
  project_insert_media(p, m);
  timeline_add_track(p.timeline, track(1, TrackKind::Video));
  timeline_add_track(p.timeline, track(2, TrackKind::Audio));
  return p;
}

TEST(Project, MediaRemoval) {
  Project p = project_with_media();
  ASSERT_EQ(outcome(timeline_insert_clip(p.timeline, TrackId(1), clip_at(1, 0, 10))), "");
  EXPECT_EQ(outcome(project_remove_media(p, MediaId(1))), "media MediaId#1 is still referenced by one or more clips");
  ASSERT_TRUE(timeline_remove_clip(p.timeline, ClipId(1)).has_value());
  EXPECT_EQ(project_remove_media(p, MediaId(1))->path, "/media/a.mp4");
  EXPECT_EQ(outcome(project_remove_media(p, MediaId(1))), "unknown media: MediaId#1");
}

TEST(Project, AudioAndCapabilities) {
  Project p = project_with_media();
  Clip v = clip_at(1, 0, 10);
  v.link = LinkId(5);
  ASSERT_EQ(outcome(timeline_insert_clip(p.timeline, TrackId(1), v)), "");
  EXPECT_TRUE(timeline_clip_plays_own_audio(p.timeline, ClipId(1)));
  auto caps = clip_capabilities(p, v, TrackKind::Video);
  EXPECT_TRUE(caps.audio_extractable && caps.reversible && caps.ripple_deletable && caps.retimable);
  EXPECT_FALSE(caps.audio_adjustable);

  Clip a = clip_at(2, 0, 10);
  a.link = LinkId(5);
  ASSERT_EQ(outcome(timeline_insert_clip(p.timeline, TrackId(2), a)), "");
  EXPECT_FALSE(timeline_clip_plays_own_audio(p.timeline, ClipId(1)));
  EXPECT_TRUE(timeline_clip_plays_own_audio(p.timeline, ClipId(2)));
  EXPECT_TRUE(timeline_clip_has_linked_audio_clip(p.timeline, ClipId(2)));
  EXPECT_FALSE(clip_capabilities(p, v, TrackKind::Video).audio_extractable);
  // The gathered link groups answer as the per-clip search does.
  EXPECT_EQ(timeline_audio_link_groups(p.timeline), std::vector<LinkId>{LinkId(5)});
  EXPECT_EQ(clip_capabilities(p, v, TrackKind::Video, timeline_audio_link_groups(p.timeline)),
            clip_capabilities(p, v, TrackKind::Video));
  Clip other = v;
  other.id = ClipId(9);
  other.link = LinkId(6);
  EXPECT_EQ(clip_capabilities(p, other, TrackKind::Video, timeline_audio_link_groups(p.timeline)),
            clip_capabilities(p, other, TrackKind::Video));
  EXPECT_TRUE(clip_capabilities(p, other, TrackKind::Video, timeline_audio_link_groups(p.timeline)).audio_extractable);
  const auto ac = clip_capabilities(p, a, TrackKind::Audio);
  EXPECT_FALSE(ac.transformable || ac.croppable || ac.color_adjustable || ac.animatable || ac.audio_extractable);
  EXPECT_TRUE(ac.audio_adjustable && ac.effects_applicable);

  Clip frozen = clip_at(3, 20, 10);
  frozen.freeze_frame = true;
  ASSERT_EQ(outcome(timeline_insert_clip(p.timeline, TrackId(1), frozen)), "");
  EXPECT_FALSE(timeline_clip_plays_own_audio(p.timeline, ClipId(3)));
  const auto fc = clip_capabilities(p, frozen, TrackKind::Video);
  EXPECT_FALSE(fc.reversible || fc.retimable || fc.audio_extractable);

  const Clip text = clip_at(4, 0, 10, Generator(Generator::Text{}));
  const auto tc = clip_capabilities(p, text, TrackKind::Text);
  EXPECT_TRUE(tc.text_stylable && tc.transformable && tc.ripple_deletable);
  EXPECT_FALSE(tc.shape_editable || tc.reversible);
  EXPECT_FALSE(canvas_is_default(CanvasSettings{CanvasAspect::Auto, {0, 0, 1}}));
  EXPECT_TRUE(canvas_is_default(CanvasSettings{}));
}

TEST(Project, PathMatching) {
  EXPECT_TRUE(media_paths_match("/media/./a.mp4", "/media//a.mp4"));
  EXPECT_TRUE(media_paths_match("/media/a.mp4/", "/media/a.mp4"));
  EXPECT_FALSE(media_paths_match("/no/such/a.mp4", "/no/such/b.mp4"));
  const auto dir = std::filesystem::temp_directory_path() / ("velmora-paths-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "sub");
  std::ofstream(dir / "f.mp4") << "x";
  EXPECT_TRUE(media_paths_match(dir / "sub" / ".." / "f.mp4", dir / "f.mp4"));
  Project p = project_with_media();
  MediaSource m;
  m.id = MediaId(7);
  m.path = dir / "f.mp4";
  project_insert_media(p, m);
  EXPECT_EQ(project_media_find_by_path(p, dir / "sub" / ".." / "f.mp4"), MediaId(7));
  EXPECT_EQ(project_media_find_by_path(p, "/elsewhere.mp4"), std::nullopt);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velmora::models
