#pragma once
// Parsing a record file's text by the rules every agent record shares: one value, whitespace
// around it, at most 128 levels deep, a key repeated in one object refused.

#include <string>
#include <string_view>

#include "velmora/agent/records.hpp"
#include "velmora/core/json.hpp"

namespace velmora::agent::detail {

inline Decoded<core::Json> parse_record_text(std::string_view text) {
  core::JsonParseOptions options;
  options.max_depth = 128;
  options.reject_duplicate_keys = true;
  auto parsed = core::json_parse(text, options);
  if (!parsed) return core::err(parsed.error().display());
  return std::move(*parsed);
}

}  // namespace velmora::agent::detail
