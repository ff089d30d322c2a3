// Generated content: the generator check and the shape parameter edits.
#include "velmora/models/generator.hpp"

#include <cmath>
#include <string>

#include "velmora/core/format.hpp"
#include "velmora/models/catalogue.hpp"
#include "velmora/models/looks.hpp"

namespace velmora::models {
namespace {

ModelError invalid(std::string message) { return ModelError::invalid_parameter(std::move(message)); }

const std::string& size_message() {
  static const std::string m =
      "shape size must be positive and at most " + core::fmt_shortest(kShapeMaxSize) + " reference px";
  return m;
}

// The value rules of generated content, keyed by what they limit.
enum class Rule { Size, CornerRadius, StrokeWidth, InnerRatio };

bool obeys(Rule rule, float v) noexcept {
  if (!std::isfinite(v)) return false;
  switch (rule) {
    case Rule::Size: return v > 0.0f && v <= kShapeMaxSize;
    case Rule::CornerRadius: return v >= 0.0f && v <= kShapeMaxCornerRadius;
    case Rule::StrokeWidth: return v >= 0.0f && v <= kShapeMaxStrokeWidth;
    case Rule::InnerRatio: return v >= 0.0f && v <= 1.0f;
  }
  return false;
}

ModelError rule_error(Rule rule) {
  switch (rule) {
    case Rule::Size: return invalid(size_message());
    case Rule::CornerRadius:
      return invalid("corner radius must be in 0..=" + core::fmt_shortest(kShapeMaxCornerRadius) + " reference px");
    case Rule::StrokeWidth:
      return invalid("stroke width must be in 0..=" + core::fmt_shortest(kShapeMaxStrokeWidth) + " reference px");
    case Rule::InnerRatio: return invalid("star inner_ratio must be in 0..=1");
  }
  return invalid("");
}

ModelResult<void> check_param(const Param<float>& p, Rule rule) {
  if (const float* c = p.constant_value()) {
    if (!obeys(rule, *c)) return core::err(rule_error(rule));
    return {};
  }
  for (const auto& k : p.keyframe_list()) {
    if (!obeys(rule, k.value)) return core::err(rule_error(rule));
  }
  return {};
}

ModelResult<void> keyframes_then_rule(const Param<float>& p, Rule rule) {
  if (auto r = param_validate_keyframes(p); !r) return r;
  return check_param(p, rule);
}

ModelResult<void> count_rule(std::uint32_t n, const char* name) {
  if (n < kShapeMinSides || n > kShapeMaxSides) {
    return core::err(invalid(std::string(name) + " must be in 3..=" + std::to_string(kShapeMaxSides)));
  }
  return {};
}

ModelResult<void> validate_shape(const Generator::Shape& g) {
  const Shape& shape = g.shape;
  if (const auto* path = shape.as<Shape::Path>()) {
    if (auto r = shape_path_validate(path->path); !r) return r;
  } else if (const auto* poly = shape.as<Shape::Polygon>()) {
    if (auto r = count_rule(poly->sides, "polygon sides"); !r) return r;
  } else if (const auto* star = shape.as<Shape::Star>()) {
    if (auto r = count_rule(star->points, "star points"); !r) return r;
    if (auto r = keyframes_then_rule(star->inner_ratio, Rule::InnerRatio); !r) return r;
  }
  if (auto r = param_validate_keyframes(g.rgba); !r) return r;
  if (auto r = keyframes_then_rule(g.width, Rule::Size); !r) return r;
  if (auto r = keyframes_then_rule(g.height, Rule::Size); !r) return r;
  if (auto r = keyframes_then_rule(g.corner_radius, Rule::CornerRadius); !r) return r;
  if (g.stroke) {
    if (auto r = param_validate_keyframes(g.stroke->rgba); !r) return r;
    if (auto r = keyframes_then_rule(g.stroke->width, Rule::StrokeWidth); !r) return r;
  }
  return {};
}

// The target of a shape parameter, after the shape and stroke requirements.
struct Target {
  Param<float>* scalar = nullptr;
  Param<Rgba>* color = nullptr;
  std::optional<Rule> rule;
};

ModelResult<Target> shape_target(Generator& generator, ShapeParam param) {
  auto* g = generator.as<Generator::Shape>();
  if (g == nullptr) return core::err(invalid("shape parameters apply only to shape generator clips"));
  const auto no_stroke = [] { return invalid("shape has no stroke — set one via SetGenerator first"); };
  switch (param) {
    case ShapeParam::Width: return Target{&g->width, nullptr, Rule::Size};
    case ShapeParam::Height: return Target{&g->height, nullptr, Rule::Size};
    case ShapeParam::CornerRadius: return Target{&g->corner_radius, nullptr, Rule::CornerRadius};
    case ShapeParam::InnerRatio: {
      auto* star = g->shape.as<Shape::Star>();
      if (star == nullptr) return core::err(invalid("inner_ratio applies only to star shapes"));
      return Target{&star->inner_ratio, nullptr, Rule::InnerRatio};
    }
    case ShapeParam::Fill: return Target{nullptr, &g->rgba, std::nullopt};
    case ShapeParam::StrokeColor:
      if (!g->stroke) return core::err(no_stroke());
      return Target{nullptr, &g->stroke->rgba, std::nullopt};
    case ShapeParam::StrokeWidth:
      if (!g->stroke) return core::err(no_stroke());
      return Target{&g->stroke->width, nullptr, Rule::StrokeWidth};
  }
  return core::err(invalid("shape parameters apply only to shape generator clips"));
}

ModelResult<void> check_value(const Target& t, const ParamValue& value) {
  if (t.scalar != nullptr) {
    const float* v = value.as_scalar();
    if (v == nullptr) return core::err(invalid("expected a scalar value"));
    if (t.rule && !obeys(*t.rule, *v)) return core::err(rule_error(*t.rule));
    return {};
  }
  if (value.as_color() == nullptr) return core::err(invalid("expected a color value"));
  return {};
}

}  // namespace

ModelResult<void> shape_path_validate(const ShapePath& path) {
  if (path.points.size() < 2) return core::err(invalid("shape path needs at least 2 points"));
  for (const auto& p : path.points) {
    for (const float v : {p.anchor.x, p.anchor.y, p.handle_in.x, p.handle_in.y, p.handle_out.x, p.handle_out.y}) {
      if (!std::isfinite(v) || std::fabs(v) > kShapePathMaxCoordinate) {
        return core::err(invalid("shape path coordinate out of range (|v| <= " +
                                 core::fmt_shortest(kShapePathMaxCoordinate) + ")"));
      }
    }
  }
  return {};
}

ModelResult<void> generator_validate(const Generator& generator) {
  if (const auto* shape = generator.as<Generator::Shape>()) return validate_shape(*shape);
  if (const auto* lottie = generator.as<Generator::Lottie>()) {
    if (is_blank_text(lottie->path)) return core::err(invalid("empty lottie path"));
    if (lottie->width == 0 || lottie->height == 0) return core::err(invalid("lottie intrinsic size must be non-zero"));
    return {};
  }
  if (const auto* sticker = generator.as<Generator::Sticker>()) {
    if (!sticker->asset.empty() && sticker_def_by_id(sticker->asset) == nullptr) {
      return core::err(invalid("unknown sticker '" + sticker->asset + "'"));
    }
  }
  return {};
}

ModelResult<void> shape_set_param_constant(Generator& generator, ShapeParam param, const ParamValue& value) {
  auto target = shape_target(generator, param);
  if (!target) return core::err(std::move(target).error());
  if (auto r = check_value(*target, value); !r) return r;
  const float* scalar = value.as_scalar();
  const Rgba* color = value.as_color();
  if (target->scalar != nullptr && scalar != nullptr) {
    param_set_constant(*target->scalar, *scalar);
  } else if (target->color != nullptr && color != nullptr) {
    param_set_constant(*target->color, *color);
  }
  return {};
}

ModelResult<void> shape_set_param_keyframe(Generator& generator, ShapeParam param, std::int64_t tick,
                                           const ParamValue& value, const Easing& easing) {
  if (auto r = easing_validate(easing); !r) return r;
  auto target = shape_target(generator, param);
  if (!target) return core::err(std::move(target).error());
  if (auto r = check_value(*target, value); !r) return r;
  const float* scalar = value.as_scalar();
  const Rgba* color = value.as_color();
  if (target->scalar != nullptr && scalar != nullptr) {
    param_upsert_keyframe(*target->scalar, tick, *scalar, easing);
  } else if (target->color != nullptr && color != nullptr) {
    param_upsert_keyframe(*target->color, tick, *color, easing);
  }
  return {};
}

ModelResult<void> shape_remove_param_keyframe(Generator& generator, ShapeParam param, std::int64_t tick) {
  auto target = shape_target(generator, param);
  if (!target) return core::err(std::move(target).error());
  bool removed = false;
  if (target->scalar != nullptr) {
    removed = param_remove_keyframe(*target->scalar, tick);
  } else if (target->color != nullptr) {
    removed = param_remove_keyframe(*target->color, tick);
  }
  if (!removed) {
    return core::err(invalid("no " + std::string(shape_param_name(param)) + " keyframe at tick " + std::to_string(tick)));
  }
  return {};
}

ModelResult<void> shape_shift_keyframes(Generator& generator, std::int64_t delta) {
  auto* g = generator.as<Generator::Shape>();
  if (g == nullptr) return {};
  if (auto r = param_shift_keyframes(g->rgba, delta); !r) return r;
  if (auto r = param_shift_keyframes(g->width, delta); !r) return r;
  if (auto r = param_shift_keyframes(g->height, delta); !r) return r;
  if (auto r = param_shift_keyframes(g->corner_radius, delta); !r) return r;
  if (auto* star = g->shape.as<Shape::Star>()) {
    if (auto r = param_shift_keyframes(star->inner_ratio, delta); !r) return r;
  }
  if (g->stroke) {
    if (auto r = param_shift_keyframes(g->stroke->rgba, delta); !r) return r;
    if (auto r = param_shift_keyframes(g->stroke->width, delta); !r) return r;
  }
  return {};
}

}  // namespace velmora::models
