// Lookups in a document and its conversions to and from the value tree.
#include "velmora/core/json_document.hpp"

namespace velmora::core {

std::optional<JsonNode> JsonNode::find(std::string_view key) const noexcept {
  for (const JsonMember& m : members()) {
    const int order = json_key_compare(m.key, key);
    if (order == 0) return m.value;
    if (order > 0) break;  // members come in ascending order
  }
  return std::nullopt;
}

namespace {

json_detail::Slot make_slot(JsonKind kind) { return json_detail::Slot::make(kind); }

}  // namespace

std::size_t JsonDocument::add_string(std::string_view s) {
  json_detail::Slot slot = make_slot(JsonKind::String);
  slot.set_in_buffer();
  slot.payload = buffer_.size();
  slot.set_size(s.size());
  buffer_.append(s);
  slots_.push_back(slot);
  return slots_.size() - 1;
}

// Every string goes into the buffer; members keep the tree's own (ascending, distinct) order.
void JsonDocument::add_tree(const Json& v) {
  json_detail::Slot slot = make_slot(JsonKind::Null);
  switch (v.type()) {
    case Json::value_t::boolean:
      slot = make_slot(JsonKind::Boolean);
      slot.boolean = v.get<bool>();
      break;
    case Json::value_t::number_unsigned:
      slot = make_slot(JsonKind::Unsigned);
      slot.unsigned_value = v.get<std::uint64_t>();
      break;
    case Json::value_t::number_integer:
      slot = make_slot(JsonKind::Signed);
      slot.signed_value = v.get<std::int64_t>();
      break;
    case Json::value_t::number_float:
      slot = make_slot(JsonKind::Float);
      slot.float_value = v.get<double>();
      break;
    case Json::value_t::string:
      add_string(v.get_ref<const std::string&>());
      return;
    case Json::value_t::array: {
      const std::size_t index = slots_.size();
      slots_.push_back(make_slot(JsonKind::Array));
      for (const Json& e : v) add_tree(e);
      slots_[index].set_size(v.size());
      slots_[index].payload = slots_.size();
      return;
    }
    case Json::value_t::object: {
      const std::size_t index = slots_.size();
      slots_.push_back(make_slot(JsonKind::Object));
      std::vector<std::uint64_t> keys;
      keys.reserve(v.size());
      for (auto it = v.begin(); it != v.end(); ++it) {
        keys.push_back(add_string(it.key()));
        add_tree(it.value());
      }
      members_.push_back(slots_.size());
      slots_[index].set_size(keys.size());
      slots_[index].payload = members_.size();
      members_.insert(members_.end(), keys.begin(), keys.end());
      return;
    }
    default: break;  // null, and the kinds JSON text has no spelling for
  }
  slots_.push_back(slot);
}

JsonDocument JsonDocument::from_tree(const Json& tree) {
  JsonDocument doc;
  doc.add_tree(tree);
  return doc;
}

Json json_to_tree(JsonNode node) {
  switch (node.kind()) {
    case JsonKind::Null: return Json();
    case JsonKind::Boolean: return Json(node.boolean());
    case JsonKind::Unsigned: return Json(node.unsigned_value());
    case JsonKind::Signed: return Json(node.signed_value());
    case JsonKind::Float: return Json(node.float_value());
    case JsonKind::String: return Json(std::string(node.string()));
    case JsonKind::Array: {
      Json out = Json::array();
      auto& elements = out.get_ref<Json::array_t&>();
      elements.reserve(node.size());
      for (const JsonNode e : node.elements()) elements.push_back(json_to_tree(e));
      return out;
    }
    case JsonKind::Object: {
      Json out = Json::object();
      auto& members = out.get_ref<Json::object_t&>();
      for (const JsonMember& m : node.members()) members.emplace_hint(members.end(), std::string(m.key), json_to_tree(m.value));
      return out;
    }
  }
  return Json();
}

}  // namespace velmora::core
