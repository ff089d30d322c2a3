// The transform handle maths: one table per gesture. The scene is a 1920 × 1080 canvas shown at
// scale 0.5 (scene_fixture.hpp): a canvas point (x, y) is on screen at (x ÷ 2, y ÷ 2).

#include <gtest/gtest.h>

#include <cmath>

#include "scene_fixture.hpp"
#include "velmora/preview/canvas_frame.hpp"
#include "velmora/preview/transform_drag.hpp"

namespace velmora::preview {
namespace {

using namespace testing;

// A full-canvas clip whose anchor sits at canvas (1440, 540): on screen (720, 270).
CanvasScene one_clip(models::TransformValues t = placed(0.25f, 0)) {
  return scene({lane({media("c", 1920, 1080, t)})});
}

// A point at `distance` px from `from` in the direction `degrees` (clockwise from +x on screen).
Point polar(Point from, float distance, float degrees) {
  const float r = degrees * 0.017453292f;
  return {from.x + distance * std::cos(r), from.y + distance * std::sin(r)};
}

TEST(DragMove, TheAnchorFollowsThePointerAndSnapsToTheCentreLines) {
  struct Case {
    const char* name;
    Point start, current;
    float position_x, position_y;
    bool snapped_vertical, snapped_horizontal, changed;
  };
  // The anchor starts on the horizontal centre line (y 540): a vertical move within 6 px snaps.
  const Case cases[] = {
      {"left by 100 px: 200 canvas px", {700, 100}, {600, 100}, 280.0f / 1920, 0, false, true, true},
      {"down by 5 px stays snapped", {700, 100}, {700, 105}, 0.25f, 0, false, true, false},
      {"down by 7 px leaves the line", {700, 100}, {700, 107}, 0.25f, 14.0f / 1080, false, false, true},
      {"to 6 px beside the centre snaps onto it", {700, 100}, {466, 100}, 0, 0, true, true, true},
      {"to 7 px beside it does not", {700, 100}, {467, 100}, 14.0f / 1920, 0, false, true, true},
      {"no move changes nothing", {700, 100}, {700, 100}, 0.25f, 0, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TransformDrag r = drag_move(one_clip(), "c", 0, {c.start, c.current}, half_view(), 6);
    ASSERT_TRUE(r.valid);
    EXPECT_FLOAT_EQ(r.position_x, c.position_x);
    EXPECT_FLOAT_EQ(r.position_y, c.position_y);
    EXPECT_EQ(r.snapped_vertical, c.snapped_vertical);
    EXPECT_EQ(r.snapped_horizontal, c.snapped_horizontal);
    EXPECT_EQ(r.changed, c.changed);
    // The guide is the canvas centre on screen; the other values are the clip's own.
    EXPECT_EQ(r.guide_x, 480);
    EXPECT_EQ(r.guide_y, 270);
    EXPECT_EQ(r.scale, 1);
    EXPECT_EQ(r.rotation, 0);
    EXPECT_EQ(r.anchor_x, 0.5f);
  }
}

TEST(DragScale, TheScaleFollowsTheDistanceFromTheAnchor) {
  const Point anchor{720, 270};
  struct Case {
    const char* name;
    Point start, current;
    float scale;
  };
  const Case cases[] = {
      {"out along the diagonal", {820, 370}, {870, 420}, 1.5f},
      {"out along x only: still uniform", {820, 370}, {920, 370}, 1.5811388f},  // √(200² + 100²) ÷ √2 ÷ 100
      {"in towards the anchor", {820, 370}, {770, 320}, 0.5f},
      {"onto the anchor: held at 0.05", {820, 370}, anchor, 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TransformDrag r = drag_scale(one_clip(), "c", 0, {c.start, c.current}, half_view());
    ASSERT_TRUE(r.valid);
    EXPECT_FLOAT_EQ(r.scale, c.scale);
    EXPECT_TRUE(r.changed);
    EXPECT_FLOAT_EQ(r.position_x, 0.25f);
    // The model's scale is uniform: the frame keeps the canvas's 16:9 whichever way the corner went.
    const SelectionFrame f = selection_frame(one_clip(), "c", 0, half_view(), r.values());
    const float w = f.corners[1].x - f.corners[0].x;
    const float h = f.corners[3].y - f.corners[0].y;
    EXPECT_NEAR(w / h, 16.0f / 9.0f, 1e-4);
  }
  // A press on the anchor itself has no distance to scale by: invalid, not infinite.
  EXPECT_FALSE(drag_scale(one_clip(), "c", 0, {anchor, {800, 300}}, half_view()).valid);
  // Back to the start: unchanged.
  EXPECT_FALSE(drag_scale(one_clip(), "c", 0, {{820, 370}, {820, 370}}, half_view()).changed);
}

TEST(DragRotate, TurnsAboutTheAnchorWrapsAndSnapsToRightAngles) {
  const Point anchor{720, 270};
  struct Case {
    const char* name;
    float from_rotation, turn, snap;
    float rotation;
  };
  const Case cases[] = {
      {"a quarter turn", 0, 30, 3, 30},
      {"170 turned by 20 wraps to -170", 170, 20, 3, -170},
      {"88 within 5 of 90 snaps", 88, 0, 5, 90},
      {"88 with a snap of 1 stays", 88, 0, 1, 88},
      {"-178 snaps to 180, never -180", -178, 0, 5, 180},
      {"the other way round", 10, -55, 3, -45},
      {"past a half turn", 100, 100, 3, -160},
      {"close to -90 from above", -80, -7.5f, 3, -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CanvasScene s = one_clip(placed(0.25f, 0, 1, c.from_rotation));
    const DragPoints drag{polar(anchor, 100, 40), polar(anchor, 100, 40 + c.turn)};
    const TransformDrag r = drag_rotate(s, "c", 0, drag, half_view(), c.snap);
    ASSERT_TRUE(r.valid);
    EXPECT_NEAR(r.rotation, c.rotation, 1e-3);
    EXPECT_EQ(r.changed, r.rotation != c.from_rotation);
    EXPECT_FLOAT_EQ(r.scale, 1);
  }
  EXPECT_EQ(wrap_degrees(-180), 180);
  EXPECT_EQ(wrap_degrees(540), 180);
  EXPECT_EQ(wrap_degrees(-190), 170);
}

TEST(DragAnchor, TheAnchorMovesAndTheBoxStaysPut) {
  // An upright clip at half size about canvas (1440, 540): its box spans canvas x 960..1920 and
  // y 270..810, so its top-left corner is on screen at (480, 135).
  const CanvasScene s = one_clip(placed(0.25f, 0, 0.5f));
  const TransformDrag r = drag_anchor(s, "c", 0, {480, 135}, half_view());
  ASSERT_TRUE(r.valid);
  EXPECT_NEAR(r.anchor_x, 0, 1e-6);
  EXPECT_NEAR(r.anchor_y, 0, 1e-6);
  EXPECT_NEAR(r.position_x, 0, 1e-6);         // canvas x 960 is the centre
  EXPECT_NEAR(r.position_y, -0.25f, 1e-6);    // canvas y 270
  EXPECT_TRUE(r.changed);
  const SelectionFrame before = selection_frame(s, "c", 0, half_view(), std::nullopt);
  const SelectionFrame after = selection_frame(s, "c", 0, half_view(), r.values());
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(after.corners[i].x, before.corners[i].x, 1e-3) << i;
    EXPECT_NEAR(after.corners[i].y, before.corners[i].y, 1e-3) << i;
  }
  EXPECT_NEAR(after.anchor.x, 480, 1e-3);

  // Turned by 90 degrees the same holds: the box's corner becomes the anchor and stays where it is.
  const CanvasScene turned = one_clip(placed(0.25f, 0, 0.5f, 90));
  const SelectionFrame frame = selection_frame(turned, "c", 0, half_view(), std::nullopt);
  const TransformDrag t = drag_anchor(turned, "c", 0, frame.corners[0], half_view());
  EXPECT_NEAR(t.anchor_x, 0, 1e-5);
  EXPECT_NEAR(t.anchor_y, 0, 1e-5);
  const SelectionFrame moved = selection_frame(turned, "c", 0, half_view(), t.values());
  EXPECT_NEAR(moved.corners[2].x, frame.corners[2].x, 1e-3);
  EXPECT_NEAR(moved.corners[2].y, frame.corners[2].y, 1e-3);
}

TEST(TransformDrags, AClipThatCannotBeDraggedGivesAnInvalidAllZeroResult) {
  struct Case {
    const char* name;
    CanvasScene scene;
    const char* id;
  };
  CanvasScene locked = one_clip();
  locked.lanes[0].locked = true;
  CanvasScene effect = scene({lane({generated("c", 0, 0, false)})});
  const Case cases[] = {
      {"unknown id", one_clip(), "nope"},
      {"empty id", one_clip(), ""},
      {"locked lane", locked, "c"},
      {"no picture", effect, "c"},
  };
  const DragPoints drag{{700, 100}, {600, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(drag_move(c.scene, c.id, 0, drag, half_view(), 6), TransformDrag{});
    EXPECT_EQ(drag_scale(c.scene, c.id, 0, drag, half_view()), TransformDrag{});
    EXPECT_EQ(drag_rotate(c.scene, c.id, 0, drag, half_view(), 3), TransformDrag{});
    EXPECT_EQ(drag_anchor(c.scene, c.id, 0, drag.current, half_view()), TransformDrag{});
    EXPECT_EQ(nudge_clip(c.scene, c.id, 0, 1, 1), TransformDrag{});
  }
  // A clip on a locked lane still shows its frame.
  EXPECT_TRUE(selection_frame(locked, "c", 0, half_view(), std::nullopt).valid);
}

TEST(NudgeClip, MovesByCanvasPixels) {
  const TransformDrag r = nudge_clip(one_clip(), "c", 0, 19.2f, -10.8f);
  ASSERT_TRUE(r.valid);
  EXPECT_FLOAT_EQ(r.position_x, 0.26f);
  EXPECT_FLOAT_EQ(r.position_y, -0.01f);
  EXPECT_TRUE(r.changed);
  const TransformDrag still = nudge_clip(one_clip(), "c", 0, 0, 0);
  EXPECT_FALSE(still.changed);
  EXPECT_EQ(still.values(), placed(0.25f, 0));
}

TEST(TransformDrags, KeyframedTransformsAreEvaluatedAtThePlayheadHeldInsideTheClip) {
  CanvasClip c = media("c", 1920, 1080, {}, 100, 50);
  c.transform.position = models::Param<models::Vec2>::keyframed(
      {{0, {0, 0}, models::Easing::linear()}, {10, {0.5f, 0}, models::Easing::linear()}});
  const CanvasScene s = scene({lane({c})});
  struct Case {
    std::int32_t tick;
    float position_x;
  };
  // Before the clip: its first tick; in it: the keyframes; after: its last tick.
  for (const Case k : {Case{20, 0}, Case{105, 0.25f}, Case{110, 0.5f}, Case{500, 0.5f}}) {
    SCOPED_TRACE(k.tick);
    EXPECT_FLOAT_EQ(drag_move(s, "c", k.tick, {{0, 0}, {0, 0}}, half_view(), 0).position_x, k.position_x);
  }
}

}  // namespace
}  // namespace velmora::preview
