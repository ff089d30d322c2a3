#include <array>

#include "velmora/models/clip_param.hpp"

namespace velmora::models {

namespace {

struct Named {
  std::string_view name;
  ClipParamKind param;
  bool pair;
};

// The properties the keyframe callbacks address by name; the speed curve is not one of them.
constexpr std::array<Named, 6> kAnimated = {{{"position", ClipParamKind::Position, true},
                                             {"anchor", ClipParamKind::AnchorPoint, true},
                                             {"scale", ClipParamKind::Scale, false},
                                             {"rotation", ClipParamKind::Rotation, false},
                                             {"opacity", ClipParamKind::Opacity, false},
                                             {"volume", ClipParamKind::Volume, false}}};

}  // namespace

std::optional<AnimatedParamValue> animated_param_from_name(std::string_view name, float x, float y) noexcept {
  for (const Named& n : kAnimated) {
    if (n.name == name) return AnimatedParamValue{n.param, n.pair ? ParamValue::vec2(x, y) : ParamValue::scalar(x)};
  }
  return std::nullopt;
}

}  // namespace velmora::models
