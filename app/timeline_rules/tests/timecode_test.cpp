#include <gtest/gtest.h>

#include "velmora/timeline/extent.hpp"
#include "velmora/timeline/ruler.hpp"
#include "view_fixture.hpp"

namespace velmora::timeline {
namespace {

using testing::clip;
using testing::lane;
using testing::view;

TEST(Timecode, NonDropAndDropFrameForms) {
  struct Case {
    std::int64_t tick, num, den;
    bool drop;
    const char* text;
  };
  const Case cases[] = {
      {0, 30, 1, false, "00:00:00:00"},
      {29, 30, 1, false, "00:00:00:29"},
      {30, 30, 1, false, "00:00:01:00"},
      {36000 * 30 + 5, 30, 1, false, "10:00:00:05"},
      {107892, 30000, 1001, false, "00:59:56:12"},
      {1799, 30000, 1001, true, "00:00:59;29"},
      {1800, 30000, 1001, true, "00:01:00;02"},  // frames 00 and 01 of the minute are skipped
      {17982, 30000, 1001, true, "00:10:00;00"},  // not in the tenth minute
      {107892, 30000, 1001, true, "01:00:00;00"},
      {3600, 60000, 1001, true, "00:01:00;04"},  // 59.94 drops four
      {100 * 3600 * 25, 25, 1, false, "100:00:00:00"},  // hours do not wrap
      {-1, 30, 1, false, "00:00:-01:29"},  // frames stay within the second for negative ticks
  };
  for (const Case& c : cases) EXPECT_EQ(format_timecode(c.tick, c.num, c.den, c.drop), c.text) << c.tick;
}

TEST(Timecode, ARateBelowOneHasNoText) {
  EXPECT_EQ(format_timecode(10, 0, 1, false), "");
  EXPECT_EQ(format_timecode(10, 30, 0, true), "");
  EXPECT_EQ(nominal_fps(30000, 1001), 30);
  EXPECT_EQ(nominal_fps(24000, 1001), 24);
  EXPECT_EQ(nominal_fps(25, 1), 25);
}

TEST(SequenceExtent, LargestClipEndInTheViewsTicks) {
  TimelineView v = view({lane("1", TrackKind::Video, {clip("a", 0, 100), clip("b", 100, 50)}),
                         lane("2", TrackKind::Audio, {clip("c", 20, 40)})});
  EXPECT_EQ(sequence_extent(v), (SequenceExtent{30, 1, 150}));
  // A clip counted at 24 fps: (48 + 1) frames at 24 are 61.25 at 30, rounded up to 62.
  ClipSpan other = clip("d", 48, 1);
  other.rate_num = 24;
  other.rate_den = 1;
  v.lanes[1].clips.push_back(other);
  v.lanes[0].clips.resize(1);
  EXPECT_EQ(sequence_extent(v).end_tick, 100);
  v.lanes[1].clips.back().start = 200;
  EXPECT_EQ(sequence_extent(v).end_tick, 252);  // 201 × 30 / 24 = 251.25
  EXPECT_EQ(sequence_extent(view({})), (SequenceExtent{30, 1, 0}));
  // Ends past the 32-bit range are held at its top.
  TimelineView far = view({lane("1", TrackKind::Video, {clip("a", 2147483000, 2000)})});
  EXPECT_EQ(sequence_extent(far).end_tick, 2147483647);
}

}  // namespace
}  // namespace velmora::timeline
