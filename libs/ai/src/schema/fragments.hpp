#pragma once
// JSON Schema fragments of the argument value types, always written in place: the plain forms,
// the nullable widening, the unit-enum bodies and the record bodies built from a record's field
// table. Objects are nlohmann::json maps, so every document is written with sorted keys.

#include <cstdint>
#include <string_view>

#include "velmora/core/json.hpp"
#include "wire/enum_info.hpp"
#include "wire/field_table.hpp"

namespace velmora::ai::schema_detail {

using core::Json;

Json schema_id();       // {"format": "uint64", "minimum": 0, "type": "integer"}
Json schema_index();    // uint32
Json schema_u8();       // uint8 with "maximum": 255
Json schema_number();   // {"format": "double", "type": "number"}
Json schema_float();    // {"format": "float", "type": "number"}
Json schema_boolean();  // {"type": "boolean"}
Json schema_string();   // {"type": "string"}
// {"items": items, "maxItems": n, "minItems": n, "type": "array"}
Json schema_fixed_array(Json items, std::uint32_t n);
// {"items": items, "type": "array"}
Json schema_list(Json items);

// Widens a fragment so that it also accepts null: "oneOf"/"anyOf"/"allOf"/"if"/"$ref" schemas
// are wrapped as {"anyOf": [F, {"type": "null"}]}; otherwise "type" gains "null", a "const" c
// becomes "enum": [c, null] and an "enum" gains null. Widening twice changes nothing.
Json allow_null(Json fragment);

// Unit-enum body: "enum" when no value is described, one "const" per value when all are, and
// a first "enum" alternative of the undescribed values followed by the "const" ones otherwise.
template <class E>
Json enum_body() {
  using Info = wire_detail::EnumInfo<E>;
  std::size_t described = 0;
  for (auto d : Info::value_descriptions) {
    if (!d.empty()) ++described;
  }
  Json body = Json::object();
  if (described == 0) {
    body["type"] = "string";
    body["enum"] = Json::array();
    for (auto n : Info::names) body["enum"].push_back(n);
  } else {
    Json one_of = Json::array();
    if (described < Info::names.size()) {
      Json plain = {{"type", "string"}, {"enum", Json::array()}};
      for (std::size_t i = 0; i < Info::names.size(); ++i) {
        if (Info::value_descriptions[i].empty()) plain["enum"].push_back(Info::names[i]);
      }
      one_of.push_back(std::move(plain));
    }
    for (std::size_t i = 0; i < Info::names.size(); ++i) {
      if (Info::value_descriptions[i].empty()) continue;
      one_of.push_back({{"type", "string"}, {"const", Info::names[i]}, {"description", Info::value_descriptions[i]}});
    }
    body["oneOf"] = std::move(one_of);
  }
  body["description"] = Info::description;
  return body;
}

// Record body: "type": "object", the properties in field order (each made nullable when the
// field may be absent, then given the field's own description and length limits), "required"
// when any field is required, "additionalProperties": false for a record refusing unknown
// keys, and the record's description.
template <class R>
Json record_body() {
  using Info = wire_detail::RecordInfo<R>;
  Json body = {{"type", "object"}};
  if constexpr (wire_detail::record_is_strict<R>()) body["additionalProperties"] = false;
  Json properties = Json::object();
  Json required = Json::array();
  for (const auto& f : Info::fields) {
    Json s = f.schema();
    if (f.presence != wire_detail::Presence::Required) s = allow_null(std::move(s));
    if (!f.description.empty()) s["description"] = f.description;
    if (f.max_items != 0) {
      const Json type = s.contains("type") ? s.at("type") : Json();
      const auto has = [&](std::string_view t) {
        if (type.is_string()) return type.get_ref<const std::string&>() == t;
        if (type.is_array()) {
          for (const auto& e : type) {
            if (e.is_string() && e.get_ref<const std::string&>() == t) return true;
          }
        }
        return false;
      };
      if (has("array")) {
        s["minItems"] = f.min_items;
        s["maxItems"] = f.max_items;
      } else if (has("string")) {
        s["minLength"] = f.min_items;
        s["maxLength"] = f.max_items;
      }
    }
    properties[std::string(f.key)] = std::move(s);
    if (f.presence == wire_detail::Presence::Required) required.push_back(f.key);
  }
  body["properties"] = std::move(properties);
  if (!required.empty()) body["required"] = std::move(required);
  body["description"] = Info::description;
  return body;
}

// The WireGenerator body: "oneOf" of the three tagged variant bodies and its description.
Json generator_body();

}  // namespace velmora::ai::schema_detail
