#include "id_text.hpp"

#include "velmora/core/decimal_id.hpp"

namespace velmora::worker {

std::optional<std::uint64_t> parse_id_text(std::string_view text) noexcept { return core::parse_decimal_id(text); }

}  // namespace velmora::worker
