#include "velmora/models/edits/params.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "edit_fixture.hpp"

namespace velmora::models {
namespace {

using testing::EditFixture;
using testing::invalid_parameter;
using testing::outcome;
using testing::ticks;

const ClipParam kVolume = ClipParam::of(ClipParamKind::Volume);
const ClipParam kSpeed = ClipParam::of(ClipParamKind::Speed);
const ClipParam kOpacity = ClipParam::of(ClipParamKind::Opacity);

class ParamEdits : public ::testing::Test {
 protected:
  // A video clip and an audio clip at [100, 200), a shape clip on a sticker track.
  void SetUp() override {
    video = f.add_track(TrackKind::Video);
    audio = f.add_track(TrackKind::Audio);
    stickers = f.add_track(TrackKind::Sticker);
    const MediaId media = f.add_media(1000);
    clip = f.add_media_clip(video, media, 100, 100, 0, 100);
    sound = f.add_media_clip(audio, media, 100, 100, 0, 100);
    shape = f.add_generated_clip(stickers, testing::shape_generator(), 100, 100);
  }
  EditFixture f;
  TrackId video, audio, stickers;
  ClipId clip, sound, shape;
};

TEST_F(ParamEdits, EffectChainAddMoveRemove) {
  for (const char* id : {"vignette", "glitch", "grain"}) ASSERT_EQ(outcome(project_add_effect(f.project, clip, id)), "ok");
  EXPECT_EQ(*project_add_effect(f.project, clip, "vignette"), 3u);  // the same effect may be applied twice
  ASSERT_TRUE(project_remove_effect(f.project, clip, 3).has_value());
  ASSERT_TRUE(project_move_effect(f.project, clip, 0, 2).has_value());
  const auto ids = [this] {
    std::vector<std::string> out;
    for (const EffectInstance& e : f.clip(clip).effects) out.push_back(e.effect_id);
    return out;
  };
  EXPECT_EQ(ids(), (std::vector<std::string>{"glitch", "grain", "vignette"}));
  ASSERT_TRUE(project_move_effect(f.project, clip, 2, 0).has_value());
  EXPECT_EQ(ids(), (std::vector<std::string>{"vignette", "glitch", "grain"}));
  EXPECT_EQ(outcome(project_move_effect(f.project, clip, 3, 0)),
            invalid_parameter("effect from index 3 out of range for chain length 3"));
  EXPECT_EQ(outcome(project_move_effect(f.project, clip, 0, 3)),
            invalid_parameter("effect to index 3 out of range for chain length 3"));
  EXPECT_EQ(outcome(project_remove_effect(f.project, clip, 3)), invalid_parameter("effect index 3 out of range"));
}

TEST_F(ParamEdits, AddEffectRefusals) {
  // The catalogue comes before the clip.
  EXPECT_EQ(outcome(project_add_effect(f.project, ClipId{999999}, "blur")), invalid_parameter("unknown effect 'blur'"));
  EXPECT_EQ(outcome(project_add_effect(f.project, ClipId{999999}, "vignette")), "unknown clip: ClipId#999999");
  EXPECT_EQ(outcome(project_add_effect(f.project, sound, "vignette")),
            "track " + to_string(audio) + " (Audio) cannot hold this clip");
}

TEST_F(ParamEdits, EffectParamsThroughBothRoutes) {
  ASSERT_TRUE(project_add_effect(f.project, clip, "pixelate").has_value());
  EXPECT_EQ(outcome(project_set_effect_param(f.project, clip, 0, 0, 0.5f)),
            invalid_parameter("size = 0.5 out of range [1, 256]"));
  EXPECT_EQ(outcome(project_set_effect_param(f.project, clip, 0, 1, 2.0f)),
            invalid_parameter("effect 'pixelate' has no parameter at index 1"));
  EXPECT_EQ(outcome(project_set_effect_param(f.project, clip, 0, std::size_t{1} << 40, 2.0f)),
            invalid_parameter("effect 'pixelate' has no parameter at index 1099511627776"));
  EXPECT_EQ(outcome(project_set_effect_param(f.project, clip, 1, 0, 2.0f)), invalid_parameter("effect index 1 out of range"));
  ASSERT_EQ(outcome(project_set_effect_param(f.project, clip, 0, 0, 256.0f)), "ok");

  const ClipParam size = ClipParam::effect_param(0, 0);
  EXPECT_EQ(outcome(project_set_param_constant(f.project, clip, size, ParamValue::vec2(1, 1))),
            invalid_parameter("effect parameters take a scalar value"));
  ASSERT_EQ(outcome(project_set_param_keyframe(f.project, clip, size, ticks(110), ParamValue::scalar(16.0f),
                                               Easing::ease_in())),
            "ok");
  const Param<float>& stored = f.clip(clip).effects[0].params.at("size");
  ASSERT_TRUE(stored.is_keyframed());
  EXPECT_EQ(testing::keyframes_of(stored).size(), 1u);
  EXPECT_EQ(testing::keyframes_of(stored)[0].tick, 10);
  EXPECT_EQ(outcome(project_remove_param_keyframe(f.project, clip, size, ticks(120))),
            invalid_parameter("no keyframe at tick 20 on pixelate.size"));
  EXPECT_EQ(outcome(project_remove_param_keyframe(f.project, clip, size, ticks(110))), "ok");
}

TEST_F(ParamEdits, VolumeSkipsTrackChecksButNeedsMedia) {
  ASSERT_EQ(outcome(project_set_param_constant(f.project, sound, kVolume, ParamValue::scalar(0.5f))), "ok");
  ASSERT_EQ(outcome(project_set_param_keyframe(f.project, sound, kVolume, ticks(150), ParamValue::scalar(2.0f),
                                               Easing::linear())),
            "ok");
  const Param<float>& volume = f.clip(sound).volume;
  ASSERT_TRUE(volume.is_keyframed());
  EXPECT_EQ(testing::keyframes_of(volume), (std::vector<Keyframe<float>>{{50, 2.0f, Easing::linear()}}));
  // The message names the timeline tick that was passed, not the clip-local one.
  EXPECT_EQ(outcome(project_remove_param_keyframe(f.project, sound, kVolume, ticks(151))),
            invalid_parameter("no volume keyframe at 151 to remove"));
  ASSERT_EQ(outcome(project_remove_param_keyframe(f.project, sound, kVolume, ticks(150))), "ok");
  EXPECT_TRUE(f.clip(sound).volume.is_constant_of(2.0f));

  const std::string range = invalid_parameter("volume must be between 0 and 10");
  EXPECT_EQ(outcome(project_set_param_constant(f.project, clip, kVolume, ParamValue::scalar(10.0f))), "ok");
  EXPECT_EQ(outcome(project_set_param_constant(f.project, clip, kVolume, ParamValue::scalar(10.5f))), range);
  EXPECT_EQ(outcome(project_set_param_constant(f.project, clip, kVolume,
                                               ParamValue::scalar(std::numeric_limits<float>::quiet_NaN()))),
            range);
  EXPECT_EQ(outcome(project_set_param_constant(f.project, clip, kVolume, ParamValue::vec2(1, 1))),
            invalid_parameter("effect parameters take a scalar value"));
  EXPECT_EQ(outcome(project_set_param_constant(f.project, shape, kVolume, ParamValue::scalar(1.0f))),
            invalid_parameter("volume requires a media-backed clip"));
  // A bad easing is the first refusal of a volume keyframe.
  EXPECT_EQ(outcome(project_set_param_keyframe(f.project, ClipId{999999}, kVolume, ticks(0), ParamValue::scalar(1.0f),
                                               Easing::bezier(1.5f, 0, 0.5f, 1))),
            invalid_parameter("bezier easing x control points must be in 0..=1"));
}

TEST_F(ParamEdits, ClipLevelChecksRefuseAudioTracks) {
  const std::string refusal = "track " + to_string(audio) + " (Audio) cannot hold this clip";
  EXPECT_EQ(outcome(project_set_param_constant(f.project, sound, kOpacity, ParamValue::scalar(0.5f))), refusal);
  EXPECT_EQ(outcome(project_set_param_keyframe(f.project, sound, kOpacity, ticks(100), ParamValue::scalar(0.5f),
                                               Easing::linear())),
            refusal);
  EXPECT_EQ(outcome(project_remove_param_keyframe(f.project, sound, kOpacity, ticks(100))), refusal);
  EXPECT_EQ(outcome(project_set_clip_transform(f.project, sound, TransformValues{}, std::nullopt)), refusal);
}

TEST_F(ParamEdits, SpeedIsNeverAParameter) {
  const std::string refusal = invalid_parameter("parameter is not a clip transform property");
  EXPECT_EQ(outcome(project_set_param_constant(f.project, clip, kSpeed, ParamValue::scalar(2.0f))), refusal);
  EXPECT_EQ(outcome(project_set_param_keyframe(f.project, clip, kSpeed, ticks(100), ParamValue::scalar(2.0f),
                                               Easing::linear())),
            refusal);
  EXPECT_EQ(outcome(project_remove_param_keyframe(f.project, clip, kSpeed, ticks(100))), refusal);
}

TEST_F(ParamEdits, KeyframePositionsAreClipLocal) {
  EXPECT_EQ(*project_clip_local_tick(f.project, clip, ticks(100)), 0);
  EXPECT_EQ(*project_clip_local_tick(f.project, clip, ticks(199)), 99);
  EXPECT_EQ(outcome(project_clip_local_tick(f.project, clip, ticks(200))),
            invalid_parameter("keyframe position 200 is outside clip " + to_string(clip)));
  EXPECT_EQ(outcome(project_clip_local_tick(f.project, clip, ticks(99))),
            invalid_parameter("keyframe position 99 is outside clip " + to_string(clip)));
  EXPECT_EQ(outcome(project_clip_local_tick(f.project, clip, ticks(150, {24, 1}))),
            "rate mismatch: expected Rational { num: 30, den: 1 }, got Rational { num: 24, den: 1 }");
}

TEST_F(ParamEdits, TransformWithAndWithoutTick) {
  TransformValues values;
  values.opacity = 0.25f;
  values.scale = 2.0f;
  f.clip(clip).transform.opacity = Param<float>::keyframed({{0, 1.0f, Easing::ease_in()}});
  // A tick far after the clip lands on its last frame; the constant scale just takes the value.
  ASSERT_EQ(outcome(project_set_clip_transform(f.project, clip, values, ticks(10000))), "ok");
  const AnimatedTransform& t = f.clip(clip).transform;
  EXPECT_EQ(testing::keyframes_of(t.opacity),
            (std::vector<Keyframe<float>>{{0, 1.0f, Easing::ease_in()}, {99, 0.25f, Easing::linear()}}));
  EXPECT_TRUE(t.scale.is_constant_of(2.0f));
  ASSERT_EQ(outcome(project_set_clip_transform(f.project, clip, values, std::nullopt)), "ok");
  EXPECT_TRUE(f.clip(clip).transform.opacity.is_constant_of(0.25f));

  values.scale = 0.0f;
  EXPECT_EQ(outcome(project_set_clip_transform(f.project, ClipId{999999}, values, std::nullopt)),
            "invalid transform: scale must be positive");
  values.scale = 1.0f;
  EXPECT_EQ(outcome(project_set_clip_transform(f.project, clip, values, ticks(0, {24, 1}))),
            "rate mismatch: expected Rational { num: 30, den: 1 }, got Rational { num: 24, den: 1 }");
}

TEST_F(ParamEdits, TickChecksComeBeforeTheClipItself) {
  // The index names a clip its track lacks: the tick is still judged before the clip is fetched.
  const ClipId ghost = f.add_dangling_index_entry(video);
  const std::string mismatch =
      "rate mismatch: expected Rational { num: 30, den: 1 }, got Rational { num: 24, den: 1 }";
  EXPECT_EQ(outcome(project_set_clip_transform(f.project, ghost, TransformValues{}, ticks(0, {24, 1}))), mismatch);
  EXPECT_EQ(outcome(project_set_param_keyframe(f.project, ghost, kOpacity, ticks(0, {24, 1}), ParamValue::scalar(0.5f),
                                               Easing::linear())),
            mismatch);
  EXPECT_EQ(outcome(project_remove_param_keyframe(f.project, ghost, kOpacity, ticks(0, {24, 1}))), mismatch);
  EXPECT_EQ(outcome(project_set_clip_transform(f.project, ghost, TransformValues{}, ticks(0))),
            "unknown clip: " + to_string(ghost));
}

TEST_F(ParamEdits, ShapeParamsRouteToTheGenerator) {
  const ClipParam width = ClipParam::shape_param(ShapeParam::Width);
  ASSERT_EQ(outcome(project_set_param_constant(f.project, shape, width, ParamValue::scalar(100.0f))), "ok");
  EXPECT_TRUE(testing::generator_of<Generator::Shape>(f.clip(shape)).width.is_constant_of(100.0f));
  EXPECT_EQ(outcome(project_set_param_constant(f.project, clip, width, ParamValue::scalar(100.0f))),
            invalid_parameter("shape parameters apply only to generated clips"));
  EXPECT_EQ(outcome(project_remove_param_keyframe(f.project, shape, width, ticks(100))),
            invalid_parameter("no Width keyframe at tick 0"));
}

TEST(ClipShiftKeyframes, ShiftsEveryAnimatedParameterButTheSpeedCurve) {
  Clip clip;
  clip.content = Generator(Generator::Shape{});
  clip.transform.position = Param<Vec2>::keyframed({{10, {}, Easing::linear()}});
  clip.volume = Param<float>::keyframed({{20, 1.0f, Easing::linear()}});
  clip.effects.push_back(EffectInstance{"glow", {{"threshold", Param<float>::keyframed({{30, 0.5f, Easing::linear()}})}}});
  testing::generator_of<Generator::Shape>(clip).width = Param<float>::keyframed({{40, 5.0f, Easing::linear()}});
  clip.speed_curve = Param<float>::keyframed({{500, 1.0f, Easing::linear()}});
  ASSERT_TRUE(clip_shift_keyframes(clip, -5).has_value());
  EXPECT_EQ(testing::keyframes_of(clip.transform.position)[0].tick, 5);
  EXPECT_EQ(testing::keyframes_of(clip.volume)[0].tick, 15);
  EXPECT_EQ(testing::keyframes_of(clip.effects[0].params.at("threshold"))[0].tick, 25);
  EXPECT_EQ(testing::keyframes_of(testing::generator_of<Generator::Shape>(clip).width)[0].tick, 35);
  EXPECT_EQ(testing::keyframes_of(clip.speed_curve)[0].tick, 500);
  EXPECT_EQ(outcome(clip_shift_keyframes(clip, std::numeric_limits<std::int64_t>::max())), "time arithmetic overflow");
}

}  // namespace
}  // namespace velmora::models
