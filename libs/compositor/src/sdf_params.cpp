#include <cmath>

#include "velmora/compositor/layer.hpp"

namespace velmora::compositor {

SdfParams SdfParams::polygon(std::uint32_t sides, float corner_radius) noexcept {
  const std::uint32_t points = sides > 3 ? sides : 3;
  const float pi = 3.14159274f;
  return {2, points, std::cos(pi / static_cast<float>(points)), corner_radius};
}

}  // namespace velmora::compositor
