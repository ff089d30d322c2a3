// Plain schema fragments, the nullable widening and the generator's tagged-union body.
#include "schema/fragments.hpp"

#include "wire/record_table.hpp"

namespace velmora::ai::schema_detail {

Json schema_id() { return {{"type", "integer"}, {"format", "uint64"}, {"minimum", 0}}; }
Json schema_index() { return {{"type", "integer"}, {"format", "uint32"}, {"minimum", 0}}; }
Json schema_u8() { return {{"type", "integer"}, {"format", "uint8"}, {"minimum", 0}, {"maximum", 255}}; }
Json schema_number() { return {{"type", "number"}, {"format", "double"}}; }
Json schema_float() { return {{"type", "number"}, {"format", "float"}}; }
Json schema_boolean() { return {{"type", "boolean"}}; }
Json schema_string() { return {{"type", "string"}}; }

Json schema_fixed_array(Json items, std::uint32_t n) {
  return {{"type", "array"}, {"items", std::move(items)}, {"minItems", n}, {"maxItems", n}};
}

Json schema_list(Json items) { return {{"type", "array"}, {"items", std::move(items)}}; }

namespace {

bool admits_null(const Json& schema) {
  if (!schema.is_object() || !schema.contains("type")) return false;
  const Json& type = schema.at("type");
  if (type.is_string()) return type.get_ref<const std::string&>() == "null";
  if (type.is_array()) {
    for (const auto& t : type) {
      if (t.is_string() && t.get_ref<const std::string&>() == "null") return true;
    }
  }
  return false;
}

}  // namespace

Json allow_null(Json fragment) {
  if (fragment.is_boolean()) {
    return fragment.get<bool>() ? fragment : Json{{"type", "null"}};
  }
  if (fragment.size() == 1 && fragment.contains("anyOf") && fragment.at("anyOf").is_array()) {
    for (const auto& alt : fragment.at("anyOf")) {
      if (admits_null(alt)) return fragment;
    }
  }
  for (const char* key : {"if", "allOf", "anyOf", "oneOf", "$ref"}) {
    if (fragment.contains(key)) {
      return {{"anyOf", Json::array({std::move(fragment), Json{{"type", "null"}}})}};
    }
  }
  if (fragment.contains("type")) {
    Json& type = fragment["type"];
    if (type.is_string() && type.get_ref<const std::string&>() != "null") {
      type = Json::array({type, "null"});
    } else if (type.is_array() && !admits_null(fragment)) {
      type.push_back("null");
    }
  }
  if (fragment.contains("const")) {
    Json c = std::move(fragment["const"]);
    fragment.erase("const");
    if (!c.is_null()) fragment["enum"] = Json::array({std::move(c), nullptr});
  } else if (fragment.contains("enum") && fragment.at("enum").is_array()) {
    Json& values = fragment["enum"];
    bool has_null = false;
    for (const auto& v : values) has_null = has_null || v.is_null();
    if (!has_null) values.push_back(nullptr);
  }
  return fragment;
}

namespace {

template <class Body>
Json tagged_variant(std::string_view tag) {
  Json body = record_body<Body>();
  body["type"] = "object";
  body["properties"]["type"] = {{"type", "string"}, {"const", tag}};
  Json required = Json::array({"type"});
  for (auto& name : body["required"]) required.push_back(std::move(name));
  body["required"] = std::move(required);
  return body;
}

}  // namespace

Json generator_body() {
  Json one_of = Json::array({tagged_variant<WireGenerator::Text>(wire_detail::kGeneratorTags[0]),
                             tagged_variant<WireGenerator::Solid>(wire_detail::kGeneratorTags[1]),
                             tagged_variant<WireGenerator::Shape>(wire_detail::kGeneratorTags[2])});
  return {{"oneOf", std::move(one_of)}, {"description", wire_detail::kGeneratorDescription}};
}

}  // namespace velmora::ai::schema_detail
