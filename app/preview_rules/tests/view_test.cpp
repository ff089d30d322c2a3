#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scene_fixture.hpp"
#include "velmora/preview/view.hpp"

namespace velmora::preview {
namespace {

using testing::half_view;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(ViewMapping, FitZoomAndPanPlaceTheCanvas) {
  struct Case {
    const char* name;
    float canvas_w, canvas_h;
    ViewInputs view;
    float scale, ox, oy;
  };
  const Case cases[] = {
      {"fitted exactly", 1920, 1080, half_view(), 0.5f, 0, 0},
      {"zoom 2 about the centre", 1920, 1080, half_view(2), 1.0f, -480, -270},
      {"pan shifts the origin", 1920, 1080, half_view(1, 30, -20), 0.5f, 30, -20},
      {"zoom 0 behaves as 0.01", 1920, 1080, half_view(0), 0.005f, 475.2f, 267.3f},
      {"an infinite zoom counts as 1", 1920, 1080, half_view(kInf), 0.5f, 0, 0},
      {"a zoom that is no number counts as 1", 1920, 1080, half_view(kNaN), 0.5f, 0, 0},
      {"no viewport width: fit 1 about the centre", 1920, 1080, ViewInputs{0, 540, 1, 0, 0}, 1.0f, -960, -270},
      {"a tall canvas is fitted by height", 1080, 1920, half_view(), 540.0f / 1920.0f, 328.125f, 0},
      {"canvas sides are whole pixels", 1919.5f, 1080.2f, half_view(), 0.5f, 0, 0},
      {"no canvas counts as one pixel", 0, 0, half_view(), 540.0f, 210, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ViewMapping m = view_mapping(c.canvas_w, c.canvas_h, c.view);
    EXPECT_FLOAT_EQ(m.scale, c.scale);
    EXPECT_NEAR(m.origin.x, c.ox, 1e-3);
    EXPECT_NEAR(m.origin.y, c.oy, 1e-3);
    const Point p = m.to_canvas(m.to_screen({100, 200}));
    EXPECT_NEAR(p.x, 100, 1e-3);
    EXPECT_NEAR(p.y, 200, 1e-3);
  }
}

TEST(PanZoom, ZoomAndPanStayWithinTheirLimits) {
  const PanZoomFrame f{1920, 1080, 960, 540};
  struct Case {
    const char* name;
    float zoom, pan_x, pan_y;
    PanZoom expected;
  };
  const Case cases[] = {
      {"fitted: no room to pan", 1, 300, -300, {0, 0, 1}},
      {"zoom 2 pans within half the overhang", 2, 100, -50, {100, -50, 2}},
      {"zoom 2 is held at ±480 and ±270", 2, 900, -900, {480, -270, 2}},
      {"zoom 0.05 is raised to 0.1", 0.05f, 10, 10, {0, 0, 0.1f}},
      {"zoom 20 is lowered to 8", 20, 0, 0, {0, 0, 8}},
      {"an infinite zoom becomes 1", kInf, 0, 0, {0, 0, 1}},
      {"a zoom that is no number becomes 1", kNaN, 0, 0, {0, 0, 1}},
      {"a pan that is no number becomes 0", 2, kNaN, 10, {0, 10, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(clamp_pan(f, c.zoom, c.pan_x, c.pan_y), c.expected);
  }
  // Without a canvas or a viewport the fit is 1: a 1920 × 1080 canvas overhangs a 0 × 0 view.
  EXPECT_EQ(clamp_pan(PanZoomFrame{1920, 1080, 0, 0}, 1, 2000, 0), (PanZoom{960, 0, 1}));
  EXPECT_EQ(clamp_pan(PanZoomFrame{0, 1080, 960, 540}, 1, 5, 0), (PanZoom{0, 0, 1}));
}

TEST(PanZoom, DragAddsTheMoveAndStaysWithinTheLimits) {
  const PanZoomFrame f{1920, 1080, 960, 540};
  EXPECT_EQ(drag_pan(f, 2, 100, 0, 30, -40), (PanZoom{130, -40, 2}));
  EXPECT_EQ(drag_pan(f, 2, 470, 260, 30, 40), (PanZoom{480, 270, 2}));
  EXPECT_EQ(drag_pan(f, 1, 0, 0, 30, 40), (PanZoom{0, 0, 1}));
}

TEST(PanZoom, ZoomAboutAPointKeepsTheCanvasPointUnderIt) {
  const PanZoomFrame f{1920, 1080, 960, 540};
  // About the viewport's centre the pan scales with the zoom.
  EXPECT_EQ(zoom_about_point(f, 2, 100, -50, 480, 270, 4), (PanZoom{200, -100, 4}));
  // About a point: the canvas point under it before is under it after.
  const Point at{700, 100};
  const PanZoom before{0, 0, 1};
  const PanZoom after = zoom_about_point(f, before.zoom, before.pan_x, before.pan_y, at.x, at.y, 2);
  const Point p0 = view_mapping(1920, 1080, half_view(before.zoom, before.pan_x, before.pan_y)).to_canvas(at);
  const Point p1 = view_mapping(1920, 1080, half_view(after.zoom, after.pan_x, after.pan_y)).to_canvas(at);
  EXPECT_NEAR(p0.x, p1.x, 1e-3);
  EXPECT_NEAR(p0.y, p1.y, 1e-3);
  // ... as far as the limits allow: zooming about a corner far out pans no further than 480.
  EXPECT_EQ(zoom_about_point(f, 1, 0, 0, 0, 0, 8).pan_x, 480 * 7.0f);
  EXPECT_EQ(zoom_about_point(f, 8, 3360, 0, 960, 0, 2).pan_x, 480);
  // A zoom that is not above 0 before counts as no change of ratio; the new zoom is clamped.
  EXPECT_EQ(zoom_about_point(f, 0, 0, 0, 0, 0, 50), (PanZoom{0, 0, 8}));
  // Pinch from zoom 2 with scale 0.5: back to 1, fitted.
  EXPECT_EQ(zoom_about_point(f, 2, 200, 100, 300, 300, 2 * 0.5f), (PanZoom{0, 0, 1}));
}

}  // namespace
}  // namespace velmora::preview
