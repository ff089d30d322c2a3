#include "velmora/bridge/rules/list_steps.hpp"

#include <gtest/gtest.h>

namespace velmora::bridge::rules {
namespace {

TEST(ModifiedLabel, UnitsAndTheirBoundaries) {
  struct Case {
    std::optional<std::int64_t> elapsed;
    const char* text;
  };
  for (const Case& c : {
           Case{std::nullopt, "just now"},  // modification time in the future
           Case{0, "just now"},
           Case{59, "just now"},
           Case{60, "1 minute ago"},
           Case{119, "1 minute ago"},
           Case{120, "2 minutes ago"},
           Case{3599, "59 minutes ago"},
           Case{3600, "1 hour ago"},
           Case{7199, "1 hour ago"},
           Case{7200, "2 hours ago"},
           Case{86399, "23 hours ago"},
           Case{86400, "1 day ago"},
           Case{172799, "1 day ago"},
           Case{172800, "2 days ago"},
           Case{-5, "just now"},
       }) {
    EXPECT_EQ(modified_label(c.elapsed), c.text) << (c.elapsed ? *c.elapsed : -999);
  }
}

TEST(ProjectCard, HoldsLabelNameAndDraftIdInOrder) {
  EXPECT_EQ(project_card("Holiday", "20240101-abc", 7200), (ProjectCard{"2 hours ago", "Holiday", "20240101-abc"}));
}

TEST(RestoredTranscript, ImagesBecomeStatusRowsOtherEntriesStay) {
  EXPECT_EQ(restored_transcript_entry({"image", ""}),
            (TranscriptEntry{"status", "Image attachment from the previous session."}));
  EXPECT_EQ(restored_transcript_entry({"image", "frame at 00:01"}),
            (TranscriptEntry{"status", "Image attachment from the previous session: frame at 00:01"}));
  EXPECT_EQ(restored_transcript_entry({"assistant", "Done."}), (TranscriptEntry{"assistant", "Done."}));
}

TEST(UniqueChatLabels, RepeatsGetTheFirstFreeNumber) {
  EXPECT_EQ(unique_chat_labels({"Cut", "Cut", "Cut"}),
            (std::vector<std::string>{"Cut", "Cut \u00B7 2", "Cut \u00B7 3"}));
  // A label that already looks numbered takes its place; the repeat skips to the next number.
  EXPECT_EQ(unique_chat_labels({"Cut", "Cut \u00B7 2", "Cut"}),
            (std::vector<std::string>{"Cut", "Cut \u00B7 2", "Cut \u00B7 3"}));
  EXPECT_TRUE(unique_chat_labels({}).empty());
}

TEST(SelectionMoveTarget, LaneClampedAtZeroAndPastTheEndHasNoTrack) {
  const std::vector<std::string> tracks{"t1", "t2"};
  EXPECT_EQ(selection_move_target({"c", 1, 10}, tracks, -5, 3), (ClipMoveTarget{"c", "t1", 13}));
  EXPECT_EQ(selection_move_target({"c", 0, 10}, tracks, 1, -10), (ClipMoveTarget{"c", "t2", 0}));
  EXPECT_EQ(selection_move_target({"c", 1, 10}, tracks, 1, 0), (ClipMoveTarget{"c", "", 10}));
}

}  // namespace
}  // namespace velmora::bridge::rules
