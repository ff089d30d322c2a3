#include "velmora/compositor/cube_lut.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "velmora/core/format.hpp"

namespace velmora::compositor {
namespace {

using core::err;

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> split_tokens(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && is_space(s[i])) ++i;
    std::size_t j = i;
    while (j < s.size() && !is_space(s[j])) ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// A finite 32-bit float in decimal or exponent notation, correctly rounded; the whole token.
bool parse_finite_f32(std::string_view t, float& out) {
  if (!t.empty() && t.front() == '+') {
    t.remove_prefix(1);
    if (!t.empty() && t.front() == '-') return false;
  }
  float v = 0.0f;
  const auto res = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  if (res.ec != std::errc{} || res.ptr != t.data() + t.size()) return false;
  if (!std::isfinite(v)) return false;
  out = v;
  return true;
}

// Decimal digits with an optional leading "+"; no sign, no overflow.
bool parse_u32(std::string_view t, std::uint32_t& out) {
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return false;
  std::uint64_t v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
    if (v > std::numeric_limits<std::uint32_t>::max()) return false;
  }
  out = static_cast<std::uint32_t>(v);
  return true;
}

CubeLutError line_error(std::uint64_t line, std::string message) {
  CubeLutError e;
  e.kind = CubeLutError::Kind::Line;
  e.line = line;
  e.message = std::move(message);
  return e;
}

}  // namespace

std::string CubeLutError::display() const {
  switch (kind) {
    case Kind::MissingSize:
      return R"(missing LUT_3D_SIZE (1D LUTs are not supported))";
    case Kind::InvalidSize:
      return R"(invalid LUT_3D_SIZE )" + std::to_string(size) + R"( (expected 2..=)" +
             std::to_string(kCubeLutMaxSize) + ")";
    case Kind::Line:
      return "line " + std::to_string(line) + ": " + message;
    case Kind::RowCount:
      return "expected " + std::to_string(expected) + " data rows, found " + std::to_string(found);
  }
  return {};
}

core::Result<CubeLut, CubeLutError> parse_cube_lut(std::string_view text) {
  CubeLut lut;
  bool have_size = false;
  std::uint64_t line_no = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view raw = nl == std::string_view::npos ? text.substr(pos) : text.substr(pos, nl - pos);
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    ++line_no;
    const std::string_view line = trim(raw);
    if (line.empty() || line.front() == '#') continue;
    const auto tokens = split_tokens(line);
    const std::string_view key = tokens.front();
    if (key == "TITLE") continue;
    if (key == "DOMAIN_MIN" || key == "DOMAIN_MAX") {
      std::array<float, 3> v{};
      for (std::size_t i = 0; i < 3; ++i) {
        if (tokens.size() <= i + 1 || !parse_finite_f32(tokens[i + 1], v[i])) {
          return err(line_error(line_no, "unreadable " + std::string(key)));
        }
      }
      (key == "DOMAIN_MIN" ? lut.domain_min : lut.domain_max) = v;
      continue;
    }
    if (key == "LUT_3D_SIZE") {
      std::uint32_t n = 0;
      if (tokens.size() < 2 || !parse_u32(tokens[1], n)) {
        return err(line_error(line_no, "unreadable LUT_3D_SIZE"));
      }
      if (n < kCubeLutMinSize || n > kCubeLutMaxSize) {
        CubeLutError e;
        e.kind = CubeLutError::Kind::InvalidSize;
        e.size = n;
        return err(std::move(e));
      }
      lut.size = n;
      have_size = true;
      const std::size_t want = 3u * static_cast<std::size_t>(n) * n * n;
      if (lut.data.capacity() < want) lut.data.reserve(want);
      continue;
    }
    if (key == "LUT_1D_SIZE") return err(CubeLutError{});
    std::array<float, 3> v{};
    for (std::size_t i = 0; i < 3; ++i) {
      if (tokens.size() <= i || !parse_finite_f32(tokens[i], v[i])) {
        return err(line_error(line_no, "expected three numbers"));
      }
    }
    if (tokens.size() > 3) return err(line_error(line_no, "expected exactly three numbers"));
    lut.data.insert(lut.data.end(), v.begin(), v.end());
  }
  if (!have_size) return err(CubeLutError{});
  for (std::size_t axis = 0; axis < 3; ++axis) {
    if (!(lut.domain_max[axis] > lut.domain_min[axis])) {
      return err(line_error(0, "domain axis " + std::to_string(axis) + " is empty (" +
                                   core::fmt_shortest(lut.domain_min[axis]) + " >= " +
                                   core::fmt_shortest(lut.domain_max[axis]) + ")"));
    }
  }
  const std::uint64_t n3 = static_cast<std::uint64_t>(lut.size) * lut.size * lut.size;
  if (lut.data.size() != 3 * n3) {
    CubeLutError e;
    e.kind = CubeLutError::Kind::RowCount;
    e.expected = n3;
    e.found = lut.data.size() / 3;
    return err(std::move(e));
  }
  return lut;
}

std::vector<std::uint8_t> cube_lut_to_rgba8(const CubeLut& lut) {
  std::vector<std::uint8_t> out;
  const std::size_t entries = lut.data.size() / 3;
  out.reserve(entries * 4);
  for (std::size_t i = 0; i < entries; ++i) {
    for (std::size_t c = 0; c < 3; ++c) {
      const float v = std::clamp(lut.data[i * 3 + c], 0.0f, 1.0f) * 255.0f;
      out.push_back(static_cast<std::uint8_t>(std::lround(v)));
    }
    out.push_back(255);
  }
  return out;
}

}  // namespace velmora::compositor
