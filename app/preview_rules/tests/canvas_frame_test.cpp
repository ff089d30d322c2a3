#include <gtest/gtest.h>

#include "scene_fixture.hpp"
#include "velmora/preview/canvas_frame.hpp"

namespace velmora::preview {
namespace {

using namespace testing;

void expect_point(Point actual, Point expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

TEST(SelectionFrame, CornersAnchorAndRotateHandle) {
  struct Case {
    const char* name;
    models::TransformValues t;
    Point corners[4];
    Point anchor;
    Point rotate_handle;
  };
  // A 256 × 256 shape: 128 × 128 on screen.
  const Case cases[] = {
      {"upright at the centre",
       placed(0, 0),
       {{416, 206}, {544, 206}, {544, 334}, {416, 334}},
       {480, 270},
       {480, 334 + 26}},
      {"anchor at its top-left corner: the box hangs right and down from the centre",
       placed(0, 0, 1, 0, 0, 0),
       {{480, 270}, {608, 270}, {608, 398}, {480, 398}},
       {480, 270},
       {544, 398 + 26}},
      {"turned a quarter clockwise: the bottom edge faces left",
       placed(0, 0, 1, 90),
       {{544, 206}, {544, 334}, {416, 334}, {416, 206}},
       {480, 270},
       {416 - 26, 270}},
      {"scaled by 2 and moved right by a tenth of the canvas",
       placed(0.1f, 0, 2),
       {{448, 142}, {704, 142}, {704, 398}, {448, 398}},
       {576, 270},
       {576, 398 + 26}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CanvasScene s = scene({lane({generated("g", 256, 256, true, c.t)})});
    const SelectionFrame f = selection_frame(s, "g", 0, half_view(), std::nullopt);
    ASSERT_TRUE(f.valid);
    for (std::size_t i = 0; i < 4; ++i) expect_point(f.corners[i], c.corners[i], "corner");
    expect_point(f.anchor, c.anchor, "anchor");
    expect_point(f.rotate_handle, c.rotate_handle, "rotate handle");
  }
}

TEST(SelectionFrame, FollowsTheLiveTransformAndNeedsAShownActiveClip) {
  const CanvasScene s = scene({lane({generated("g", 256, 256)})});
  // The live values stand in for the stored ones.
  const SelectionFrame live = selection_frame(s, "g", 0, half_view(), placed(0.1f, 0, 2));
  expect_point(live.anchor, {576, 270}, "live anchor");
  // Zoom and pan move the frame with the canvas.
  const SelectionFrame zoomed = selection_frame(s, "g", 0, half_view(2, 10, 0), std::nullopt);
  expect_point(zoomed.corners[0], {480 - 128 + 10, 270 - 128}, "zoomed corner");

  struct Case {
    const char* name;
    void (*change)(CanvasScene&);
    std::int32_t tick;
  };
  const Case hidden[] = {
      {"not active at the tick", [](CanvasScene&) {}, 100},
      {"audio lane", [](CanvasScene& x) { x.lanes[0].audio = true; }, 0},
      {"disabled lane", [](CanvasScene& x) { x.lanes[0].enabled = false; }, 0},
      {"no picture", [](CanvasScene& x) { x.lanes[0].clips[0].visual = false; }, 0},
  };
  for (const Case& c : hidden) {
    SCOPED_TRACE(c.name);
    CanvasScene changed = s;
    c.change(changed);
    EXPECT_EQ(selection_frame(changed, "g", c.tick, half_view(), std::nullopt), SelectionFrame{});
    EXPECT_EQ(sprite_placement(changed, "g", c.tick, half_view(), std::nullopt), SpritePlacement{});
  }
  EXPECT_FALSE(selection_frame(s, "", 0, half_view(), std::nullopt).valid);
}

TEST(SpritePlacement, PlacesTheDefaultRenderingWhereTheLiveTransformPutsTheClip) {
  const CanvasScene s = scene({lane({generated("g", 256, 256)})});
  // At rest: the sprite box is the displayed canvas, turned about the clip's resting centre.
  const SpritePlacement rest = sprite_placement(s, "g", 0, half_view(), std::nullopt);
  ASSERT_TRUE(rest.valid);
  EXPECT_EQ(rest.width, 960);
  EXPECT_EQ(rest.height, 540);
  expect_point(rest.origin, {0, 0}, "origin");
  expect_point(rest.pivot, {480, 270}, "pivot");
  EXPECT_EQ(rest.scale, 1);
  EXPECT_EQ(rest.opacity, 1);

  // Moved right by a tenth of the canvas (96 px on screen), doubled, turned and faded.
  models::TransformValues live = placed(0.1f, 0, 2, 30);
  live.opacity = 0.4f;
  const SpritePlacement p = sprite_placement(s, "g", 0, half_view(1.5f, 20, -10), live);
  EXPECT_EQ(p.width, 960 * 1.5f);
  EXPECT_EQ(p.height, 540 * 1.5f);
  // The displayed canvas's corner: (960 − 1440) ÷ 2 + 20, (540 − 810) ÷ 2 − 10.
  expect_point(p.origin, {-240 + 20 + 96 * 1.5f, -135 - 10}, "origin");
  expect_point(p.pivot, {720, 405}, "pivot");
  EXPECT_FLOAT_EQ(p.scale, 2);
  EXPECT_EQ(p.rotation, 30);
  EXPECT_EQ(p.opacity, 0.4f);
}

}  // namespace
}  // namespace velmora::preview
