#pragma once
// 128-bit integers for exact intermediate products (GCC/Clang extension; __extension__ keeps
// -Wpedantic quiet).

#include <cstdint>
#include <optional>

namespace velmora::models::detail {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

inline std::optional<std::int64_t> narrow_i64(Int128 v) noexcept {
  if (v < static_cast<Int128>(INT64_MIN) || v > static_cast<Int128>(INT64_MAX)) return std::nullopt;
  return static_cast<std::int64_t>(v);
}

}  // namespace velmora::models::detail
