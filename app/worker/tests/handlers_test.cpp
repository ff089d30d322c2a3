// The inspector's handlers: which clips an edit reaches, how values are brought into range, and
// what is logged and published.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fixture.hpp"

namespace velmora::worker::testing {
namespace {

using core::LogLevel;

TEST(ClipAudio, AdjustsTheClipThatPlaysTheSound) {
  Harness h;
  Scene scene(h);
  const ClipId video = scene.clip(scene.main, 0, 90);
  const ClipId sound = scene.clip(scene.audio, 0, 90);
  scene.link({video, sound});
  core::LogCapture log;
  scene.send(PreviewCommand{cmd::SetClipAudio{id_text(video.value), 0.5f, 0.5f, -1.0f}});
  EXPECT_EQ(scene.clip_of(sound).fade_in, 15);  // 0.5 s at 30/1
  EXPECT_EQ(scene.clip_of(sound).fade_out, 0);  // negative seconds: none
  EXPECT_TRUE(scene.clip_of(video).volume.is_constant_of(1.0f));
  EXPECT_EQ(logged_field(log, "set clip audio", "clips"), "1");
  const ClipId title = scene.text(scene.add_track(models::TrackKind::Text, "T1"), 0, 30);
  scene.settle();
  scene.send(PreviewCommand{cmd::SetClipAudio{id_text(title.value), 0.5f, 0, 0}});
  EXPECT_TRUE(log.contains(LogLevel::Warn, "set-clip-audio ignored: no audible clip to adjust"));
  EXPECT_EQ(scene.engine().history().undo_len(), 0u);
}

TEST(ClipTiming, LinkageCoversTheGroupAndAFailureRollsItBack) {
  Harness h;
  Scene scene(h);
  const TrackId texts = scene.add_track(models::TrackKind::Text, "T1");
  const ClipId video = scene.clip(scene.main, 0, 90);
  const ClipId title = scene.text(texts, 0, 90);
  scene.link({video, title});
  scene.settle();
  core::LogCapture log;
  scene.send(PreviewCommand{cmd::SetClipSpeed{id_text(video.value), 2, 1, false}});
  EXPECT_EQ(scene.clip_of(video).speed, (core::Rational{1, 1}));  // rolled back with the group
  EXPECT_EQ(scene.engine().history().undo_len(), 0u);
  ASSERT_FALSE(h.ui->projections.empty());  // published after the rollback
  bool names_title = false;
  for (const auto& r : log.records()) {
    if (r.message.rfind("set clip speed failed: ", 0) != 0) continue;
    for (const auto& [k, v] : r.fields) names_title |= (k == "clip_id" && v == id_text(title.value));
  }
  EXPECT_TRUE(names_title);
  // Linkage off: only the named clip, one undo step.
  scene.send(PreviewCommand{cmd::ToggleLinkage{false}});
  scene.send(PreviewCommand{cmd::SetClipSpeed{id_text(video.value), 2, 1, true}});
  EXPECT_EQ(scene.clip_of(video).speed, (core::Rational{2, 1}));
  EXPECT_TRUE(scene.clip_of(video).reversed);
  EXPECT_EQ(scene.engine().history().undo_len(), 1u);
  // A negative ratio is the engine's to refuse; it is never wrapped into a huge speed.
  scene.send(PreviewCommand{cmd::SetClipSpeed{id_text(video.value), -1, -1, false}});
  EXPECT_EQ(scene.clip_of(video).speed, (core::Rational{2, 1}));
}

TEST(ClipTiming, SpeedRampPointIsClampedAndChecked) {
  Harness h;
  Scene scene(h);
  const ClipId clip = scene.clip(scene.main, 0, 90);
  scene.send(PreviewCommand{cmd::SetSpeedCurve{
      id_text(clip.value), models::Param<float>::keyframed({{0, 1.0f, {}}, {1000, 2.0f, models::Easing::ease_in()}})}});
  scene.send(PreviewCommand{cmd::SetSpeedCurvePoint{id_text(clip.value), 1, 0.01f}});
  const auto* points = scene.clip_of(clip).speed_curve.keyframes();
  ASSERT_NE(points, nullptr);
  EXPECT_EQ((*points)[1].value, 0.05f);
  EXPECT_EQ((*points)[1].easing, models::Easing::ease_in());  // position and easing kept
  core::LogCapture log;
  scene.send(PreviewCommand{cmd::SetSpeedCurvePoint{id_text(clip.value), 2, 3.0f}});
  EXPECT_TRUE(log.contains(LogLevel::Warn, "set-speed-curve-point ignored: index out of range"));
  scene.send(PreviewCommand{cmd::SetSpeedCurvePoint{"999999", 0, 3.0f}});
  EXPECT_TRUE(log.contains(LogLevel::Error, "set-speed-curve-point ignored: unknown clip"));
}

TEST(MarkersAndTracks, Rules) {
  Harness h;
  Scene scene(h);
  core::LogCapture log;
  scene.send(PreviewCommand{cmd::AddMarker{"intro", "Teal", -30}});  // unknown colour: the engine picks
  ASSERT_EQ(scene.project().timeline.markers.size(), 1u);
  const models::Marker first = scene.project().timeline.markers[0];
  EXPECT_EQ(first.tick.value, 0);
  scene.send(PreviewCommand{cmd::SetMarker{id_text(first.id.value), "renamed", "", 12}});
  EXPECT_EQ(scene.project().timeline.markers[0].color, first.color);  // no colour named: kept
  EXPECT_EQ(scene.project().timeline.markers[0].name, "renamed");
  scene.send(PreviewCommand{cmd::SetMarker{id_text(first.id.value), "renamed", "red", 12}});
  EXPECT_EQ(scene.project().timeline.markers[0].color, models::MarkerColor::Red);

  const auto published = h.ui->projections.size();
  scene.send(PreviewCommand{cmd::SetTrackName{id_text(scene.audio.value), " \t "}});
  EXPECT_EQ(h.ui->projections.size(), published);  // blanks only: nothing at all
  scene.send(PreviewCommand{cmd::SetTrackName{id_text(scene.audio.value), "  Voice  "}});
  EXPECT_EQ(scene.track(scene.audio)->name, "Voice");
  scene.send(PreviewCommand{cmd::RemoveTrack{id_text(scene.main.value)}});
  EXPECT_TRUE(log.contains(LogLevel::Info, "remove-track ignored: main track is permanent"));
  EXPECT_NE(scene.track(scene.main), nullptr);
  scene.send(PreviewCommand{cmd::RemoveTrack{id_text(scene.audio.value)}});
  EXPECT_EQ(scene.track(scene.audio), nullptr);
}

TEST(Effects, ParametersAreFoundByTheirExactName) {
  Harness h;
  Scene scene(h);
  const ClipId clip = scene.clip(scene.main, 0, 90);
  const std::string id = id_text(clip.value);
  scene.send(PreviewCommand{cmd::AddEffect{id, "glow"}});
  core::LogCapture log;
  scene.send(PreviewCommand{cmd::SetEffectParam{id, "Intensity", 0, 2.0f}});
  EXPECT_TRUE(log.contains(LogLevel::Error, "set-effect-param ignored: unknown param"));
  scene.send(PreviewCommand{cmd::SetEffectParam{id, "intensity", 1, 2.0f}});  // no effect at index 1
  scene.send(PreviewCommand{cmd::SetEffectParam{id, "intensity", 0, 2.0f}});
  const auto& params = scene.clip_of(clip).effects.at(0).params;
  ASSERT_TRUE(params.contains("intensity"));
  EXPECT_TRUE(params.at("intensity").is_constant_of(2.0f));
  EXPECT_FALSE(params.contains("threshold"));
}

TEST(Looks, ValuesAreBroughtIntoRange) {
  Harness h;
  Scene scene(h);
  const ClipId clip = scene.clip(scene.main, 0, 90);
  const std::string id = id_text(clip.value);
  scene.send(PreviewCommand{cmd::SetClipLut{id, "/luts/warm.cube", 1.7f}});
  ASSERT_TRUE(scene.clip_of(clip).lut.has_value());
  EXPECT_EQ(scene.clip_of(clip).lut->intensity, 1.0f);
  scene.send(PreviewCommand{cmd::SetClipLut{id, "", 0.5f}});
  EXPECT_FALSE(scene.clip_of(clip).lut.has_value());

  scene.send(PreviewCommand{cmd::SetClipFilter{id, "  warm ", std::nanf("")}});
  ASSERT_TRUE(scene.clip_of(clip).filter.has_value());
  EXPECT_EQ(scene.clip_of(clip).filter->id, "warm");
  EXPECT_EQ(scene.clip_of(clip).filter->intensity, 0.0f);
  scene.send(PreviewCommand{cmd::SetClipFilter{id, "   ", 1.0f}});
  EXPECT_FALSE(scene.clip_of(clip).filter.has_value());

  scene.engine().set_look_override(engine::LookOverride{clip, std::nullopt, {}});
  scene.send(PreviewCommand{cmd::SetClipAdjust{"not an id", {}}});
  EXPECT_FALSE(scene.engine().look_override().has_value());  // cleared even when refused
  const float inf = std::numeric_limits<float>::infinity();
  scene.send(PreviewCommand{cmd::SetClipAdjust{id, {3.0f, inf, -0.5f, 0, 0}}});
  EXPECT_EQ(scene.clip_of(clip).adjust, (models::ColorAdjustments{1.0f, 0.0f, -0.5f, 0, 0}));

  scene.send(PreviewCommand{cmd::SetCanvas{6, {1, 2, 3}}});
  EXPECT_EQ(scene.project().timeline.canvas.aspect, models::CanvasAspect::Auto);
  EXPECT_EQ(scene.project().timeline.canvas.background, (models::Rgb{1, 2, 3}));

  core::LogCapture log;
  scene.send(PreviewCommand{cmd::SetClipAnimation{id, "In", "fade_in"}});
  EXPECT_TRUE(log.contains(LogLevel::Error, "set-clip-animation ignored: unknown slot"));
  scene.send(PreviewCommand{cmd::SetClipAnimation{id, "in", "fade_in"}});
  ASSERT_TRUE(scene.clip_of(clip).animation_in.has_value());
  scene.send(PreviewCommand{cmd::SetClipAnimation{id, "in", ""}});
  EXPECT_FALSE(scene.clip_of(clip).animation_in.has_value());
}

}  // namespace
}  // namespace velmora::worker::testing
