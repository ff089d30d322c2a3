// Nested wire values to model values, and the wire-to-model enumeration maps.
#include "velmora/ai/validate/model_values.hpp"

#include <cmath>
#include <utility>

#include "velmora/models/error.hpp"
#include "velmora/models/param.hpp"

namespace velmora::ai {

namespace {

using core::err;

// The size a new shape gets when neither the command nor a current shape gives one.
constexpr float kDefaultShapeSize = 200.0f;

models::Rgba model_rgba(const WireRgba& c) { return models::Rgba{c[0], c[1], c[2], c[3]}; }

// The wire enumerations list their values in the model's order, so a value maps by position.
template <class To, class From>
To same_position(From v) noexcept {
  return static_cast<To>(static_cast<std::uint8_t>(v));
}

}  // namespace

Checked<models::Mask> mask_from_wire(const WireMask& mask) {
  auto feather = mask_feather_from_wire(mask);
  if (!feather) return err(std::move(feather).error());
  auto checked = models::mask_feather_validate(*feather);
  if (!checked) return err(checked.error().display());
  return models::Mask{model_mask_kind(mask.kind), *feather, mask.invert.value_or(false)};
}

Checked<models::ChromaKey> chroma_key_from_wire(const WireChromaKey& chroma) {
  auto levels = chroma_levels_from_wire(chroma);
  if (!levels) return err(std::move(levels).error());
  models::ChromaKey key{models::Rgb{chroma.rgb[0], chroma.rgb[1], chroma.rgb[2]}, levels->first, levels->second};
  auto checked = models::chroma_key_validate(key);
  if (!checked) return err(checked.error().display());
  return key;
}

Checked<models::Filter> filter_from_wire(const WireFilter& filter) {
  auto intensity = filter_intensity_from_wire(filter);
  if (!intensity) return err(std::move(intensity).error());
  models::Filter out{filter.id, *intensity};
  auto checked = models::filter_validate(out);
  if (!checked) {
    if (models::filter_def_by_id(filter.id) == nullptr) return err(unknown_filter_message(filter.id));
    return err(checked.error().display());
  }
  return out;
}

models::Generator generator_from_wire(const WireGenerator& wire, const models::Generator* current) {
  if (const auto* text = std::get_if<WireGenerator::Text>(&wire.value)) {
    models::Generator::Text out{text->content, models::TextStyle{}};
    if (current != nullptr) {
      if (const auto* cur = current->as<models::Generator::Text>()) out.style = cur->style;
    }
    return out;
  }
  if (const auto* solid = std::get_if<WireGenerator::Solid>(&wire.value)) {
    return models::Generator::SolidColor{model_rgba(solid->rgba)};
  }
  const auto& shape = std::get<WireGenerator::Shape>(wire.value);
  const models::Generator::Shape* cur = current != nullptr ? current->as<models::Generator::Shape>() : nullptr;
  models::Generator::Shape out;
  if (shape.shape == WireShape::Ellipse) {
    out.shape = models::Shape::Ellipse{};
  } else {
    out.shape = models::Shape::Rectangle{};
  }
  out.rgba = models::Param<models::Rgba>::constant(model_rgba(shape.rgba));
  const auto size = [&](const std::optional<float>& given, const models::Param<float>* kept) {
    if (given) return *given;
    if (kept != nullptr) return models::param_value_at(*kept, 0.0);
    return kDefaultShapeSize;
  };
  out.width = models::Param<float>::constant(size(shape.width, cur != nullptr ? &cur->width : nullptr));
  out.height = models::Param<float>::constant(size(shape.height, cur != nullptr ? &cur->height : nullptr));
  if (cur != nullptr) {
    out.corner_radius = cur->corner_radius;
    out.stroke = cur->stroke;
  } else {
    out.corner_radius = models::Param<float>::constant(0.0f);
    out.stroke.reset();
  }
  return out;
}

models::ParamValue model_param_value(const ParamValue& value) {
  if (const auto* pair = std::get_if<std::array<float, 2>>(&value)) return models::ParamValue::vec2((*pair)[0], (*pair)[1]);
  return models::ParamValue::scalar(std::get<float>(value));
}

models::TrackKind model_track_kind(WireTrackKind kind) noexcept { return same_position<models::TrackKind>(kind); }

models::ClipParam model_clip_param(WireClipParam param) noexcept {
  switch (param) {
    case WireClipParam::Position: return models::ClipParam::of(models::ClipParamKind::Position);
    case WireClipParam::Scale: return models::ClipParam::of(models::ClipParamKind::Scale);
    case WireClipParam::Rotation: return models::ClipParam::of(models::ClipParamKind::Rotation);
    case WireClipParam::Opacity: return models::ClipParam::of(models::ClipParamKind::Opacity);
    case WireClipParam::Volume: return models::ClipParam::of(models::ClipParamKind::Volume);
  }
  return models::ClipParam::of(models::ClipParamKind::Position);
}

models::Easing model_easing(WireEasing easing) noexcept {
  switch (easing) {
    case WireEasing::Linear: return models::Easing::linear();
    case WireEasing::EaseIn: return models::Easing::ease_in();
    case WireEasing::EaseOut: return models::Easing::ease_out();
    case WireEasing::EaseInOut: return models::Easing::ease_in_out();
  }
  return models::Easing::linear();
}

models::StabilizeLevel model_stabilize_level(WireStabilizeLevel level) noexcept {
  return same_position<models::StabilizeLevel>(level);
}
models::AnimationSlot model_animation_slot(WireAnimationSlot slot) noexcept {
  return same_position<models::AnimationSlot>(slot);
}
models::AudioRole model_audio_role(WireAudioRole role) noexcept { return same_position<models::AudioRole>(role); }
models::MarkerColor model_marker_color(WireMarkerColor color) noexcept {
  return same_position<models::MarkerColor>(color);
}
models::CanvasAspect model_canvas_aspect(WireCanvasAspect aspect) noexcept {
  return same_position<models::CanvasAspect>(aspect);
}
models::MaskKind model_mask_kind(WireMaskKind kind) noexcept { return same_position<models::MaskKind>(kind); }

}  // namespace velmora::ai
