// The quality tier controller, the panel size rule and the render size.

#include <gtest/gtest.h>

#include "frame_fit.hpp"
#include "preview_render.hpp"

namespace velmora::worker {
namespace {

using namespace std::chrono_literals;

TEST(FrameFit, StepsDownFastAndUpSlowly) {
  const auto t0 = std::chrono::steady_clock::now();
  FrameFit fit;
  fit.last_change = t0;
  frame_fit_observe_composite(fit, 10.0, t0);
  EXPECT_EQ(fit.avg_ms, 10.0);  // the first sample is the average
  frame_fit_observe_composite(fit, 50.0 * 4, t0);  // average 0.25*200 + 7.5 = 57.5 > 45
  EXPECT_EQ(fit.tier, 1u);
  EXPECT_EQ(fit.avg_ms, 0.0);  // reset after a change
  frame_fit_observe_composite(fit, 361.0, t0);
  EXPECT_EQ(fit.tier, 3u);  // one very slow sample floors the tier
  FrameFit lowest;
  lowest.tier = 3;
  frame_fit_observe_composite(lowest, 361.0, t0);
  EXPECT_EQ(lowest.tier, 3u);
  // Fast samples: no step before 8 samples and 3 s since the change.
  for (int i = 0; i < 8; ++i) frame_fit_observe_composite(fit, 10.0, t0 + 2s);
  EXPECT_EQ(fit.tier, 3u);
  frame_fit_observe_composite(fit, 10.0, t0 + 3s);
  EXPECT_EQ(fit.tier, 2u);
  // A new window must fill again before the next step.
  frame_fit_observe_composite(fit, 10.0, t0 + 7s);
  EXPECT_EQ(fit.tier, 2u);
}

TEST(FrameFit, BoundariesAreStrict) {
  const auto t0 = std::chrono::steady_clock::now();
  FrameFit fit;
  fit.tier = 1;
  frame_fit_observe_composite(fit, 360.0, t0);
  EXPECT_EQ(fit.tier, 2u);  // exactly 360 does not floor (the average still steps down)
  FrameFit avg;
  frame_fit_observe_composite(avg, 45.0, t0);
  EXPECT_EQ(avg.tier, 0u);  // an average of exactly 45 does not step down
  // A 45 ms spike in the window blocks a step up; 44 ms does not.
  for (double spike : {44.0, 45.0}) {
    FrameFit f;
    f.tier = 2;
    f.last_change = t0 - 10s;
    frame_fit_observe_composite(f, spike, t0);
    f.avg_ms = 0;
    for (int i = 0; i < 8; ++i) frame_fit_observe_composite(f, 1.0, t0);
    EXPECT_EQ(f.tier, spike < 45.0 ? 1u : 2u) << spike;
  }
}

TEST(FrameFit, AnOldSpikeLeavesWithItsWindow) {
  const auto t0 = std::chrono::steady_clock::now();
  FrameFit fit;
  fit.tier = 1;
  fit.last_change = t0 - 10s;
  frame_fit_observe_composite(fit, 44.9, t0);
  fit.avg_ms = 0;
  for (int i = 0; i < 31; ++i) {
    fit.window_max_ms = 50.0;  // pretend the window held a 50 ms spike
    frame_fit_observe_composite(fit, 1.0, t0);
  }
  EXPECT_EQ(fit.tier, 1u);
  frame_fit_observe_composite(fit, 1.0, t0);  // the 33rd sample opens a new window
  EXPECT_EQ(fit.window_samples, 1u);
  for (int i = 0; i < 7; ++i) frame_fit_observe_composite(fit, 1.0, t0);
  EXPECT_EQ(fit.tier, 0u);
}

TEST(FrameFit, PanelSizeRoundsUpToMultiplesOf64) {
  FrameFit fit;
  EXPECT_TRUE(set_preview_viewport_size(fit, 1, 1));
  EXPECT_EQ(fit.viewport_width, 64u);
  EXPECT_TRUE(set_preview_viewport_size(fit, 1280, 720));
  EXPECT_EQ(fit.viewport_height, 768u);
  EXPECT_FALSE(set_preview_viewport_size(fit, 1280, 720));
  EXPECT_TRUE(set_preview_viewport_size(fit, 65, 0));
  EXPECT_EQ(fit.viewport_width, 128u);
  EXPECT_EQ(fit.viewport_height, 64u);
}

TEST(FrameFit, RenderBound) {
  struct Row {
    std::uint32_t vw, vh;
    std::uint64_t tier;
    RenderBound bound;
  };
  const Row rows[] = {
      {0, 512, 2, {1280, 720}},      // no panel size yet
      {3840, 2160, 0, {1440, 810}},  // capped at 1440 on the longer side
      {3840, 2160, 3, {1344, 756}},
      {64, 64, 3, {22, 22}},
      {1280, 768, 1, {896, 538}},
  };
  for (const Row& r : rows) {
    FrameFit fit;
    fit.viewport_width = r.vw;
    fit.viewport_height = r.vh;
    fit.tier = r.tier;
    EXPECT_EQ(preview_render_bound(fit), r.bound) << r.vw << "x" << r.vh << " tier " << r.tier;
  }
}

}  // namespace
}  // namespace velmora::worker
