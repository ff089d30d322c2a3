#pragma once
// Ids from the UI arrive as the decimal text of their number. The one parse rule: an optional
// leading "+", then ASCII digits only, as an unsigned 64-bit number. Refused: "", "+", "-42",
// " 42", "4a", and anything above 18446744073709551615 (never wrapped).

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
