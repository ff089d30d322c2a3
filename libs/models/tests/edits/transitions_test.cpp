#include "velmora/models/edits/transitions.hpp"

#include <gtest/gtest.h>

#include "edit_fixture.hpp"

namespace velmora::models {
namespace {

using testing::EditFixture;
using testing::invalid_parameter;
using testing::outcome;

class TransitionEdits : public ::testing::Test {
 protected:
  // Four abutting clips A B C D on a video track: [0,10) [10,20) [20,30) [30,40).
  void SetUp() override {
    video = f.add_track(TrackKind::Video);
    media = f.add_media(1000);
    for (int i = 0; i < 4; ++i) clips[i] = f.add_media_clip(video, media, i * 10, 10, 0, 10);
  }
  const Track& track() { return *timeline_track_by_id(f.project.timeline, video); }

  EditFixture f;
  TrackId video;
  MediaId media;
  ClipId clips[4];
};

TEST_F(TransitionEdits, AddPutsA24TickTransitionOnTheJunctionAndReplacesOneThere) {
  ASSERT_EQ(outcome(project_add_transition(f.project, clips[0], "crossfade")), "ok");
  ASSERT_EQ(outcome(project_set_transition_duration(f.project, clips[0], 60)), "ok");
  ASSERT_EQ(outcome(project_add_transition(f.project, clips[0], "slide")), "ok");
  ASSERT_EQ(track().transitions.size(), 1u);
  EXPECT_EQ(track().transitions[0], (Transition{clips[0], clips[1], "slide", 24}));
}

TEST_F(TransitionEdits, AddRefusals) {
  const ClipId unknown{999999};
  // The catalogue comes first, even for an unknown clip.
  EXPECT_EQ(outcome(project_add_transition(f.project, unknown, "Crossfade")),
            invalid_parameter("unknown transition 'Crossfade'"));
  EXPECT_EQ(outcome(project_add_transition(f.project, unknown, "crossfade")), "unknown clip: " + to_string(unknown));
  // The last clip has nothing to its right; a one-tick gap is no junction either.
  EXPECT_EQ(outcome(project_add_transition(f.project, clips[3], "crossfade")),
            invalid_parameter("clip has no abutting clip to its right"));
  f.clip(clips[2]).timeline.start.value = 21;
  EXPECT_EQ(outcome(project_add_transition(f.project, clips[1], "crossfade")),
            invalid_parameter("clip has no abutting clip to its right"));
  EXPECT_TRUE(track().transitions.empty());
}

TEST_F(TransitionEdits, LanesWithoutTransitionsNameTheirKind) {
  for (const TrackKind kind : {TrackKind::Audio, TrackKind::Effect, TrackKind::Filter, TrackKind::Adjustment}) {
    EditFixture g;
    const TrackId track = g.add_track(kind);
    Generator layer = kind == TrackKind::Effect       ? Generator(Generator::Effect{})
                      : kind == TrackKind::Filter     ? Generator(Generator::Filter{})
                                                      : Generator(Generator::Adjustment{});
    const ClipId a = kind == TrackKind::Audio ? g.add_media_clip(track, g.add_media(100), 0, 10, 0, 10)
                                              : g.add_generated_clip(track, layer, 0, 10);
    EXPECT_EQ(outcome(project_add_transition(g.project, a, "crossfade")),
              invalid_parameter("transitions aren't supported on " + std::string(track_kind_name(kind)) + " lanes"));
  }
}

TEST_F(TransitionEdits, SetDurationClampsToOneAndHasNoUpperBound) {
  ASSERT_TRUE(project_add_transition(f.project, clips[0], "crossfade").has_value());
  for (const auto& [given, stored] : {std::pair<std::int64_t, std::int64_t>{0, 1}, {-5, 1}, {100000, 100000}}) {
    ASSERT_TRUE(project_set_transition_duration(f.project, clips[0], given).has_value());
    EXPECT_EQ(track().transitions[0].duration, stored);
  }
  // B is only the right clip of the junction: it has no transition at its right.
  EXPECT_EQ(outcome(project_set_transition_duration(f.project, clips[1], 5)),
            invalid_parameter("clip has no transition at its right junction"));
  EXPECT_EQ(outcome(project_remove_transition(f.project, ClipId{999999})), "unknown clip: ClipId#999999");
}

TEST_F(TransitionEdits, RemoveKeepsTheOthersInOrder) {
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(project_add_transition(f.project, clips[i], "crossfade").has_value());
  ASSERT_TRUE(project_remove_transition(f.project, clips[1]).has_value());
  ASSERT_EQ(track().transitions.size(), 2u);
  EXPECT_EQ(track().transitions[0].left, clips[0]);
  EXPECT_EQ(track().transitions[1].left, clips[2]);
  EXPECT_EQ(outcome(project_remove_transition(f.project, clips[1])),
            invalid_parameter("clip has no transition at its right junction"));
}

TEST_F(TransitionEdits, PruneDropsBrokenJunctionsOnce) {
  ASSERT_TRUE(project_add_transition(f.project, clips[0], "crossfade").has_value());
  ASSERT_TRUE(project_add_transition(f.project, clips[2], "crossfade").has_value());
  ASSERT_TRUE(project_set_transition_duration(f.project, clips[2], 500).has_value());  // longer than both clips
  f.clip(clips[1]).timeline.start.value = 11;
  EXPECT_TRUE(timeline_prune_transitions(f.project));
  EXPECT_FALSE(timeline_prune_transitions(f.project));
  ASSERT_EQ(track().transitions.size(), 1u);
  EXPECT_EQ(track().transitions[0].left, clips[2]);
}

TEST_F(TransitionEdits, SnapshotAndRestore) {
  const TrackId text = f.add_track(TrackKind::Text);
  EXPECT_FALSE(timeline_has_transitions(f.project));
  TransitionSnapshot empty = timeline_snapshot_track_transitions(f.project);
  ASSERT_EQ(empty.tracks.size(), 2u);
  EXPECT_TRUE(empty.tracks[0].second.empty() && empty.tracks[1].second.empty());

  ASSERT_TRUE(project_add_transition(f.project, clips[0], "crossfade").has_value());
  EXPECT_TRUE(timeline_has_transitions(f.project));
  TransitionSnapshot with_one = timeline_snapshot_track_transitions(f.project);
  ASSERT_TRUE(project_add_transition(f.project, clips[1], "slide").has_value());
  // A snapshot pair for a track deleted since is ignored; the others come back.
  with_one.tracks.emplace_back(TrackId{987654}, std::vector<Transition>{});
  timeline_restore_track_transitions(f.project, with_one);
  ASSERT_EQ(track().transitions.size(), 1u);
  EXPECT_EQ(track().transitions[0].transition_id, "crossfade");
  EXPECT_TRUE(timeline_track_by_id(f.project.timeline, text)->transitions.empty());
}

}  // namespace
}  // namespace velmora::models
