#include "velmora/preview/canvas_scene.hpp"

#include <algorithm>
#include <limits>

namespace velmora::preview {

std::int32_t CanvasClip::end() const noexcept {
  const std::int64_t e = std::int64_t{start} + length;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(e, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}

models::TransformValues clip_transform_at(const CanvasClip& clip, std::int32_t tick) noexcept {
  const std::int64_t last = std::int64_t{clip.start} + std::max<std::int64_t>(clip.length, 1) - 1;
  const std::int64_t held = tick < clip.start ? clip.start : std::min<std::int64_t>(tick, last);
  return models::animated_transform_at(clip.transform, held - clip.start);
}

}  // namespace velmora::preview
