#include <gtest/gtest.h>

#include "velmora/models/clip_param.hpp"

namespace velmora::models {
namespace {

TEST(AnimatedParamFromName, PairsTakeBothValuesScalarsTheFirst) {
  struct Case {
    const char* name;
    std::optional<AnimatedParamValue> out;
  };
  const Case cases[] = {
      {"position", AnimatedParamValue{ClipParamKind::Position, ParamValue::vec2(0.25F, 0.75F)}},
      {"anchor", AnimatedParamValue{ClipParamKind::AnchorPoint, ParamValue::vec2(0.25F, 0.75F)}},
      {"scale", AnimatedParamValue{ClipParamKind::Scale, ParamValue::scalar(0.25F)}},
      {"rotation", AnimatedParamValue{ClipParamKind::Rotation, ParamValue::scalar(0.25F)}},
      {"opacity", AnimatedParamValue{ClipParamKind::Opacity, ParamValue::scalar(0.25F)}},
      {"volume", AnimatedParamValue{ClipParamKind::Volume, ParamValue::scalar(0.25F)}},
      {"Position", std::nullopt},  // names match exactly
      {"speed", std::nullopt},     // the speed curve is not addressed by name
      {"", std::nullopt},
      {"opacity ", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(animated_param_from_name(c.name, 0.25F, 0.75F), c.out) << c.name;
}

}  // namespace
}  // namespace velmora::models
