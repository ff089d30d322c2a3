#include <gtest/gtest.h>

#include "velmora/preview/scene_from_rows.hpp"

namespace velmora::preview {
namespace {

worker::ClipRow row(std::string id, std::string kind, std::string media_id) {
  worker::ClipRow r;
  r.id = std::move(id);
  r.kind = std::move(kind);
  r.media_id = std::move(media_id);
  r.start = 100;
  r.duration = 50;
  return r;
}

TEST(SceneFromRows, LanesAndClipsAsThePreviewReadsThem) {
  worker::TimelineSnapshot rows;
  rows.canvas_width = 1080;
  rows.canvas_height = 1920;
  worker::TrackRow video;
  video.id = "7";
  video.locked = true;
  worker::ClipRow shot = row("1", "", "12");
  shot.intrinsic_width = 640;
  shot.intrinsic_height = 480;
  shot.crop_x = 0.25f;
  shot.crop_w = 0.5f;
  video.clips = {shot, row("2", "text", ""), row("3", "sticker", ""), row("4", "", "")};
  worker::TrackRow audio;
  audio.id = "8";
  audio.kind = static_cast<std::int32_t>(models::TrackKind::Audio);
  audio.enabled = false;
  rows.tracks = {video, audio};

  const CanvasScene s = canvas_scene_from_rows(rows);
  EXPECT_EQ(s.canvas_width, 1080);
  EXPECT_EQ(s.canvas_height, 1920);
  ASSERT_EQ(s.lanes.size(), 2u);
  EXPECT_EQ(s.lanes[0].id, "7");
  EXPECT_TRUE(s.lanes[0].locked);
  EXPECT_FALSE(s.lanes[0].audio);
  EXPECT_TRUE(s.lanes[1].audio);
  EXPECT_FALSE(s.lanes[1].enabled);
  const std::vector<CanvasClip>& clips = s.lanes[0].clips;
  ASSERT_EQ(clips.size(), 4u);
  // Media, text and stickers show a picture; a generated clip of no such kind (an effect) does not.
  EXPECT_TRUE(clips[0].visual && clips[0].has_source);
  EXPECT_TRUE(clips[1].visual && !clips[1].has_source);
  EXPECT_TRUE(clips[2].visual);
  EXPECT_FALSE(clips[3].visual);
  EXPECT_EQ(clips[0].media_width, 640);
  EXPECT_EQ(clips[0].media_height, 480);
  EXPECT_EQ(clips[0].crop, (models::CropRect{0.25f, 0, 0.5f, 1}));
  EXPECT_EQ(clips[0].start, 100);
  EXPECT_EQ(clips[0].end(), 150);
}

TEST(SceneFromRows, KeyframeRowsBecomeClipLocalAndEvaluateAsTheModelDoes) {
  worker::ClipRow r = row("1", "solid", "");
  r.scale = 2;  // the constant: no scale keyframes
  // Position keyframes at timeline ticks 100 and 120, eased in; rotation with a Bézier.
  r.position_keys = {worker::KeyframeRow{0, 0, 0, 0, 1, 100, 0, 0}, worker::KeyframeRow{0, 0, 0, 0, 0, 120, 0.4f, -0.2f}};
  r.rotation_keys = {worker::KeyframeRow{0.1f, 0.2f, 0.3f, 0.4f, 4, 110, 0, 0}, worker::KeyframeRow{0, 0, 0, 0, 0, 130, 90, 0}};
  worker::TrackRow t;
  t.clips = {r};
  worker::TimelineSnapshot rows;
  rows.tracks = {t};
  const CanvasScene scene = canvas_scene_from_rows(rows);
  const CanvasClip& c = scene.lanes[0].clips[0];

  models::AnimatedTransform expected;
  expected.position = models::Param<models::Vec2>::keyframed(
      {{0, {0, 0}, models::Easing::ease_in()}, {20, {0.4f, -0.2f}, models::Easing::linear()}});
  expected.rotation = models::Param<float>::keyframed(
      {{10, 0, models::Easing::bezier(0.1f, 0.2f, 0.3f, 0.4f)}, {30, 90, models::Easing::linear()}});
  expected.scale = models::Param<float>::constant(2);
  EXPECT_EQ(c.transform, expected);
  // Evaluated at timeline tick 110: clip-local 10.
  const models::TransformValues v = clip_transform_at(c, 110);
  EXPECT_FLOAT_EQ(v.position_x, 0.4f * 0.25f);
  EXPECT_EQ(v.rotation, 0);
  EXPECT_EQ(v.scale, 2);
}

}  // namespace
}  // namespace velmora::preview
