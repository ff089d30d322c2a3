#include <gtest/gtest.h>

#include "scene_fixture.hpp"
#include "velmora/preview/transform_drag.hpp"

namespace velmora::preview {
namespace {

using namespace testing;

// Two 1920 × 1080 media clips: "top" at half size on the left third of the canvas, over "base"
// filling the canvas. On screen (scale 0.5) top covers x 0..480 and y 0..270.
CanvasScene two_lanes() {
  return scene({lane({media("top", 1920, 1080, placed(-0.25f, -0.25f, 0.5f))}, "2"),
                lane({media("base", 1920, 1080)}, "1")});
}

TEST(HitClip, TheTopMostActiveClipUnderThePoint) {
  const CanvasScene s = two_lanes();
  struct Case {
    const char* name;
    Point at;
    const char* hit;
  };
  const Case cases[] = {
      {"inside the top clip", {240, 135}, "top"},
      {"its corner, boundary included", {0, 0}, "top"},
      {"beside it, on the base", {600, 400}, "base"},
      {"the canvas edge", {960, 540}, "base"},
      {"outside the canvas", {961, 100}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hit_clip(s, 10, c.at, half_view()), c.hit);
  }
  // Not active at the tick: a clip of ticks [0, 100) is not hit at 100.
  EXPECT_EQ(hit_clip(s, 100, {600, 400}, half_view()), "");
}

TEST(HitClip, LanesThatCannotBeEditedAndClipsWithoutAPictureAreSkipped) {
  struct Case {
    const char* name;
    void (*change)(CanvasLane& top);
  };
  const Case cases[] = {
      {"audio lane", [](CanvasLane& l) { l.audio = true; }},
      {"disabled lane", [](CanvasLane& l) { l.enabled = false; }},
      {"locked lane", [](CanvasLane& l) { l.locked = true; }},
      {"no picture", [](CanvasLane& l) { l.clips[0].visual = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasScene s = two_lanes();
    c.change(s.lanes[0]);
    EXPECT_EQ(hit_clip(s, 10, {240, 135}, half_view()), "base");
    EXPECT_FALSE(clip_contains_point(s, "top", 10, {240, 135}, half_view()));
  }
}

TEST(HitClip, ARotatedBoxIsHitInItsOwnFrame) {
  // A 1080 × 1080 square image turned by 45 degrees: a diamond about the canvas centre.
  const CanvasScene s = scene({lane({media("sq", 1080, 1080, placed(0, 0, 1, 45))})});
  EXPECT_EQ(hit_clip(s, 0, {480 + 180, 270}, half_view()), "sq");  // along the diagonal: inside
  EXPECT_EQ(hit_clip(s, 0, {480 + 260, 270 - 260}, half_view()), "");  // the upright square's corner
}

TEST(ClipContainsPoint, HasNoCanvasCheck) {
  // Scaled up 3 times the clip covers points outside the canvas: never hit there, yet it holds them.
  const CanvasScene s = scene({lane({media("big", 1920, 1080, placed(0, 0, 3))})});
  EXPECT_EQ(hit_clip(s, 0, {-50, 100}, half_view()), "");
  EXPECT_TRUE(clip_contains_point(s, "big", 0, {-50, 100}, half_view()));
  EXPECT_FALSE(clip_contains_point(s, "", 0, {100, 100}, half_view()));
  EXPECT_FALSE(clip_contains_point(s, "big", 200, {100, 100}, half_view()));
  EXPECT_FALSE(clip_contains_point(s, "missing", 0, {100, 100}, half_view()));
}

TEST(ClipBox, SizeByContent) {
  struct Case {
    const char* name;
    CanvasClip clip;
    Point inside, outside;  // on screen
  };
  CanvasClip cropped = generated("g", 256, 256);
  cropped.crop = models::CropRect{0.1f, 0, 0.9f, 1};
  CanvasClip unsized_media = media("m", 0, 0, placed(0, 0, 0.5f));
  const Case cases[] = {
      // 256 × 256 canvas pixels about the centre: 64 px each way on screen.
      {"generated with a natural size", generated("g", 256, 256), {480 + 63, 270}, {480 + 65, 270}},
      {"cropped: the canvas", cropped, {900, 500}, {961, 100}},
      {"media without a size: the canvas × scale", unsized_media, {480 + 239, 270}, {480 + 241, 270}},
      // A 4:3 image fitted by height in 16:9: 1440 × 1080, 360 px each way on screen.
      {"media fitted inside the canvas", media("m", 640, 480), {480 + 359, 270}, {480 + 361, 270}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CanvasScene s = scene({lane({c.clip})});
    EXPECT_TRUE(clip_contains_point(s, c.clip.id, 0, c.inside, half_view()));
    EXPECT_FALSE(clip_contains_point(s, c.clip.id, 0, c.outside, half_view()));
  }
}

}  // namespace
}  // namespace velmora::preview
