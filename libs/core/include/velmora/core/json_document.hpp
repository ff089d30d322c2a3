#pragma once
// A parsed JSON text in its light form: every value is one slot of a flat array, strings are
// read in place from the text (only strings with escapes are copied, unescaped), and each object
// keeps one sorted list of its members. Readers that decode records straight from a document
// avoid the value tree's allocation per value and per member.
//
// A document answers the same questions the value tree does, with the same rules: members are
// visited in ascending byte order of their keys and held once (a key repeated in the text keeps
// its last value); numbers are unsigned 64-bit (non-negative integers), signed 64-bit (negative
// integers) or 64-bit floats (anything else). The strict reader that makes documents is the one
// behind json_parse, with the same syntax errors, positions and depth limit.
//
//   auto doc = JsonDocument::parse(text);        // a view of `text`: keep the text alive
//   for (const JsonMember& m : doc->root().members()) ...

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/core/json.hpp"
#include "velmora/core/result.hpp"

namespace velmora::core {

enum class JsonKind : std::uint8_t { Null, Boolean, Unsigned, Signed, Float, String, Array, Object };

class JsonDocument;
class JsonNode;

namespace json_detail {

// One value. Strings: `size` bytes at `payload` in the text (or in the document's own buffer
// when `in_buffer`). Arrays: `size` elements, then `payload` is the slot after the last one.
// Objects: `size` distinct members, `payload` the start of their sorted key slots in the
// document's member list, whose entry just before holds the slot after the object.
struct Slot {
  std::uint64_t head = 0;  // the kind in bits 0-2, bit 3 set when in the buffer, the size above
  union {
    bool boolean;
    std::uint64_t unsigned_value;
    std::int64_t signed_value;
    double float_value;
    std::uint64_t payload = 0;
  };

  static constexpr Slot make(JsonKind kind) noexcept {
    Slot s;
    s.head = static_cast<std::uint64_t>(kind);
    return s;
  }
  constexpr JsonKind kind() const noexcept { return static_cast<JsonKind>(head & 7U); }
  constexpr bool in_buffer() const noexcept { return (head & 8U) != 0; }
  constexpr std::uint64_t size() const noexcept { return head >> 4; }
  constexpr void set_size(std::uint64_t n) noexcept { head = (head & 15U) | (n << 4); }
  constexpr void set_in_buffer() noexcept { head |= 8U; }
};

inline constexpr Slot kNullSlot{};

}  // namespace json_detail

struct JsonMember;

// A value inside a document (or null, when default-constructed). Cheap to copy; valid while its
// document is.
class JsonNode {
 public:
  JsonNode() = default;

  JsonKind kind() const noexcept { return slot_->kind(); }
  bool is_null() const noexcept { return kind() == JsonKind::Null; }
  bool is_boolean() const noexcept { return kind() == JsonKind::Boolean; }
  bool is_string() const noexcept { return kind() == JsonKind::String; }
  bool is_array() const noexcept { return kind() == JsonKind::Array; }
  bool is_object() const noexcept { return kind() == JsonKind::Object; }

  // The value of a node of that kind (anything else for a node of another kind is undefined).
  bool boolean() const noexcept { return slot_->boolean; }
  std::uint64_t unsigned_value() const noexcept { return slot_->unsigned_value; }
  std::int64_t signed_value() const noexcept { return slot_->signed_value; }
  double float_value() const noexcept { return slot_->float_value; }
  std::string_view string() const noexcept;

  // Elements of an array, distinct members of an object; 0 for anything else.
  std::size_t size() const noexcept {
    return kind() == JsonKind::Array || kind() == JsonKind::Object ? static_cast<std::size_t>(slot_->size()) : 0;
  }

  class ElementIterator;
  class MemberIterator;
  template <class It>
  struct Range {
    It first;
    It last;
    It begin() const noexcept { return first; }
    It end() const noexcept { return last; }
  };
  // An array's elements in order (empty for anything else).
  Range<ElementIterator> elements() const noexcept;
  // An object's members in ascending byte order of their keys (empty for anything else).
  Range<MemberIterator> members() const noexcept;
  // The value of an object's member, if it has one under `key`.
  std::optional<JsonNode> find(std::string_view key) const noexcept;

 private:
  friend class JsonDocument;
  friend class JsonDocumentBuilder;
  JsonNode(const JsonDocument* doc, const json_detail::Slot* slot) noexcept : doc_(doc), slot_(slot) {}
  // The slot after this value and everything inside it.
  const json_detail::Slot* after() const noexcept;

  const JsonDocument* doc_ = nullptr;
  const json_detail::Slot* slot_ = &json_detail::kNullSlot;
};

struct JsonMember {
  std::string_view key;
  JsonNode value;
};

class JsonDocument {
 public:
  // Parses exactly one JSON value by json_parse's rules. The document reads its strings from
  // `text`, which must outlive it.
  static Result<JsonDocument, JsonSyntaxError> parse(std::string_view text, JsonParseOptions options = {});
  // The same values as `tree`, copied (the document does not refer to the tree afterwards).
  static JsonDocument from_tree(const Json& tree);

  JsonDocument(JsonDocument&&) noexcept = default;
  JsonDocument& operator=(JsonDocument&&) noexcept = default;
  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;

  JsonNode root() const noexcept { return JsonNode(this, slots_.data()); }

 private:
  friend class JsonNode;
  friend class JsonDocumentBuilder;
  JsonDocument() = default;
  void add_tree(const Json& v);
  std::size_t add_string(std::string_view s);

  std::string_view text_;
  std::string buffer_;                // unescaped strings
  std::vector<json_detail::Slot> slots_;
  std::vector<std::uint64_t> members_;  // per object: [slot after it], then its sorted key slots
};

// The byte order of keys (std::string's order), written out for the short keys of records:
// negative, zero or positive as `a` sorts before, with or after `b`.
inline int json_key_compare(std::string_view a, std::string_view b) noexcept {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The value tree of a node (objects as the tree's maps, numbers of the same kinds).
Json json_to_tree(JsonNode node);

class JsonNode::ElementIterator {
 public:
  using difference_type = std::ptrdiff_t;
  using value_type = JsonNode;
  ElementIterator() = default;
  JsonNode operator*() const noexcept { return JsonNode(doc_, slot_); }
  ElementIterator& operator++() noexcept {
    slot_ = JsonNode(doc_, slot_).after();
    return *this;
  }
  ElementIterator operator++(int) noexcept {
    ElementIterator before = *this;
    ++*this;
    return before;
  }
  friend bool operator==(const ElementIterator& a, const ElementIterator& b) noexcept { return a.slot_ == b.slot_; }

 private:
  friend class JsonNode;
  ElementIterator(const JsonDocument* doc, const json_detail::Slot* slot) noexcept : doc_(doc), slot_(slot) {}
  const JsonDocument* doc_ = nullptr;
  const json_detail::Slot* slot_ = nullptr;
};

class JsonNode::MemberIterator {
 public:
  using difference_type = std::ptrdiff_t;
  using value_type = JsonMember;
  MemberIterator() = default;
  JsonMember operator*() const noexcept {
    const json_detail::Slot* key = doc_->slots_.data() + *entry_;
    return JsonMember{JsonNode(doc_, key).string(), JsonNode(doc_, key + 1)};
  }
  MemberIterator& operator++() noexcept {
    ++entry_;
    return *this;
  }
  MemberIterator operator++(int) noexcept {
    MemberIterator before = *this;
    ++entry_;
    return before;
  }
  friend bool operator==(const MemberIterator& a, const MemberIterator& b) noexcept { return a.entry_ == b.entry_; }

 private:
  friend class JsonNode;
  MemberIterator(const JsonDocument* doc, const std::uint64_t* entry) noexcept : doc_(doc), entry_(entry) {}
  const JsonDocument* doc_ = nullptr;
  const std::uint64_t* entry_ = nullptr;
};

inline std::string_view JsonNode::string() const noexcept {
  const char* base = slot_->in_buffer() ? doc_->buffer_.data() : doc_->text_.data();
  return std::string_view(base + slot_->payload, static_cast<std::size_t>(slot_->size()));
}

inline const json_detail::Slot* JsonNode::after() const noexcept {
  switch (kind()) {
    case JsonKind::Array: return doc_->slots_.data() + slot_->payload;
    case JsonKind::Object: return doc_->slots_.data() + doc_->members_[slot_->payload - 1];
    default: return slot_ + 1;
  }
}

inline JsonNode::Range<JsonNode::ElementIterator> JsonNode::elements() const noexcept {
  if (kind() != JsonKind::Array) return {};
  return {ElementIterator(doc_, slot_ + 1), ElementIterator(doc_, doc_->slots_.data() + slot_->payload)};
}

inline JsonNode::Range<JsonNode::MemberIterator> JsonNode::members() const noexcept {
  if (kind() != JsonKind::Object) return {};
  const std::uint64_t* first = doc_->members_.data() + slot_->payload;
  return {MemberIterator(doc_, first), MemberIterator(doc_, first + slot_->size())};
}

}  // namespace velmora::core
