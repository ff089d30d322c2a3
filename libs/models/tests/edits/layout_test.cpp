#include "velmora/models/edits/layout.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "edit_fixture.hpp"

namespace velmora::models {
namespace {

using testing::EditFixture;
using testing::outcome;
using testing::span;
using testing::ticks;

constexpr const char* kInvalidRange = "invalid time range (negative or zero duration where positive required)";

class LayoutEdits : public ::testing::Test {
 protected:
  // [0, 10) [10, 20) [30, 40) on a video track.
  void SetUp() override {
    video = f.add_track(TrackKind::Video);
    media = f.add_media(1000);
    a = f.add_media_clip(video, media, 0, 10, 0, 10);
    b = f.add_media_clip(video, media, 10, 10, 0, 10);
    c = f.add_media_clip(video, media, 30, 10, 0, 10);
  }
  std::int64_t start_of(ClipId id) { return f.clip(id).timeline.start.value; }
  ModelResult<std::optional<core::RationalTime>> shift(std::int64_t at, std::int64_t delta) {
    return project_shift_track_clips(f.project, video, ticks(at), ticks(delta));
  }

  EditFixture f;
  TrackId video;
  MediaId media;
  ClipId a, b, c;
};

TEST_F(LayoutEdits, ShiftMovesClipsFromTheTickAndReturnsTheUndoPoint) {
  auto moved = shift(10, 5);
  ASSERT_EQ(outcome(moved), "ok");
  EXPECT_EQ(*moved, ticks(15));
  EXPECT_EQ(start_of(a), 0);
  EXPECT_EQ(start_of(b), 15);
  EXPECT_EQ(start_of(c), 35);
  // Shifting back from the returned tick restores everything.
  ASSERT_EQ(outcome(shift(15, -5)), "ok");
  EXPECT_EQ(start_of(b), 10);
  EXPECT_EQ(start_of(c), 30);
}

TEST_F(LayoutEdits, ShiftRefusals) {
  const Project before = f.project;
  EXPECT_EQ(outcome(shift(10, -5)), "clip overlaps an existing clip on " + to_string(video));
  EXPECT_EQ(outcome(shift(0, -1)), kInvalidRange);
  EXPECT_EQ(outcome(shift(0, 0)), kInvalidRange);
  EXPECT_EQ(outcome(project_shift_track_clips(f.project, TrackId{987654}, ticks(0), ticks(0))), kInvalidRange);
  EXPECT_EQ(outcome(project_shift_track_clips(f.project, TrackId{987654}, ticks(0), ticks(3))),
            "unknown track: TrackId#987654");
  EXPECT_EQ(outcome(project_shift_track_clips(f.project, video, ticks(0, {25, 1}), ticks(3))),
            "rate mismatch: expected Rational { num: 30, den: 1 }, got Rational { num: 25, den: 1 }");
  // A new start beyond 64 bits counts as negative.
  EXPECT_EQ(outcome(shift(1, std::numeric_limits<std::int64_t>::max())), kInvalidRange);
  EXPECT_EQ(f.project, before);
}

TEST_F(LayoutEdits, ShiftWithNothingToMove) {
  EXPECT_EQ(*shift(31, 5), std::nullopt);
  const TrackId empty = f.add_track(TrackKind::Video);
  EXPECT_EQ(*project_shift_track_clips(f.project, empty, ticks(0), ticks(5)), std::nullopt);
}

TEST_F(LayoutEdits, ShiftClosesALeadingGapAndCountsStraddlingClips) {
  EditFixture g;
  const TrackId track = g.add_track(TrackKind::Video);
  const ClipId only = g.add_media_clip(track, g.add_media(100), 5, 5, 0, 5);
  EXPECT_EQ(*project_shift_track_clips(g.project, track, ticks(0), ticks(-5)), ticks(0));
  EXPECT_EQ(g.clip(only).timeline, span(0, 5));
  // b starts before 15, so it stays, and its end at 20 bounds how far c may move back.
  EXPECT_EQ(outcome(shift(15, -11)), "clip overlaps an existing clip on " + to_string(video));
  EXPECT_EQ(*shift(15, -10), ticks(20));
}

TEST_F(LayoutEdits, ShiftChecksEveryClipBeforeMovingAny) {
  // A clip whose start sits at another rate (as a damaged file could hold it) refuses the whole
  // shift; the clips before it in the map have not moved.
  f.clip(c).timeline.start.rate = core::Rational(25, 1);
  const Project before = f.project;
  EXPECT_EQ(outcome(shift(10, 5)),
            "rate mismatch: expected Rational { num: 30, den: 1 }, got Rational { num: 25, den: 1 }");
  EXPECT_EQ(f.project, before);
  // A start that would overflow refuses the same way.
  f.clip(c).timeline.start = ticks(std::numeric_limits<std::int64_t>::max() - 2);
  const Project again = f.project;
  EXPECT_EQ(outcome(shift(10, 5)), "time arithmetic overflow");
  EXPECT_EQ(f.project, again);
}

TEST_F(LayoutEdits, RippleDeleteClosesTheGap) {
  EditFixture g;
  const TrackId track = g.add_track(TrackKind::Video);
  const MediaId m = g.add_media(100);
  const ClipId x = g.add_media_clip(track, m, 0, 10, 0, 10);
  const ClipId y = g.add_media_clip(track, m, 10, 10, 0, 10);
  const ClipId z = g.add_media_clip(track, m, 20, 10, 0, 10);
  auto removed = project_ripple_delete_clip(g.project, y);
  ASSERT_EQ(outcome(removed), "ok");
  EXPECT_EQ(removed->timeline, span(10, 10));
  EXPECT_EQ(g.clip(x).timeline, span(0, 10));
  EXPECT_EQ(g.clip(z).timeline, span(10, 10));
  EXPECT_EQ(outcome(project_ripple_delete_clip(g.project, y)), "unknown clip: " + to_string(y));
}

TEST_F(LayoutEdits, RefusedRippleDeleteKeepsTheClip) {
  f.clip(c).timeline.start.rate = core::Rational(25, 1);
  const Project before = f.project;
  EXPECT_EQ(outcome(project_ripple_delete_clip(f.project, b)),
            "rate mismatch: expected Rational { num: 30, den: 1 }, got Rational { num: 25, den: 1 }");
  EXPECT_EQ(f.project, before);
}

TEST_F(LayoutEdits, MoveWithinAndAcrossTracks) {
  // Onto its own old range, and touching a neighbour exactly, both succeed.
  ASSERT_EQ(outcome(project_move_clip(f.project, b, video, ticks(15))), "ok");
  ASSERT_EQ(outcome(project_move_clip(f.project, b, video, ticks(20))), "ok");
  EXPECT_EQ(outcome(project_move_clip(f.project, b, video, ticks(21))),
            "clip overlaps an existing clip on " + to_string(video));
  const TrackId other = f.add_track(TrackKind::Video);
  ASSERT_EQ(outcome(project_move_clip(f.project, b, other, ticks(100))), "ok");
  EXPECT_EQ(timeline_track_id_of_clip(f.project.timeline, b), other);
  EXPECT_EQ(f.clip(b).timeline, span(100, 10));
  EXPECT_EQ(timeline_track_by_id(f.project.timeline, video)->clips.count(b), 0u);
}

TEST_F(LayoutEdits, MoveAndDuplicateRefusals) {
  const TrackId text = f.add_track(TrackKind::Text);
  const std::string wrong_kind = "track " + to_string(text) + " (Text) cannot hold this clip";
  EXPECT_EQ(outcome(project_move_clip(f.project, a, text, ticks(0))), wrong_kind);
  EXPECT_EQ(outcome(project_duplicate_clip(f.project, a, text, ticks(0))), wrong_kind);
  EXPECT_EQ(outcome(project_move_clip(f.project, a, video, ticks(-1))), kInvalidRange);
  EXPECT_EQ(outcome(project_duplicate_clip(f.project, a, video, ticks(-1))), kInvalidRange);
  const std::string rate = "rate mismatch: expected Rational { num: 30, den: 1 }, got Rational { num: 24, den: 1 }";
  EXPECT_EQ(outcome(project_move_clip(f.project, ClipId{999999}, TrackId{987654}, ticks(-1, {24, 1}))), rate);
  EXPECT_EQ(outcome(project_duplicate_clip(f.project, ClipId{999999}, TrackId{987654}, ticks(-1, {24, 1}))), rate);
  EXPECT_EQ(outcome(project_move_clip(f.project, a, TrackId{987654}, ticks(0))), "unknown track: TrackId#987654");
  EXPECT_EQ(outcome(project_duplicate_clip(f.project, a, video, ticks(25))),
            "clip overlaps an existing clip on " + to_string(video));
}

TEST_F(LayoutEdits, DuplicateIsAnUnlinkedCopy) {
  f.clip(a).link = LinkId{3};
  f.clip(a).denoise = true;
  auto copy = project_duplicate_clip(f.project, a, video, ticks(20));
  ASSERT_EQ(outcome(copy), "ok");
  EXPECT_NE(*copy, a);
  const Clip& dup = f.clip(*copy);
  EXPECT_FALSE(dup.link.has_value());
  EXPECT_TRUE(dup.denoise);
  EXPECT_EQ(dup.timeline, span(20, 10));
  EXPECT_EQ(f.clip(a).link, LinkId{3});
  EXPECT_EQ(f.clip(a).timeline, span(0, 10));
}

}  // namespace
}  // namespace velmora::models
