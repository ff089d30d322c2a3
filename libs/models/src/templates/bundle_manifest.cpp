// The bundle manifest, read straight from its text so that a repeated key is refused and every
// message says where in the text it arose (" at line L column C", the column counting the bytes
// of that line read so far).
//
// The text's syntax is checked first by the shared parser; this walk then only has to find the
// members and values of a well-formed document.

#include <array>
#include <optional>

#include "velmora/core/json.hpp"
#include "velmora/core/json_decode.hpp"
#include "velmora/models/templates/bundle.hpp"

namespace velmora::models {
namespace {

using core::err;
using core::Json;

constexpr std::array<std::string_view, 3> kKeys{"name", "format_version", "min_schema_version"};
constexpr std::string_view kRecord = "struct BundleManifest";

class Walk {
 public:
  explicit Walk(std::string_view text) : s_(text) {}

  std::string at(std::string message, std::size_t index) const {
    std::size_t line = 1;
    std::size_t column = 0;
    for (std::size_t k = 0; k < index && k < s_.size(); ++k) {
      if (s_[k] == '\n') {
        ++line;
        column = 0;
      } else {
        ++column;
      }
    }
    return message + " at line " + std::to_string(line) + " column " + std::to_string(column);
  }

  void skip_ws() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }
  char peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
  void eat() { ++i_; }
  std::size_t index() const { return i_; }

  // Moves past one value; returns its text.
  std::string_view skip_value() {
    const std::size_t start = i_;
    if (peek() == '"') {
      skip_string();
    } else if (peek() == '{' || peek() == '[') {
      int depth = 0;
      do {
        const char c = peek();
        if (c == '"') {
          skip_string();
          continue;
        }
        if (c == '{' || c == '[') ++depth;
        if (c == '}' || c == ']') --depth;
        eat();
      } while (depth > 0 && i_ < s_.size());
    } else {
      while (i_ < s_.size() && std::string_view(",]} \t\r\n").find(s_[i_]) == std::string_view::npos) ++i_;
    }
    return s_.substr(start, i_ - start);
  }

 private:
  void skip_string() {
    eat();
    while (i_ < s_.size() && s_[i_] != '"') i_ += s_[i_] == '\\' ? 2u : 1u;
    eat();
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

Json node_of(std::string_view token) {
  auto parsed = core::json_parse(token);
  return parsed ? std::move(*parsed) : Json();
}

// Reads field `k` from the value at the walk's position; errors carry the serde position: after
// a scalar, before an array or object.
std::optional<std::string> read_field(Walk& w, std::size_t k, BundleManifest& out) {
  w.skip_ws();
  const std::size_t start = w.index();
  const bool container = w.peek() == '[' || w.peek() == '{';
  Json node = node_of(w.skip_value());
  const std::size_t where = container ? start : w.index();
  if (k == 0) {
    auto v = core::read_string(std::move(node));
    if (!v) return w.at(v.error(), where);
    out.name = std::move(*v);
  } else {
    auto v = core::read_u32(node);
    if (!v) return w.at(v.error(), where);
    (k == 1 ? out.format_version : out.min_schema_version) = *v;
  }
  return std::nullopt;
}

core::Result<BundleManifest, std::string> read_object(Walk& w) {
  BundleManifest out;
  std::array<bool, 3> seen{};
  w.eat();  // {
  for (bool first = true;; first = false) {
    w.skip_ws();
    if (w.peek() == '}') break;
    if (!first) {
      w.eat();  // ,
      w.skip_ws();
    }
    Json key_node = node_of(w.skip_value());
    const std::string key = key_node.is_string() ? key_node.get<std::string>() : std::string();
    std::size_t k = kKeys.size();
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
      if (kKeys[i] == key) k = i;
    }
    if (k < kKeys.size() && seen[k]) {
      w.skip_ws();
      return err(w.at(core::msg_duplicate_field(kKeys[k]), w.index()));
    }
    w.skip_ws();
    w.eat();  // :
    if (k == kKeys.size()) {
      w.skip_ws();
      w.skip_value();
      continue;
    }
    seen[k] = true;
    if (auto e = read_field(w, k, out)) return err(std::move(*e));
  }
  w.eat();  // }
  for (std::size_t k = 0; k < kKeys.size(); ++k) {
    if (!seen[k]) return err(w.at(core::msg_missing_field(kKeys[k]), w.index()));
  }
  return out;
}

core::Result<BundleManifest, std::string> read_array(Walk& w) {
  BundleManifest out;
  w.eat();  // [
  for (std::size_t k = 0; k < kKeys.size(); ++k) {
    w.skip_ws();
    if (w.peek() == ']') {
      w.eat();
      return err(w.at(core::msg_invalid_length(k, core::record_length_text("BundleManifest", kKeys.size())), w.index()));
    }
    if (k > 0) w.eat();  // ,
    if (auto e = read_field(w, k, out)) return err(std::move(*e));
  }
  w.skip_ws();
  if (w.peek() == ',') {
    w.eat();
    w.skip_ws();
    return err(w.at("trailing characters", w.index() + 1));
  }
  return out;
}

}  // namespace

core::Result<BundleManifest, std::string> bundle_manifest_from_text(std::string_view text) {
  if (auto syntax = core::json_parse(text); !syntax) return err(syntax.error().display());
  Walk w(text);
  w.skip_ws();
  if (w.peek() == '{') return read_object(w);
  if (w.peek() == '[') return read_array(w);
  Json node = node_of(w.skip_value());
  return err(w.at(core::msg_invalid_type(core::json_describe(node), kRecord), w.index()));
}

}  // namespace velmora::models
