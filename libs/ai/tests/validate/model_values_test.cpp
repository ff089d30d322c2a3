// Wire enumerations map to the model value of the same name, and the nested look values keep the
// model's own refusals.
#include <gtest/gtest.h>

#include "velmora/ai/validate/model_values.hpp"
#include "velmora/models/clip.hpp"
#include "velmora/models/track.hpp"

namespace velmora::ai {
namespace {

template <class Wire, class Fn, class Name>
void expect_same_names(int count, Fn map, Name model_name) {
  for (int i = 0; i < count; ++i) {
    const auto v = static_cast<Wire>(i);
    EXPECT_EQ(wire_name(v), model_name(map(v))) << i;
  }
}

TEST(ModelValues, WireEnumerationsMapByName) {
  expect_same_names<WireStabilizeLevel>(3, model_stabilize_level, models::stabilize_level_name);
  expect_same_names<WireAudioRole>(4, model_audio_role, models::audio_role_name);
  expect_same_names<WireMarkerColor>(8, model_marker_color, models::marker_color_name);
  expect_same_names<WireCanvasAspect>(6, model_canvas_aspect, models::canvas_aspect_name);
  expect_same_names<WireMaskKind>(6, model_mask_kind, models::mask_kind_name);
  const models::TrackKind kinds[] = {models::TrackKind::Video, models::TrackKind::Audio, models::TrackKind::Text,
                                     models::TrackKind::Sticker};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(model_track_kind(static_cast<WireTrackKind>(i)), kinds[i]);
  const models::AnimationSlot slots[] = {models::AnimationSlot::In, models::AnimationSlot::Out,
                                         models::AnimationSlot::Combo};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(model_animation_slot(static_cast<WireAnimationSlot>(i)), slots[i]);
}

TEST(ModelValues, LookValuesDefaultsAndRefusals) {
  auto filter = filter_from_wire(WireFilter{"noir", 1.0});
  ASSERT_TRUE(filter.has_value());
  EXPECT_EQ(*filter, (models::Filter{"noir", 1.0f}));
  auto bad_intensity = filter_from_wire(WireFilter{"sepia", 1.5});
  ASSERT_FALSE(bad_intensity.has_value());
  EXPECT_EQ(bad_intensity.error(), "filter intensity must be between 0 and 1 (got 1.5)");

  auto mask = mask_from_wire(WireMask{WireMaskKind::Heart, std::nullopt, std::nullopt});
  ASSERT_TRUE(mask.has_value());
  EXPECT_EQ(*mask, (models::Mask{models::MaskKind::Heart, 0.0f, false}));

  auto key = chroma_key_from_wire(WireChromaKey{{1, 2, 3}, 1.0, std::nullopt});
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(*key, (models::ChromaKey{models::Rgb{1, 2, 3}, 1.0f, 0.0f}));
  auto bad_key = chroma_key_from_wire(WireChromaKey{{1, 2, 3}, -0.5, 2.0});
  ASSERT_FALSE(bad_key.has_value());
  EXPECT_EQ(bad_key.error(), "chroma strength must be between 0 and 1 (got -0.5)");
}

TEST(ModelValues, ShapesKeepTheCurrentLookWhereTheCommandIsSilent) {
  models::Generator::Shape current;
  current.shape = models::Shape::Star{5, models::Param<float>::constant(0.4f)};
  current.width = models::Param<float>::constant(640.0f);
  current.height = models::Param<float>::keyframed({{0, 90.0f, {}}, {30, 120.0f, {}}});
  current.corner_radius = models::Param<float>::constant(12.0f);
  current.stroke = models::ShapeStroke{models::Param<models::Rgba>::constant({0, 0, 0, 255}),
                                       models::Param<float>::constant(3.0f)};
  const models::Generator existing(current);

  const WireGenerator wire{WireGenerator::Shape{WireShape::Ellipse, {1, 1, 1, 1}, 10.0f, std::nullopt}};
  const models::Generator made = generator_from_wire(wire, &existing);
  const auto* shape = made.as<models::Generator::Shape>();
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->shape.kind(), models::ShapeKind::Ellipse);
  EXPECT_EQ(shape->width, models::Param<float>::constant(10.0f));
  EXPECT_EQ(shape->height, models::Param<float>::constant(90.0f));
  EXPECT_EQ(shape->corner_radius, current.corner_radius);
  EXPECT_EQ(shape->stroke, current.stroke);

  // A solid never consults the current generator; text over a shape gets the default style.
  const WireGenerator text{WireGenerator::Text{"Title"}};
  const models::Generator made_from_shape = generator_from_wire(text, &existing);
  const auto* made_text = made_from_shape.as<models::Generator::Text>();
  ASSERT_NE(made_text, nullptr);
  EXPECT_EQ(made_text->style, models::TextStyle{});
}

}  // namespace
}  // namespace velmora::ai
