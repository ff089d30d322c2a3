#pragma once
// Walking JSON text that has already been parsed successfully, in text order: the members of an
// object (repeated keys kept, each with its position) and the elements of an array, each as the
// raw text of its value. Only ever run over valid JSON, so it has no error paths of its own.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/core/json.hpp"

namespace velmora::ai::wire_detail {

struct RawMember {
  std::string key;
  std::size_t key_end = 0;  // offset one past the key's closing quote
  std::string_view value;   // the member's value as written
  std::size_t value_end = 0;
};

std::size_t raw_skip_ws(std::string_view text, std::size_t pos);
// Offset one past the value starting at `pos`.
std::size_t raw_value_end(std::string_view text, std::size_t pos);
// `value` starts with '{': its members in text order. `base` is the value's offset in the text
// positions are reported against.
std::vector<RawMember> raw_object_members(std::string_view value, std::size_t base);
// `value` starts with '[': its elements in order.
std::vector<std::string_view> raw_array_elements(std::string_view value);
// The parsed value of a raw text known to be valid JSON.
core::Json raw_parse(std::string_view value);

// " at line L column C" for the byte at `offset` (line 1-based; column counts that line's bytes
// up to and including it).
std::string raw_position_suffix(std::string_view text, std::size_t offset);

}  // namespace velmora::ai::wire_detail
