#include <gtest/gtest.h>

#include <cmath>

#include "velmora/models/generator.hpp"

namespace velmora::models {
namespace {

template <class R>
std::string outcome(const R& r) {
  return r.has_value() ? std::string() : r.error().display();
}

Generator shape(Shape s, std::optional<ShapeStroke> stroke = std::nullopt) {
  Generator::Shape g;
  g.shape = std::move(s);
  g.stroke = std::move(stroke);
  return g;
}

Generator with_size(float w, float h, float radius = 0.0f) {
  Generator::Shape g;
  g.width = Param<float>::constant(w);
  g.height = Param<float>::constant(h);
  g.corner_radius = Param<float>::constant(radius);
  return g;
}

TEST(Generator, DefaultsOfAShape) {
  const Generator::Shape g;
  EXPECT_EQ(g.rgba, Param<Rgba>::constant({255, 255, 255, 255}));
  EXPECT_EQ(g.width, Param<float>::constant(960.0f));
  EXPECT_EQ(g.height, Param<float>::constant(540.0f));
  EXPECT_EQ(g.corner_radius, Param<float>::constant(0.0f));
  EXPECT_EQ(Shape::Star{}.inner_ratio, Param<float>::constant(0.5f));
  EXPECT_EQ(Generator(Generator::Sticker{}).kind(), GeneratorKind::Sticker);
}

TEST(Generator, Validate) {
  const std::string size = "invalid parameter: shape size must be positive and at most 8192 reference px";
  ShapePath one_point{{ShapePathPoint{}}, false};
  ShapePath edge{{ShapePathPoint{{0, 0}, {-8192, 0}, {0, 0}}, ShapePathPoint{}}, true};
  ShapePath outside{{ShapePathPoint{{0, 0}, {-8193, 0}, {0, 0}}, ShapePathPoint{}}, true};
  Shape::Star bad_star{5, Param<float>::keyframed({{0, 1.2f, {}}})};
  struct Case {
    Generator g;
    std::string error;
  };
  const Case cases[] = {
      {with_size(8192, 1), ""},
      {with_size(8193, 1), size},
      {with_size(0, 1), size},
      {with_size(-0.0f, 1), size},
      {with_size(1, NAN), size},
      {with_size(1e-45f, 1), ""},
      {with_size(1, 1, 8193), "invalid parameter: corner radius must be in 0..=8192 reference px"},
      {shape(Shape::Polygon{20}), ""},
      {shape(Shape::Polygon{2}), "invalid parameter: polygon sides must be in 3..=20"},
      {shape(Shape::Polygon{21}), "invalid parameter: polygon sides must be in 3..=20"},
      {shape(Shape::Star{2, Param<float>::constant(0.5f)}), "invalid parameter: star points must be in 3..=20"},
      {shape(bad_star), "invalid parameter: star inner_ratio must be in 0..=1"},
      {shape(Shape::Path{one_point}), "invalid parameter: shape path needs at least 2 points"},
      {shape(Shape::Path{edge}), ""},
      {shape(Shape::Path{outside}), "invalid parameter: shape path coordinate out of range (|v| <= 8192)"},
      {shape(Shape::Rectangle{}, ShapeStroke{Param<Rgba>::constant({}), Param<float>::constant(512)}), ""},
      {shape(Shape::Rectangle{}, ShapeStroke{Param<Rgba>::constant({}), Param<float>::constant(513)}),
       "invalid parameter: stroke width must be in 0..=512 reference px"},
      {shape(Shape::Rectangle{}, ShapeStroke{Param<Rgba>::keyframed({}), Param<float>::constant(1)}),
       "invalid parameter: keyframed param with no keyframes"},
      {Generator::Lottie{"  ", 10, 10}, "invalid parameter: empty lottie path"},
      {Generator::Lottie{"a.json", 0, 10}, "invalid parameter: lottie intrinsic size must be non-zero"},
      {Generator::Sticker{""}, ""},
      {Generator::Sticker{"star_spin"}, ""},
      {Generator::Sticker{"Star"}, "invalid parameter: unknown sticker 'Star'"},
      {Generator::Text{"hi", {}}, ""},
      {Generator::Adjustment{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(outcome(generator_validate(c.g)), c.error);
}

TEST(Generator, ShapeParamEdits) {
  struct Case {
    Generator g;
    ShapeParam param;
    ParamValue value;
    std::string error;
  };
  const ShapeStroke stroke{Param<Rgba>::constant({1, 2, 3, 4}), Param<float>::constant(2)};
  const Case cases[] = {
      {Generator::SolidColor{}, ShapeParam::Width, ParamValue::scalar(10),
       "invalid parameter: shape parameters apply only to shape generator clips"},
      {shape(Shape::Rectangle{}), ShapeParam::InnerRatio, ParamValue::vec2(1, 1),
       "invalid parameter: inner_ratio applies only to star shapes"},
      {shape(Shape::Rectangle{}), ShapeParam::StrokeColor, ParamValue::scalar(1),
       "invalid parameter: shape has no stroke — set one via SetGenerator first"},
      {shape(Shape::Rectangle{}), ShapeParam::Width, ParamValue::color({}), "invalid parameter: expected a scalar value"},
      {shape(Shape::Rectangle{}), ShapeParam::Fill, ParamValue::vec2(1, 1), "invalid parameter: expected a color value"},
      {shape(Shape::Rectangle{}), ShapeParam::Width, ParamValue::scalar(0),
       "invalid parameter: shape size must be positive and at most 8192 reference px"},
      {shape(Shape::Star{5, Param<float>::constant(0.5f)}), ShapeParam::InnerRatio, ParamValue::scalar(1.2f),
       "invalid parameter: star inner_ratio must be in 0..=1"},
      {shape(Shape::Rectangle{}, stroke), ShapeParam::StrokeWidth, ParamValue::scalar(600),
       "invalid parameter: stroke width must be in 0..=512 reference px"},
      {shape(Shape::Rectangle{}, stroke), ShapeParam::StrokeColor, ParamValue::color({9, 9, 9, 9}), ""},
      {shape(Shape::Rectangle{}), ShapeParam::CornerRadius, ParamValue::scalar(12), ""},
  };
  for (const auto& c : cases) {
    Generator a = c.g;
    EXPECT_EQ(outcome(shape_set_param_constant(a, c.param, c.value)), c.error) << shape_param_name(c.param);
    Generator b = c.g;
    EXPECT_EQ(outcome(shape_set_param_keyframe(b, c.param, 4, c.value, Easing::linear())), c.error);
    if (c.error.empty()) {
      EXPECT_NE(a, c.g);
      EXPECT_NE(b, c.g);
    } else {
      EXPECT_EQ(a, c.g);
      EXPECT_EQ(b, c.g);
    }
  }
}

TEST(Generator, KeyframeRemoveAndShift) {
  Generator g = shape(Shape::Star{5, Param<float>::constant(0.5f)});
  EXPECT_EQ(outcome(shape_remove_param_keyframe(g, ShapeParam::Width, 0)), "invalid parameter: no Width keyframe at tick 0");
  EXPECT_EQ(outcome(shape_set_param_keyframe(g, ShapeParam::Width, 0, ParamValue::scalar(5),
                                             Easing::bezier(0, NAN, 1, 1))),
            "invalid parameter: bezier easing has non-finite control point");
  ASSERT_TRUE(shape_set_param_keyframe(g, ShapeParam::InnerRatio, 12, ParamValue::scalar(0.3f), Easing::linear()).has_value());
  ASSERT_TRUE(shape_set_param_keyframe(g, ShapeParam::Fill, 12, ParamValue::color({1, 1, 1, 1}), Easing::linear()).has_value());
  ASSERT_TRUE(shape_shift_keyframes(g, 8).has_value());
  const auto& s = std::get<Generator::Shape>(g.variant());
  EXPECT_EQ(s.rgba, Param<Rgba>::keyframed({{20, {1, 1, 1, 1}, Easing::linear()}}));
  EXPECT_EQ(s.shape, Shape(Shape::Star{5, Param<float>::keyframed({{20, 0.3f, Easing::linear()}})}));
  ASSERT_TRUE(shape_remove_param_keyframe(g, ShapeParam::InnerRatio, 20).has_value());
  Generator text = Generator::Text{};
  EXPECT_TRUE(shape_shift_keyframes(text, std::numeric_limits<std::int64_t>::max()).has_value());
}

}  // namespace
}  // namespace velmora::models
