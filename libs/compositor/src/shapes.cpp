#include "velmora/compositor/shapes.hpp"

#include <cairo.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <unordered_map>

namespace velmora::compositor {
namespace {

// A cairo image surface cannot be wider or taller than this; the pixel cap keeps a runaway path
// from asking for gigabytes.
constexpr int kMaxDimension = 32767;
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 26;

struct Key {
  std::vector<std::uint32_t> bits;  // every float by its bit pattern, flags and colours
  friend bool operator==(const Key&, const Key&) = default;
};

std::uint32_t bits_of(float f) { return std::bit_cast<std::uint32_t>(f); }

Key make_key(const RasterPath& path, const ShapeRasterStyle& style, float scale) {
  Key k;
  k.bits.reserve(path.points.size() * 6 + 12);
  k.bits.push_back(static_cast<std::uint32_t>(path.points.size()));
  for (const auto& p : path.points) {
    for (const auto* v : {&p.anchor, &p.handle_in, &p.handle_out}) {
      k.bits.push_back(bits_of((*v)[0]));
      k.bits.push_back(bits_of((*v)[1]));
    }
  }
  k.bits.push_back(path.closed ? 1u : 0u);
  k.bits.push_back(bits_of(scale));
  k.bits.push_back(style.stroke ? 1u : 0u);
  if (style.stroke) {
    k.bits.push_back(std::bit_cast<std::uint32_t>(style.stroke->rgba));
    k.bits.push_back(bits_of(style.stroke->width));
  }
  k.bits.push_back(style.fill ? 1u : 0u);
  if (style.fill) k.bits.push_back(std::bit_cast<std::uint32_t>(*style.fill));
  return k;
}

struct KeyHash {
  std::uint64_t seed;
  std::size_t operator()(const Key& k) const noexcept {
    std::uint64_t h = seed ^ 0xcbf29ce484222325ull;
    for (std::uint32_t b : k.bits) {
      h ^= b;
      h *= 0x100000001b3ull;
      h ^= h >> 29;
    }
    return static_cast<std::size_t>(h);
  }
};

std::uint64_t random_seed() {
  std::random_device rd;
  return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
}

bool is_straight(const RasterPathPoint& p, const RasterPathPoint& q) {
  return p.handle_out == p.anchor && q.handle_in == q.anchor;
}

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Bounds {
  double left = kInf, top = kInf, right = -kInf, bottom = -kInf;
  void add(double x, double y) {
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  }
};

struct Segment {
  bool straight;
  std::array<double, 2> c1, c2, end;
};

// Scaled outline: start point and segments. False when a coordinate is not finite.
bool build_outline(const RasterPath& path, double s, std::array<double, 2>& start, std::vector<Segment>& segs,
                   Bounds& bounds) {
  const auto sc = [s](const std::array<float, 2>& v) {
    return std::array<double, 2>{static_cast<double>(v[0]) * s, static_cast<double>(v[1]) * s};
  };
  start = sc(path.points.front().anchor);
  bounds.add(start[0], start[1]);
  const auto add_segment = [&](const RasterPathPoint& p, const RasterPathPoint& q) {
    Segment seg{is_straight(p, q), sc(p.handle_out), sc(q.handle_in), sc(q.anchor)};
    if (!seg.straight) {
      bounds.add(seg.c1[0], seg.c1[1]);
      bounds.add(seg.c2[0], seg.c2[1]);
    }
    bounds.add(seg.end[0], seg.end[1]);
    segs.push_back(seg);
  };
  for (std::size_t i = 1; i < path.points.size(); ++i) add_segment(path.points[i - 1], path.points[i]);
  if (path.closed) add_segment(path.points.back(), path.points.front());
  for (const auto& v : {bounds.left, bounds.top, bounds.right, bounds.bottom}) {
    if (!std::isfinite(v)) return false;
  }
  // Coordinates are finite in float terms; reject what overflowed to infinity when scaled.
  for (const auto& seg : segs) {
    for (const auto& p : {seg.c1, seg.c2, seg.end}) {
      if (!std::isfinite(p[0]) || !std::isfinite(p[1])) return false;
    }
  }
  return true;
}

void set_colour(cairo_t* cr, const Rgba8& c) {
  cairo_set_source_rgba(cr, c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, c[3] / 255.0);
}

core::RgbaImage rasterize(const RasterPath& path, const ShapeRasterStyle& style, float scale) {
  const float s = (std::isfinite(scale) && scale > 0.0f) ? scale : 1.0f;
  float w = 0.0f;
  if (style.stroke) {
    const float product = s * style.stroke->width;
    w = std::isnan(product) ? 0.0f : std::max(product, 0.0f);
  }
  if (path.points.size() < 2) return {};
  std::array<double, 2> start{};
  std::vector<Segment> segs;
  Bounds b;
  if (!build_outline(path, static_cast<double>(s), start, segs, b)) return {};
  if (!style.stroke && !style.fill) return {};
  const double m = static_cast<double>(w) / 2.0 + 2.0;
  const double wf = std::max(std::ceil(b.right - b.left + 2.0 * m), 1.0);
  const double hf = std::max(std::ceil(b.bottom - b.top + 2.0 * m), 1.0);
  if (!(wf <= kMaxDimension) || !(hf <= kMaxDimension) || wf * hf > static_cast<double>(kMaxPixels)) return {};
  const int W = static_cast<int>(wf);
  const int H = static_cast<int>(hf);
  const double tx = m - b.left + (wf - (b.right - b.left) - 2.0 * m) / 2.0;
  const double ty = m - b.top + (hf - (b.bottom - b.top) - 2.0 * m) / 2.0;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return {};
  }
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, tx, ty);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_move_to(cr, start[0], start[1]);
  for (const auto& seg : segs) {
    if (seg.straight) {
      cairo_line_to(cr, seg.end[0], seg.end[1]);
    } else {
      cairo_curve_to(cr, seg.c1[0], seg.c1[1], seg.c2[0], seg.c2[1], seg.end[0], seg.end[1]);
    }
  }
  if (path.closed) cairo_close_path(cr);
  if (path.closed && style.fill) {
    set_colour(cr, *style.fill);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill_preserve(cr);
  }
  if (style.stroke && w > 0.0f) {
    set_colour(cr, style.stroke->rgba);
    cairo_set_line_width(cr, static_cast<double>(w));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_miter_limit(cr, 4.0);
    cairo_set_dash(cr, nullptr, 0, 0.0);
    cairo_stroke_preserve(cr);
  }
  cairo_new_path(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);

  core::RgbaImage out = core::rgba_image_zeroed(static_cast<std::uint32_t>(W), static_cast<std::uint32_t>(H));
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      std::uint32_t argb;
      std::memcpy(&argb, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
      const auto a = static_cast<std::uint8_t>(argb >> 24);
      const std::uint8_t pm[3] = {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                                  static_cast<std::uint8_t>(argb)};
      std::uint8_t* dst = out.pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(W) +
                                               static_cast<std::size_t>(x)) * 4;
      for (std::size_t c = 0; c < 3; ++c) {
        if (a == 255) {
          dst[c] = pm[c];
        } else if (a == 0) {
          dst[c] = 0;
        } else {
          const double v = pm[c] / (a / 255.0) + 0.5;
          dst[c] = static_cast<std::uint8_t>(std::min(v, 255.0));
        }
      }
      dst[3] = a;
    }
  }
  cairo_surface_destroy(surface);
  return out;
}

}  // namespace

struct ShapeCache::Table {
  std::unordered_map<Key, core::RgbaImage, KeyHash> map{0, KeyHash{random_seed()}};
};

ShapeCache::ShapeCache() : table(std::make_unique<Table>()) {}
ShapeCache::ShapeCache(ShapeCache&&) noexcept = default;
ShapeCache& ShapeCache::operator=(ShapeCache&&) noexcept = default;
ShapeCache::~ShapeCache() = default;
std::size_t ShapeCache::size() const { return table->map.size(); }

ShapeCache shape_cache_new() { return ShapeCache(); }

core::RgbaImage rasterize_shape_path(ShapeCache& cache, const RasterPath& path, const ShapeRasterStyle& style,
                                     float scale) {
  Key key = make_key(path, style, scale);
  auto& map = cache.table->map;
  if (!map.empty()) {
    if (auto it = map.find(key); it != map.end()) return it->second;
  }
  core::RgbaImage image = rasterize(path, style, scale);
  if (map.size() >= kShapeCacheLimit) map.clear();
  map.emplace(std::move(key), image);
  return image;
}

}  // namespace velmora::compositor
