#include "velmora/timeline/ruler.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::timeline {
namespace {

std::vector<RulerTick> majors(const std::vector<RulerTick>& ticks) {
  std::vector<RulerTick> out;
  for (const RulerTick& t : ticks) {
    if (t.major) out.push_back(t);
  }
  return out;
}

// The rows between two neighbouring ticks, in pixels.
float spacing(const std::vector<RulerTick>& ticks) { return ticks.size() < 2 ? 0 : ticks[1].x - ticks[0].x; }

struct Case {
  const char* name;
  float origin, width, zoom;
  std::int32_t num, den;
  std::size_t rows;          // 0: not checked
  float major_px, minor_px;  // distance between majors and between any two ticks (0: not checked)
  std::vector<std::pair<float, std::string>> first_labels;  // first majors: x and label
};

TEST(RulerTicks, StepsLabelsAndRangeAtSeveralZoomsAndRates) {
  const std::vector<Case> cases = {
      {"30 fps at 4 px: whole seconds, dots every 5 frames", 0, 800, 4, 30, 1, 44, 120, 20,
       {{0, "00:00"}, {120, "00:01"}, {240, "00:02"}}},
      {"30000/1001 counts as 30 on the ruler", 0, 800, 4, 30000, 1001, 44, 120, 20, {{0, "00:00"}, {120, "00:01"}}},
      {"24 fps at 50 px: every second frame labelled", 0, 600, 50, 24, 1, 0, 100, 50,
       {{0, "00:00"}, {100, "2f"}, {200, "4f"}}},
      {"24 fps at 100 px: every frame is major", 0, 600, 100, 24, 1, 0, 100, 100, {{0, "00:00"}, {100, "1f"}, {200, "2f"}}},
      {"25 fps at 0.5 px scrolled: ten-second majors", -1000, 600, 0.5f, 25, 1, 0, 125, 25,
       {{0, "01:20"}, {125, "01:30"}, {250, "01:40"}}},
      {"30 fps at 0.02 px: three-minute majors", 0, 1000, 0.02f, 30, 1, 0, 108, 0,
       {{0, "00:00"}, {108, "03:00"}, {216, "06:00"}}},
      {"from one hour on the hours show", -2160, 400, 0.02f, 30, 1, 0, 108, 0, {{0, "1:00:00"}, {108, "1:03:00"}}},
  };
  for (const Case& c : cases) {
    const std::vector<RulerTick> ticks = ruler_ticks(c.origin, c.width, c.zoom, c.num, c.den);
    if (c.rows != 0) {
      EXPECT_EQ(ticks.size(), c.rows) << c.name;
    }
    const std::vector<RulerTick> labelled = majors(ticks);
    ASSERT_GE(labelled.size(), c.first_labels.size()) << c.name;
    // The first visible major (x >= 0) starts the expected run.
    std::size_t first = 0;
    while (first < labelled.size() && labelled[first].x < 0) ++first;
    for (std::size_t i = 0; i < c.first_labels.size(); ++i) {
      EXPECT_EQ(labelled[first + i].x, c.first_labels[i].first) << c.name << " #" << i;
      EXPECT_EQ(labelled[first + i].label, c.first_labels[i].second) << c.name << " #" << i;
    }
    EXPECT_EQ(spacing(labelled), c.major_px) << c.name;
    if (c.minor_px != 0) {
      EXPECT_EQ(spacing(ticks), c.minor_px) << c.name;
    }
    for (const RulerTick& t : ticks) EXPECT_EQ(t.label.empty(), !t.major) << c.name;
  }
}

TEST(RulerTicks, StartsSixtyPixelsLeftOfTheRulerAndNeverBeforeTickZero) {
  // 25 fps at 0.5 px, origin -1000: the first row is minor tick 1900 at x -50, inside the margin.
  const std::vector<RulerTick> scrolled = ruler_ticks(-1000, 600, 0.5f, 25, 1);
  ASSERT_FALSE(scrolled.empty());
  EXPECT_EQ(scrolled.front().x, -50);
  EXPECT_FALSE(scrolled.front().major);
  const std::vector<RulerTick> start = ruler_ticks(0, 800, 4, 30, 1);
  EXPECT_EQ(start.front().x, 0);  // nothing left of tick 0
  EXPECT_EQ(start.back().x, 860);  // 215 ticks: 800 px plus the 60 px margin
}

TEST(RulerTicks, UnusableInputGivesNoTicksAndRowsAreCapped) {
  EXPECT_TRUE(ruler_ticks(0, 0, 4, 30, 1).empty());
  EXPECT_TRUE(ruler_ticks(0, 800, 0, 30, 1).empty());
  EXPECT_TRUE(ruler_ticks(0, 800, 4, 30, 0).empty());
  EXPECT_TRUE(ruler_ticks(0, 800, 4, 0, 1).empty());
  EXPECT_TRUE(ruler_ticks(0, 800, -1, 30, 1).empty());
  EXPECT_EQ(ruler_ticks(0, 1e7f, 40, 30, 1).size(), kMaxRulerTicks);
  // Far right of a long timeline stays finite and bounded.
  EXPECT_EQ(ruler_ticks(-1e9f, 1e6f, 40, 30, 1).size(), kMaxRulerTicks);
}

TEST(RulerTicks, OneAndTwoFramesPerSecond) {
  // At 1 fps no sub-second step exists: the majors are whole seconds at once.
  const std::vector<RulerTick> one = majors(ruler_ticks(0, 1000, 100, 1, 1));
  ASSERT_GE(one.size(), 2u);
  EXPECT_EQ(one[1].label, "00:01");
  // At 2 fps only the 1-frame step qualifies.
  const std::vector<RulerTick> two = majors(ruler_ticks(0, 1000, 100, 2, 1));
  ASSERT_GE(two.size(), 2u);
  EXPECT_EQ(two[1].label, "1f");
}

}  // namespace
}  // namespace velmora::timeline
