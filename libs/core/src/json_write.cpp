// Writers with fixed output bytes: compact and two-space pretty JSON.
#include <charconv>
#include <cmath>

#include "velmora/core/format.hpp"
#include "velmora/core/json.hpp"

namespace velmora::core {

void json_escape_string(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  // Runs of bytes that need no escape are copied whole.
  std::size_t run = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(s.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0xF]);
    }
  }
  out.append(s.data() + run, s.size() - run);
  out.push_back('"');
}

void JsonWriter::newline_indent() {
  out_.push_back('\n');
  out_.append(stack_.size() * 2, ' ');
}

void JsonWriter::before_value() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (stack_.empty()) return;
  Level& level = stack_.back();
  if (!level.empty) out_.push_back(',');
  level.empty = false;
  if (style_ == Style::Pretty) newline_indent();
}

void JsonWriter::begin_object() {
  before_value();
  out_.push_back('{');
  stack_.push_back({true, true});
}

void JsonWriter::end_object() {
  const bool empty = stack_.back().empty;
  stack_.pop_back();
  if (!empty && style_ == Style::Pretty) newline_indent();
  out_.push_back('}');
}

void JsonWriter::begin_array() {
  before_value();
  out_.push_back('[');
  stack_.push_back({false, true});
}

void JsonWriter::end_array() {
  const bool empty = stack_.back().empty;
  stack_.pop_back();
  if (!empty && style_ == Style::Pretty) newline_indent();
  out_.push_back(']');
}

void JsonWriter::key(std::string_view k) {
  before_value();
  json_escape_string(out_, k);
  out_ += style_ == Style::Pretty ? ": " : ":";
  after_key_ = true;
}

void JsonWriter::null() {
  before_value();
  out_ += "null";
}

void JsonWriter::value(bool b) {
  before_value();
  out_ += b ? "true" : "false";
}

void JsonWriter::value(std::int64_t v) {
  before_value();
  char buf[24];
  out_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

void JsonWriter::value(std::uint64_t v) {
  before_value();
  char buf[24];
  out_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

void JsonWriter::value(double v) {
  before_value();
  char buf[kJsonNumberMax];
  out_.append(buf, fmt_json_to(buf, v, exponent_ == Exponent::Signed));
}

void JsonWriter::value_f32(float v) {
  before_value();
  char buf[kJsonNumberMax];
  out_.append(buf, fmt_json_to(buf, v, exponent_ == Exponent::Signed));
}

void JsonWriter::value(std::string_view s) {
  before_value();
  json_escape_string(out_, s);
}

void JsonWriter::json(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded: null(); break;
    case Json::value_t::boolean: value(v.get<bool>()); break;
    case Json::value_t::number_integer: value(v.get<std::int64_t>()); break;
    case Json::value_t::number_unsigned: value(v.get<std::uint64_t>()); break;
    case Json::value_t::number_float: value(v.get<double>()); break;
    case Json::value_t::string: value(std::string_view(v.get_ref<const std::string&>())); break;
    case Json::value_t::array:
      begin_array();
      for (const auto& e : v) json(e);
      end_array();
      break;
    case Json::value_t::object:
      begin_object();
      for (auto it = v.begin(); it != v.end(); ++it) {
        key(it.key());
        json(it.value());
      }
      end_object();
      break;
    case Json::value_t::binary: null(); break;
  }
}

std::string json_write_compact(const Json& value) {
  JsonWriter w(JsonWriter::Style::Compact);
  w.json(value);
  return std::move(w).take();
}

std::string json_write_pretty(const Json& value) {
  JsonWriter w(JsonWriter::Style::Pretty);
  w.json(value);
  return std::move(w).take();
}

}  // namespace velmora::core
