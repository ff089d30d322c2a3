#pragma once
// Access to the process-wide id counters for tests: read a counter, or set it to a value (used to
// exercise exhaustion without drawing 2^64 ids).

#include <cstdint>

#include "velmora/models/ids.hpp"

namespace velmora::models::detail {

std::uint64_t id_counter_peek(IdKind kind) noexcept;
void id_counter_store(IdKind kind, std::uint64_t value) noexcept;

}  // namespace velmora::models::detail
