#pragma once
// Reading the cloud service's JSON: one strict parse (syntax errors with their position, and a key
// given twice in one object refused), then records through core's table-driven record reader.
// The helpers below make the FieldReader rows of the record tables.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/core/json.hpp"
#include "velmora/core/json_decode.hpp"

namespace velmora::cloud::json {

using core::Decoded;
using core::FieldReader;
using core::Json;

// The whole text as one JSON value; "duplicate field `k`" for a repeated key in any object.
Decoded<Json> parse_strict(std::string_view text);

FieldReader text(std::string_view key, std::string& out, bool required = false);
// "string or null": null and absent both leave `out` empty.
FieldReader opt_text(std::string_view key, std::optional<std::string>& out);
FieldReader u32(std::string_view key, std::uint32_t& out, bool required = false);
FieldReader opt_u32(std::string_view key, std::optional<std::uint32_t>& out);
FieldReader u64(std::string_view key, std::uint64_t& out, bool required = false);
FieldReader i64(std::string_view key, std::int64_t& out, bool required = false);
FieldReader boolean(std::string_view key, bool& out, bool required = false);
// "number or null", integers included.
FieldReader opt_f64(std::string_view key, std::optional<double>& out);

template <class T, class Read>
FieldReader list(std::string_view key, std::vector<T>& out, Read read, bool required = false) {
  return FieldReader{key, required, [&out, read](Json&& node) -> Decoded<bool> {
                       out.clear();
                       return core::read_list(std::move(node), [&out, &read](Json&& e) -> Decoded<bool> {
                         auto v = read(std::move(e));
                         if (!v) return core::err(std::move(v).error());
                         out.push_back(std::move(*v));
                         return true;
                       });
                     }};
}

// An enumeration given as its string or as a one-key object whose value is null: the name.
Decoded<std::string> enum_name(Json&& node);

}  // namespace velmora::cloud::json
