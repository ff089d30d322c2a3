#include "velmora/models/edits/generated.hpp"

#include <gtest/gtest.h>

#include "edit_fixture.hpp"
#include "velmora/models/catalogue.hpp"

namespace velmora::models {
namespace {

using testing::EditFixture;
using testing::invalid_parameter;
using testing::outcome;
using testing::span;

Generator styled_text(std::optional<std::string> preset) {
  Generator::Text text{"Title", {}};
  text.style.font = "DejaVu Sans";
  text.style.size = 42.0f;
  text.style.background = TextBackground{{1, 2, 3, 4}, 5.0f};
  text.style.effect_preset = std::move(preset);
  return text;
}

class GeneratedEdits : public ::testing::Test {
 protected:
  void SetUp() override {
    text_track = f.add_track(TrackKind::Text);
    stickers = f.add_track(TrackKind::Sticker);
    video = f.add_track(TrackKind::Video);
  }
  EditFixture f;
  TrackId text_track, stickers, video;
};

TEST_F(GeneratedEdits, TextPresetReplacesTheDecorationsOnly) {
  auto id = project_add_generated_clip(f.project, text_track, styled_text("glow"), span(0, 30));
  ASSERT_EQ(outcome(id), "ok");
  Clip& clip = f.clip(*id);
  const TextStyle& style = testing::generator_of<Generator::Text>(clip).style;
  const TextEffectDef& glow = *text_effect_def_by_id("glow");
  EXPECT_EQ(style.shadow, glow.shadow);
  EXPECT_EQ(style.stroke, glow.stroke);
  EXPECT_FALSE(style.background.has_value());
  EXPECT_EQ(style.font, "DejaVu Sans");
  EXPECT_EQ(style.size, 42.0f);
  EXPECT_EQ(style.effect_preset, "glow");
  // A new clip starts from the new-clip values.
  EXPECT_EQ(clip.transform, AnimatedTransform{});
  EXPECT_TRUE(clip.effects.empty());
  EXPECT_FALSE(clip.link.has_value());
}

TEST_F(GeneratedEdits, AddRefusalsExamineTheTrackLast) {
  const TrackId missing{987654};
  EXPECT_EQ(outcome(project_add_generated_clip(f.project, missing, styled_text("sparkle"), span(0, 30))),
            invalid_parameter("unknown text effect 'sparkle'"));
  EXPECT_EQ(outcome(project_add_generated_clip(f.project, missing, Generator::Lottie{"  ", 1, 1}, span(0, 30))),
            invalid_parameter("empty lottie path"));
  EXPECT_EQ(outcome(project_add_generated_clip(f.project, missing, testing::shape_generator(), span(0, 0))),
            "invalid time range (negative or zero duration where positive required)");
  EXPECT_EQ(outcome(project_add_generated_clip(f.project, missing, testing::shape_generator(), span(0, 0, {25, 1}))),
            "rate mismatch: expected Rational { num: 30, den: 1 }, got Rational { num: 25, den: 1 }");
  EXPECT_EQ(outcome(project_add_generated_clip(f.project, missing, testing::shape_generator(), span(0, 30))),
            "unknown track: TrackId#987654");
  EXPECT_EQ(outcome(project_add_generated_clip(f.project, text_track, testing::shape_generator(), span(0, 30))),
            "track " + to_string(text_track) + " (Text) cannot hold this clip");
  EXPECT_EQ(outcome(project_add_generated_clip(f.project, stickers, testing::shape_generator(), span(0, 30))), "ok");
}

TEST_F(GeneratedEdits, SetGeneratorFollowsTheTrackKind) {
  const ClipId sticker = *project_add_generated_clip(f.project, stickers, Generator::Sticker{"heart"}, span(0, 30));
  f.clip(sticker).transform.scale = Param<float>::constant(2.0f);
  ASSERT_EQ(outcome(project_set_generator(f.project, sticker, testing::shape_generator())), "ok");
  EXPECT_NO_THROW(testing::generator_of<Generator::Shape>(f.clip(sticker)));
  EXPECT_TRUE(f.clip(sticker).transform.scale.is_constant_of(2.0f));
  EXPECT_EQ(f.clip(sticker).timeline, span(0, 30));

  const ClipId text = *project_add_generated_clip(f.project, text_track, styled_text(std::nullopt), span(0, 30));
  EXPECT_EQ(outcome(project_set_generator(f.project, text, testing::shape_generator())),
            "track " + to_string(text_track) + " (Text) cannot hold this clip");
  EXPECT_EQ(outcome(project_set_generator(f.project, text, Generator::Sticker{"unicorn"})),
            invalid_parameter("unknown sticker 'unicorn'"));
  ASSERT_EQ(outcome(project_set_generator(f.project, text, styled_text("outline"))), "ok");
  EXPECT_EQ(testing::generator_of<Generator::Text>(f.clip(text)).style.stroke,
            text_effect_def_by_id("outline")->stroke);

  const ClipId movie = f.add_media_clip(video, f.add_media(100), 0, 10, 0, 10);
  EXPECT_EQ(outcome(project_set_generator(f.project, movie, testing::text_generator())),
            "track " + to_string(video) + " (Video) cannot hold this clip");
  EXPECT_EQ(outcome(project_set_generator(f.project, ClipId{999999}, testing::text_generator())),
            "unknown clip: ClipId#999999");
}

}  // namespace
}  // namespace velmora::models
