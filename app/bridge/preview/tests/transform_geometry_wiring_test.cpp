// The TransformGeometry callbacks through their handlers: the records carry the geometry
// library's results, and the canvas scene comes with the timeline snapshot.
#include "velmora/bridge/transform_geometry_wiring.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "velmora/bridge/ui_globals.hpp"
#include "velmora/preview/scene_from_rows.hpp"

namespace velmora::bridge {
namespace {

// A 1920 × 1080 canvas with one full-canvas media clip "5" moved a quarter of the canvas right.
TimelineSnapshot snapshot() {
  worker::ClipRow clip;
  clip.id = "5";
  clip.media_id = "1";
  clip.duration = 100;
  clip.intrinsic_width = 1920;
  clip.intrinsic_height = 1080;
  clip.position_x = 0.25f;
  worker::TrackRow track;
  track.id = "2";
  track.clips = {clip};
  worker::TimelineSnapshot rows;
  rows.canvas_width = 1920;
  rows.canvas_height = 1080;
  rows.tracks = {track};
  TimelineSnapshot s;
  s.canvas_width = 1920;
  s.canvas_height = 1080;
  s.canvas = std::make_shared<const preview::CanvasScene>(preview::canvas_scene_from_rows(rows));
  return s;
}

class TransformGeometryWiring : public ::testing::Test {
 protected:
  UiGlobals globals;
  TransformGeometry& g = globals.transform_geometry();
};

TEST_F(TransformGeometryWiring, WithoutHandlersEveryCallbackIsEmpty) {
  EXPECT_EQ(g.hit_clip(snapshot(), 0, 700, 200, 960, 540, 1, 0, 0), "");
  EXPECT_FALSE(g.drag_move(snapshot(), "5", 0, 700, 200, 600, 200, 960, 540, 1, 0, 0, 6).valid);
  EXPECT_FALSE(g.selection_frame(snapshot(), "5", 0, 960, 540, 1, 0, 0, false, {}).valid);
}

TEST_F(TransformGeometryWiring, CallbacksAnswerFromTheSnapshotsCanvasScene) {
  install_transform_geometry(g);
  const TimelineSnapshot s = snapshot();
  EXPECT_EQ(g.hit_clip(s, 0, 700, 200, 960, 540, 1, 0, 0), "5");
  EXPECT_EQ(g.hit_clip(s, 0, 100, 200, 960, 540, 1, 0, 0), "");  // the clip's box starts at x 240
  EXPECT_TRUE(g.clip_contains_point(s, "5", 0, 700, 200, 960, 540, 1, 0, 0));

  const TransformDragResult move = g.drag_move(s, "5", 0, 700, 200, 600, 200, 960, 540, 1, 0, 0, 6);
  EXPECT_TRUE(move.valid);
  EXPECT_TRUE(move.changed);
  EXPECT_FLOAT_EQ(static_cast<float>(move.position_x), 280.0f / 1920);
  EXPECT_TRUE(move.snapped_horizontal);
  EXPECT_EQ(move.guide_x, 480);
  const LiveTransform live = move.live_transform();
  EXPECT_EQ(live.position_x, move.position_x);
  EXPECT_EQ(live.scale, 1);

  // The frame follows the live transform only when asked to.
  const SelectionFrame stored = g.selection_frame(s, "5", 0, 960, 540, 1, 0, 0, false, live);
  const SelectionFrame moved = g.selection_frame(s, "5", 0, 960, 540, 1, 0, 0, true, live);
  ASSERT_EQ(stored.corner_x.size(), 4);
  EXPECT_EQ(stored.corner_x[0], 240);
  EXPECT_EQ(moved.corner_x[0], 140);
  EXPECT_EQ(moved.anchor_x, 620);
  EXPECT_EQ(moved.rotate_handle_y, 540 + 26);

  const GestureSpritePlacement sprite = g.sprite_placement(s, "5", 0, 960, 540, 1, 0, 0, true, live);
  EXPECT_TRUE(sprite.valid);
  EXPECT_EQ(sprite.width, 960);
  EXPECT_EQ(sprite.x, 140);
  EXPECT_EQ(sprite.pivot_x, 480);

  EXPECT_FLOAT_EQ(static_cast<float>(g.drag_rotate(s, "5", 0, 820, 270, 720, 370, 960, 540, 1, 0, 0, 3).rotation), 90);
  EXPECT_FLOAT_EQ(static_cast<float>(g.drag_scale(s, "5", 0, 820, 270, 920, 270, 960, 540, 1, 0, 0).scale), 2);
  EXPECT_TRUE(g.drag_anchor(s, "5", 0, 0, 0, 300, 100, 960, 540, 1, 0, 0).changed);
  EXPECT_FLOAT_EQ(static_cast<float>(g.nudge_clip(s, "5", 0, 192, 0).position_x), 0.35f);

  EXPECT_EQ(g.clamp_pan(1920, 1080, 960, 540, 2, 900, 0).pan_x, 480);
  EXPECT_EQ(g.drag_pan(1920, 1080, 960, 540, 2, 0, 0, 30, 0).pan_x, 30);
  EXPECT_EQ(g.zoom_about_point(1920, 1080, 960, 540, 1, 0, 0, 480, 270, 20).zoom, 8);
}

TEST_F(TransformGeometryWiring, ASnapshotWithoutScenePlacesNothing) {
  install_transform_geometry(g);
  TimelineSnapshot empty;
  empty.canvas_width = 1920;
  empty.canvas_height = 1080;
  EXPECT_EQ(g.hit_clip(empty, 0, 480, 270, 960, 540, 1, 0, 0), "");
  EXPECT_FALSE(g.selection_frame(empty, "5", 0, 960, 540, 1, 0, 0, false, {}).valid);
}

}  // namespace
}  // namespace velmora::bridge
