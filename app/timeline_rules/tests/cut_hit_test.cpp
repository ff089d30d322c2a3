#include "velmora/timeline/cut_hit.hpp"

#include <gtest/gtest.h>

#include "view_fixture.hpp"

namespace velmora::timeline {
namespace {

using testing::clip;
using testing::lane;
using testing::LaneFlags;
using testing::view;

TEST(CutHit, NearestCutOnPictureLanesOnly) {
  const std::vector<ClipSpan> abutting = {clip("a", 0, 10), clip("b", 10, 10), clip("c", 20, 10)};
  const TimelineView v = view({lane("0", TrackKind::Video, abutting),
                               lane("1", TrackKind::Video, {clip("d", 0, 10), clip("e", 15, 10)}),
                               lane("2", TrackKind::Audio, abutting), lane("3", TrackKind::Video, abutting, LaneFlags{.locked = true}),
                               lane("4", TrackKind::Effect, abutting), lane("5", TrackKind::Text, abutting),
                               lane("6", TrackKind::Video, {clip("b", 10, 10), clip("a", 0, 10)})});
  struct Case {
    const char* name;
    Tick tick;
    std::int32_t row, threshold;
    CutHit out;
  };
  const Case cases[] = {
      {"equally near: the first cut wins", 15, 0, 5, {"a", 10, 0, true}},
      {"the nearer cut", 18, 0, 5, {"b", 20, 0, true}},
      {"too far", 4, 0, 5, {"", 0, 0, false}},
      {"threshold 0", 10, 0, 0, {"", 0, 0, false}},
      {"a gap is no cut", 12, 1, 5, {"", 0, 1, false}},
      {"audio lanes take no transitions", 10, 2, 5, {"", 0, 2, false}},
      {"locked lanes neither", 10, 3, 5, {"", 0, 3, false}},
      {"effect lanes neither", 10, 4, 5, {"", 0, 4, false}},
      {"text lanes do", 11, 5, 5, {"a", 10, 5, true}},
      {"clips out of order are sorted first", 9, 6, 5, {"a", 10, 6, true}},
      {"a row past the last lane", 10, 7, 5, {"", 0, 7, false}},
      {"a row above the first lane", 10, -1, 5, {"", 0, -1, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(cut_hit(v, c.tick, c.row, c.threshold), c.out) << c.name;
}

TEST(OtherDuckSource, AnotherAudioLaneThatDucks) {
  TimelineView v = view({lane("m", TrackKind::Audio, {}, LaneFlags{.duck_source = true}), lane("n", TrackKind::Audio, {}),
                         lane("p", TrackKind::Video, {}, LaneFlags{.duck_source = true})});
  EXPECT_FALSE(other_duck_source(v, "m"));  // only itself; a video lane's flag does not count
  EXPECT_TRUE(other_duck_source(v, "n"));
  v.lanes[1].duck_source = true;
  EXPECT_TRUE(other_duck_source(v, "m"));
}

}  // namespace
}  // namespace velmora::timeline
