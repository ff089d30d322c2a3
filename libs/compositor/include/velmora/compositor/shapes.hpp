#pragma once
// Free-form vector paths rasterised on the CPU into straight-alpha bitmaps, memoised per
// renderer. (The preset shapes are drawn on the GPU from SdfParams, see layer.hpp.)

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "velmora/compositor/layer.hpp"
#include "velmora/core/image.hpp"

namespace velmora::compositor {

// A path point in path units. The segment from p to the next point q is straight when p's
// handle_out equals p's anchor and q's handle_in equals q's anchor, else a cubic Bézier with
// control points p.handle_out and q.handle_in. (The renderer fills these from the model's path.)
struct RasterPathPoint {
  std::array<float, 2> anchor{0.0f, 0.0f};
  std::array<float, 2> handle_in{0.0f, 0.0f};
  std::array<float, 2> handle_out{0.0f, 0.0f};
};

struct RasterPath {
  std::vector<RasterPathPoint> points;
  bool closed = false;
};

struct ShapeRasterStyle {
  std::optional<ShapeStrokeStyle> stroke;  // width in path units
  std::optional<Rgba8> fill;               // only closed paths are filled
};

inline constexpr std::size_t kShapeCacheLimit = 32;

class ShapeCache {
 public:
  ShapeCache();
  ShapeCache(ShapeCache&&) noexcept;
  ShapeCache& operator=(ShapeCache&&) noexcept;
  ~ShapeCache();
  std::size_t size() const;

  struct Table;

 private:
  friend core::RgbaImage rasterize_shape_path(ShapeCache&, const RasterPath&, const ShapeRasterStyle&, float);
  std::unique_ptr<Table> table;
};

ShapeCache shape_cache_new();

// The path's bitmap at `scale` output pixels per path unit (non-positive, infinite or NaN scales
// draw at 1): the outline centred in its bounds (control points included) plus a margin of half
// the stroke width and 2 pixels. Filled with the non-zero winding rule, stroked with round caps
// and joins and miter limit 4. A 0 × 0 bitmap means nothing can be drawn: fewer than two points,
// a non-finite coordinate, neither stroke nor fill, or a canvas too large to make.
core::RgbaImage rasterize_shape_path(ShapeCache& cache, const RasterPath& path, const ShapeRasterStyle& style,
                                     float scale);

}  // namespace velmora::compositor
