#pragma once
// 3D colour look-up tables in the .cube text format.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/core/result.hpp"

namespace velmora::compositor {

inline constexpr std::uint32_t kCubeLutMinSize = 2;
inline constexpr std::uint32_t kCubeLutMaxSize = 65;

// Entries in file order: red index fastest, then green, then blue; entry (r, g, b) is number
// r + N·(g + N·b), three floats each.
struct CubeLut {
  std::vector<float> data;
  std::uint32_t size = 0;
  std::array<float, 3> domain_min{0.0f, 0.0f, 0.0f};
  std::array<float, 3> domain_max{1.0f, 1.0f, 1.0f};
};

struct CubeLutError {
  enum class Kind : std::uint8_t { MissingSize, InvalidSize, Line, RowCount };
  Kind kind = Kind::MissingSize;
  std::uint32_t size = 0;       // InvalidSize
  std::uint64_t line = 0;       // Line (0 for the checks at the end of the text)
  std::string message;          // Line
  std::uint64_t expected = 0;   // RowCount
  std::uint64_t found = 0;      // RowCount

  // "missing LUT_3D_SIZE (1D LUTs are not supported)", "invalid LUT_3D_SIZE N (expected 2..=65)",
  // "line L: message", "expected E data rows, found F".
  std::string display() const;
  friend bool operator==(const CubeLutError&, const CubeLutError&) = default;
};

core::Result<CubeLut, CubeLutError> parse_cube_lut(std::string_view text);

// Four bytes per entry (clamped, ×255, rounded half away from zero; alpha 255), entry order.
std::vector<std::uint8_t> cube_lut_to_rgba8(const CubeLut& lut);

}  // namespace velmora::compositor
