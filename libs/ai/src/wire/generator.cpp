// Reading WireGenerator, tagged by "type" in the object form and by its first element in the
// array form, and the message helpers of the record reader.
#include <iterator>

#include "wire/record_table.hpp"

namespace velmora::ai::wire_detail {

namespace {

// The tag must be a string naming one of the variants; any other JSON value (an object such as
// {"text": null} included) is not an identifier.
Decoded<std::size_t> generator_tag(const Json& tag) {
  if (!tag.is_string()) return err(msg_invalid_type(json_describe(tag), "variant identifier"));
  const auto& name = tag.get_ref<const std::string&>();
  for (std::size_t i = 0; i < kGeneratorTags.size(); ++i) {
    if (kGeneratorTags[i] == name) return i;
  }
  return err(core::msg_unknown_variant(name, kGeneratorTags));
}

template <class Body>
Decoded<WireGenerator> body_from(Json&& rest, bool array_form) {
  auto body = array_form ? read_record_array<Body>(std::move(rest)) : read_record_object<Body>(std::move(rest));
  if (!body) return err(std::move(body).error());
  return WireGenerator{std::move(*body)};
}

Decoded<WireGenerator> read_body(std::size_t tag, Json&& rest, bool array_form) {
  switch (tag) {
    case 0: return body_from<WireGenerator::Text>(std::move(rest), array_form);
    case 1: return body_from<WireGenerator::Solid>(std::move(rest), array_form);
    default: return body_from<WireGenerator::Shape>(std::move(rest), array_form);
  }
}

}  // namespace

Decoded<WireGenerator> read_generator(Json&& node) {
  if (node.is_object()) {
    auto it = node.find("type");
    if (it == node.end()) return err(core::msg_missing_field("type"));
    auto tag = generator_tag(*it);
    if (!tag) return err(std::move(tag).error());
    node.erase(it);
    return read_body(*tag, std::move(node), false);
  }
  if (node.is_array()) {
    if (node.empty()) return err(core::msg_missing_field("type"));
    auto tag = generator_tag(node[0]);
    if (!tag) return err(std::move(tag).error());
    auto& elements = node.get_ref<Json::array_t&>();
    Json rest(Json::array_t(std::make_move_iterator(elements.begin() + 1), std::make_move_iterator(elements.end())));
    return read_body(*tag, std::move(rest), true);
  }
  return err(msg_invalid_type(json_describe(node), "internally tagged enum WireGenerator"));
}

std::string msg_unknown_field(std::string_view key, std::span<const std::string_view> fields) {
  // Same list wording as an unknown variant.
  std::string text = core::msg_unknown_variant(key, fields);
  return "unknown field" + text.substr(std::string_view("unknown variant").size());
}

std::string count_text(std::string_view expected, std::size_t n) {
  return std::string(expected) + " with " + std::to_string(n) + (n == 1 ? " element" : " elements");
}

std::string sequence_count_text(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " element in sequence" : " elements in sequence");
}

}  // namespace velmora::ai::wire_detail
