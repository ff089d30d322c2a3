#pragma once
// Ids from the UI arrive as the decimal text of their number, read by core's one parse rule
// (velmora/core/decimal_id.hpp).

#include <cstdint>
#include <optional>
#include <string_view>

#include "velmora/models/ids.hpp"

namespace velmora::worker {

std::optional<std::uint64_t> parse_id_text(std::string_view text) noexcept;

template <class IdT>
std::optional<IdT> parse_id(std::string_view text) noexcept {
  auto v = parse_id_text(text);
  if (!v) return std::nullopt;
  return IdT(*v);
}

}  // namespace velmora::worker
