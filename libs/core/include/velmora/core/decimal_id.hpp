#pragma once
// Ids of the model (clips, tracks, media, markers) travel through the UI as the decimal text of
// their number. The one parse rule: an optional leading "+", then ASCII digits only, as an
// unsigned 64-bit number. Refused: "", "+", "-42", " 42", "4a", and anything above
// 18446744073709551615 (never wrapped).

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora::core {

std::optional<std::uint64_t> parse_decimal_id(std::string_view text) noexcept;

}  // namespace velmora::core
