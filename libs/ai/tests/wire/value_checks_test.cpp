// Seconds to ticks, time and source ranges, keyframe positions, speeds, sliders and the other
// value checks, with the exact refusal texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "velmora/ai/wire/value_checks.hpp"

namespace velmora::ai {
namespace {

constexpr core::Rational k30{30, 1};
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ValueChecks, SecondsRoundHalfAwayFromZero) {
  struct Row {
    core::Rational rate;
    double seconds;
    std::int64_t ticks;
  };
  const Row rows[] = {{k30, 1.0166, 30},     {k30, 1.0167, 31}, {k30, 1.25, 38},  {k30, -1.25, -38},
                      {{30000, 1001}, 1, 30}, {k30, -0.0, 0},    {k30, 0.0166, 0}, {k30, 300, 9000}};
  for (const auto& r : rows) {
    auto t = seconds_to_ticks(r.rate, "at", r.seconds);
    ASSERT_TRUE(t.has_value()) << r.seconds;
    EXPECT_EQ(t->value, r.ticks) << r.seconds;
    EXPECT_EQ(t->rate, r.rate);
  }
  struct Bad {
    core::Rational rate;
    double seconds;
    const char* text;
  };
  const Bad bad[] = {{k30, kInf, "at must be a finite number"},
                     {k30, kNaN, "at must be a finite number"},
                     {k30, 1e20, "at of 100000000000000000000s is out of range"},
                     {{30, 0}, 1, "at of 1s is out of range"}};
  for (const auto& b : bad) {
    auto t = seconds_to_ticks(b.rate, "at", b.seconds);
    ASSERT_FALSE(t.has_value());
    EXPECT_EQ(t.error(), b.text);
  }
  // The bound itself converts; one past it does not.
  EXPECT_TRUE(seconds_to_frame_count(1, 1, "at", 9007199254740992.0).has_value());
  EXPECT_FALSE(seconds_to_frame_count(1, 1, "at", 9007199254740994.0).has_value());
  EXPECT_EQ(ticks_to_seconds({0, 1}, 30), 0.0);
}

TEST(ValueChecks, TimeRangesCheckInOrderAndNeverCollapse) {
  auto r = time_range_from_seconds(k30, 1, 0.001);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->duration.value, 1);
  r = time_range_from_seconds(k30, -0.0, 1);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->start.value, 0);
  struct Bad {
    double start, duration;
    const char* text;
  };
  const Bad bad[] = {{-1, 0, "start must not be negative (got -1s)"},
                     {1, 0, "duration must be positive (got 0s)"},
                     {1, -0.0, "duration must be positive (got -0s)"},
                     {1, -kInf, "duration must be positive (got -infs)"},
                     {kNaN, 1, "start must be a finite number"},
                     {1, kNaN, "duration must be a finite number"},
                     {1, kInf, "duration must be a finite number"}};
  for (const auto& b : bad) {
    auto t = time_range_from_seconds(k30, b.start, b.duration);
    ASSERT_FALSE(t.has_value());
    EXPECT_EQ(t.error(), b.text);
  }
}

TEST(ValueChecks, SourceRangesStayInsideTheMedia) {
  const MediaExtent media{4, {25, 1}, 250};  // 10 s at 25 fps
  auto r = source_range_from_seconds(k30, media, "start", 9, 1, 2);
  ASSERT_TRUE(r.has_value()) << r.error();
  EXPECT_EQ(r->first, core::TimeRange(core::RationalTime(225, {25, 1}), core::RationalTime(25, {25, 1})));
  EXPECT_EQ(r->second, core::RationalTime(60, k30));
  struct Bad {
    double a, d, t;
    const char* text;
  };
  const Bad bad[] = {{9, 1.04, 0, "source range 9.000s + 1.040s exceeds media 4 which is 10.000s long"},
                     {-1, 1, 0, "source_start must not be negative (got -1s)"},
                     {0, 0, 0, "source_duration must be positive (got 0s)"},
                     {0, 1, -2, "at must not be negative (got -2s)"},
                     {kInf, 1, 0, "source_start must be a finite number"}};
  for (const auto& b : bad) {
    auto t = source_range_from_seconds(k30, media, "at", b.a, b.d, b.t);
    ASSERT_FALSE(t.has_value());
    EXPECT_EQ(t.error(), b.text);
  }
}

TEST(ValueChecks, KeyframesFallInsideTheClip) {
  const core::TimeRange clip(core::RationalTime(30, k30), core::RationalTime(60, k30));  // 1 s to 3 s
  EXPECT_TRUE(keyframe_tick_in_clip(k30, 5, clip, 1.0).has_value());
  EXPECT_EQ(keyframe_tick_in_clip(k30, 5, clip, 2.98)->value, 89);
  EXPECT_FALSE(keyframe_tick_in_clip(k30, 5, clip, 2.99).has_value());  // rounds to the end tick
  auto r = keyframe_tick_in_clip(k30, 5, clip, 3.0);
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error(), "keyframe position 3.000s is outside clip 5 (1.000s to 3.000s)");
}

TEST(ValueChecks, SpeedsQuantiseToHundredths) {
  struct Row {
    double speed;
    std::int32_t num, den;
  };
  const Row rows[] = {{1.5, 3, 2}, {0.05, 1, 20}, {2.35, 47, 20}, {0.125, 13, 100}, {1.004, 1, 1}, {100, 100, 1}};
  for (const auto& r : rows) {
    auto v = speed_to_rational(r.speed);
    ASSERT_TRUE(v.has_value()) << r.speed;
    EXPECT_EQ(*v, core::Rational(r.num, r.den)) << r.speed;
  }
  for (double bad : {0.0499, 100.01, kNaN}) {
    auto v = speed_to_rational(bad);
    ASSERT_FALSE(v.has_value());
    EXPECT_EQ(v.error().rfind("speed must be between 0.05 and 100 (got ", 0), 0u);
  }
  EXPECT_EQ(speed_to_rational(kNaN).error(), "speed must be between 0.05 and 100 (got NaN)");
}

TEST(ValueChecks, SlidersFractionsAndParameterValues) {
  EXPECT_EQ(*signed_unit_value("brightness", -1), -1.0f);
  EXPECT_EQ(*signed_unit_value("brightness", 1), 1.0f);
  EXPECT_EQ(signed_unit_value("contrast", 1.0000001).error(), "contrast must be between -1 and 1 (got 1.0000001)");

  EXPECT_EQ(*filter_intensity_from_wire(WireFilter{"warm", std::nullopt}), 0.8f);
  EXPECT_EQ(filter_intensity_from_wire(WireFilter{"warm", 1.5}).error(),
            "filter intensity must be between 0 and 1 (got 1.5)");
  EXPECT_EQ(*mask_feather_from_wire(WireMask{}), 0.0f);
  EXPECT_EQ(mask_feather_from_wire(WireMask{WireMaskKind::Star, -0.5, std::nullopt}).error(),
            "mask feather must be between 0 and 1 (got -0.5)");
  EXPECT_EQ(*chroma_levels_from_wire(WireChromaKey{}), (std::pair<float, float>(0.0f, 0.0f)));
  EXPECT_EQ(chroma_levels_from_wire(WireChromaKey{{0, 255, 0}, 2, 3}).error(),
            "chroma strength must be between 0 and 1 (got 2)");
  EXPECT_EQ(chroma_levels_from_wire(WireChromaKey{{0, 255, 0}, 0.5, kNaN}).error(),
            "chroma shadow must be between 0 and 1 (got NaN)");
  EXPECT_EQ(unknown_filter_message("sepia"),
            "unknown filter 'sepia'; available filters: vivid, warm, cool, mono, fade, chrome, noir, sunset, forest, berry");

  // The parameter is named as the user sees it.
  for (auto [param, shown] : {std::pair{WireClipParam::Scale, "Scale"}, std::pair{WireClipParam::Rotation, "Rotation"},
                              std::pair{WireClipParam::Opacity, "Opacity"}, std::pair{WireClipParam::Volume, "Volume"}}) {
    EXPECT_EQ(param_value_from_wire(param, std::nullopt, WirePoint{1, 2}).error(),
              "param '" + std::string(shown) + "' needs the 'value' argument (a number)");
  }
  EXPECT_EQ(param_value_from_wire(WireClipParam::Position, 3.0, std::nullopt).error(),
            "param 'position' needs the 'position' argument as [x, y]");
  using Pair = std::array<float, 2>;
  const Pair expected_pair = {0.1f, -0.2f};
  EXPECT_EQ(std::get<Pair>(*param_value_from_wire(WireClipParam::Position, std::nullopt, WirePoint{0.1, -0.2})),
            expected_pair);
  EXPECT_EQ(std::get<float>(*param_value_from_wire(WireClipParam::Volume, 2.5, std::nullopt)), 2.5f);
}

TEST(ValueChecks, IdListsAreSortedAndCapped) {
  EXPECT_EQ(id_not_found_message(WireIdKind::Clip, 9, {12, 3, 7}), "clip 9 does not exist; clips on the timeline: 3, 7, 12");
  EXPECT_EQ(id_not_found_message(WireIdKind::Media, 2, {}), "media 2 does not exist; media in the pool: none");
  EXPECT_EQ(id_not_found_message(WireIdKind::Track, 1, {5}), "track 1 does not exist; tracks on the timeline: 5");
  EXPECT_EQ(id_not_found_message(WireIdKind::Marker, 1, {}), "marker 1 does not exist; markers on the timeline: none");
  std::vector<std::uint64_t> forty;
  for (std::uint64_t i = 40; i >= 1; --i) forty.push_back(i);
  const std::string text = known_id_list_text(forty);
  EXPECT_EQ(text.rfind("1, 2, 3, ", 0), 0u);
  EXPECT_NE(text.find(", 31, 32 (and 8 more)"), std::string::npos) << text;
  EXPECT_EQ(text.find("33"), std::string::npos);
}

}  // namespace
}  // namespace velmora::ai
