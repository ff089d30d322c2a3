// Value checks of the look records.
#include "velmora/models/looks.hpp"

#include <cmath>
#include <string>

#include "velmora/core/format.hpp"
#include "velmora/core/utf8.hpp"
#include "velmora/models/catalogue.hpp"

namespace velmora::models {
namespace {

bool in_unit(float v) noexcept { return std::isfinite(v) && v >= 0.0f && v <= 1.0f; }

ModelError out_of_unit(std::string_view name, float v) {
  return ModelError::invalid_parameter(std::string(name) + " = " + core::fmt_shortest(v) + " out of range [0, 1]");
}

ModelError out_of_signed_unit(std::string_view name, float v) {
  return ModelError::invalid_parameter(std::string(name) + " = " + core::fmt_shortest(v) + " out of range [-1, 1]");
}

constexpr float kMinCropExtent = 0.01f;

}  // namespace

bool is_blank_text(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (!core::is_unicode_white_space(core::utf8_next(text, pos))) return false;
  }
  return true;
}

ModelResult<void> crop_rect_validate(const CropRect& c) {
  if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.w) || !std::isfinite(c.h)) {
    return core::err(ModelError::invalid_parameter("crop: non-finite component"));
  }
  if (c.w < kMinCropExtent || c.h < kMinCropExtent) {
    return core::err(ModelError::invalid_parameter("crop: kept region must be at least " +
                                                   core::fmt_shortest(kMinCropExtent) + " per axis"));
  }
  const float right = c.x + c.w;
  const float bottom = c.y + c.h;
  if (c.x < 0.0f || c.y < 0.0f || right > 1.0f || bottom > 1.0f) {
    return core::err(ModelError::invalid_parameter("crop: kept region must lie inside the frame"));
  }
  return {};
}

ModelResult<void> chroma_key_validate(const ChromaKey& key) {
  if (!in_unit(key.strength)) return core::err(out_of_unit("chroma strength", key.strength));
  if (!in_unit(key.shadow)) return core::err(out_of_unit("chroma shadow", key.shadow));
  return {};
}

ModelResult<void> filter_validate(const Filter& filter) {
  if (filter_def_by_id(filter.id) == nullptr) {
    return core::err(ModelError::invalid_parameter("unknown filter '" + filter.id + "'"));
  }
  if (!in_unit(filter.intensity)) return core::err(out_of_unit("filter intensity", filter.intensity));
  return {};
}

ModelResult<void> lut_validate(const Lut& lut) {
  if (is_blank_text(lut.path)) return core::err(ModelError::invalid_parameter("empty LUT path"));
  if (!in_unit(lut.intensity)) return core::err(out_of_unit("LUT intensity", lut.intensity));
  return {};
}

ModelResult<void> color_adjustments_validate(const ColorAdjustments& a) {
  const std::pair<std::string_view, float> fields[] = {{"brightness", a.brightness},
                                                       {"contrast", a.contrast},
                                                       {"saturation", a.saturation},
                                                       {"exposure", a.exposure},
                                                       {"temperature", a.temperature}};
  for (const auto& [name, v] : fields) {
    if (!std::isfinite(v) || std::fabs(v) > 1.0f) return core::err(out_of_signed_unit(name, v));
  }
  return {};
}

ModelResult<void> mask_feather_validate(float feather) {
  if (!in_unit(feather)) return core::err(out_of_unit("mask feather", feather));
  return {};
}

}  // namespace velmora::models
