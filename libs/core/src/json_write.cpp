// Writers with fixed output bytes: compact and two-space pretty JSON.
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "velmora/core/format.hpp"
#include "velmora/core/json.hpp"

namespace velmora::core {

namespace {

// Bytes a JSON string cannot hold as they are.
constexpr std::array<bool, 256> kNeedsEscape = [] {
  std::array<bool, 256> needs{};
  for (int c = 0; c < 0x20; ++c) needs[static_cast<std::size_t>(c)] = true;
  needs['"'] = true;
  needs['\\'] = true;
  return needs;
}();

// Writes `s` quoted and escaped to anything with put(char) and put(std::string_view).
template <class Sink>
void escape_to(Sink& sink, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  sink.put('"');
  // Runs of bytes that need no escape are copied whole.
  std::size_t run = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (!kNeedsEscape[c]) continue;
    sink.put(s.substr(run, i - run));
    run = i + 1;
    switch (c) {
      case '"': sink.put("\\\""); break;
      case '\\': sink.put("\\\\"); break;
      case '\b': sink.put("\\b"); break;
      case '\f': sink.put("\\f"); break;
      case '\n': sink.put("\\n"); break;
      case '\r': sink.put("\\r"); break;
      case '\t': sink.put("\\t"); break;
      default: {
        const char hex[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
        sink.put(std::string_view(hex, sizeof hex));
      }
    }
  }
  sink.put(s.substr(run));
  sink.put('"');
}

struct StringSink {
  std::string& out;
  void put(char c) { out.push_back(c); }
  void put(std::string_view s) { out.append(s); }
};

}  // namespace

// The writer's own output as an escaping sink.
struct JsonWriterSink {
  JsonWriter& writer;
  void put(char c) { writer.put(c); }
  void put(std::string_view s) { writer.put(s); }
};

void json_escape_string(std::string& out, std::string_view s) {
  StringSink sink{out};
  escape_to(sink, s);
}

void JsonWriter::put_long(std::string_view s) {
  flush();
  if (s.size() > kPendingSize) {
    out_.append(s);
    return;
  }
  put(s);
}

void JsonWriter::flush() const {
  out_.append(pending_.data(), pending_size_);
  pending_size_ = 0;
}

void JsonWriter::reserve(std::size_t bytes) { out_.reserve(bytes); }

const std::string& JsonWriter::text() const {
  flush();
  return out_;
}

std::string JsonWriter::take() && {
  flush();
  return std::move(out_);
}

void JsonWriter::before_value() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (stack_.empty()) return;
  Level& level = stack_.back();
  if (!level.empty) put(',');
  level.empty = false;
  if (style_ == Style::Pretty) newline_indent();
}

void JsonWriter::newline_indent() {
  const std::size_t count = stack_.size() * 2;
  if (count + 8 <= kPendingSize) {
    // Spaces eight at a time; the last word may run past the indentation into free room.
    char* p = room(count + 8);
    *p = '\n';
    for (std::size_t i = 0; i < count; i += 8) std::memcpy(p + 1 + i, "        ", 8);
    commit(p + 1 + count);
    return;
  }
  put('\n');
  for (std::size_t i = 0; i < count; ++i) put(' ');
}

void JsonWriter::begin_object() {
  before_value();
  put('{');
  stack_.push_back({true, true});
}

void JsonWriter::end_object() {
  const bool empty = stack_.back().empty;
  stack_.pop_back();
  if (!empty && style_ == Style::Pretty) newline_indent();
  put('}');
}

void JsonWriter::begin_array() {
  before_value();
  put('[');
  stack_.push_back({false, true});
}

void JsonWriter::end_array() {
  const bool empty = stack_.back().empty;
  stack_.pop_back();
  if (!empty && style_ == Style::Pretty) newline_indent();
  put(']');
}

void JsonWriter::key(std::string_view k) {
  before_value();
  JsonWriterSink sink{*this};
  escape_to(sink, k);
  put(style_ == Style::Pretty ? std::string_view(": ") : std::string_view(":"));
  after_key_ = true;
}

void JsonWriter::null() {
  before_value();
  put("null");
}

void JsonWriter::value(bool b) {
  before_value();
  put(b ? std::string_view("true") : std::string_view("false"));
}

void JsonWriter::value(std::int64_t v) {
  before_value();
  char* p = room(24);
  commit(std::to_chars(p, p + 24, v).ptr);
}

void JsonWriter::value(std::uint64_t v) {
  before_value();
  char* p = room(24);
  commit(std::to_chars(p, p + 24, v).ptr);
}

void JsonWriter::value(double v) {
  before_value();
  commit(fmt_json_to(room(kJsonNumberMax), v, exponent_ == Exponent::Signed));
}

void JsonWriter::value_f32(float v) {
  before_value();
  commit(fmt_json_to(room(kJsonNumberMax), v, exponent_ == Exponent::Signed));
}

void JsonWriter::value(std::string_view s) {
  before_value();
  JsonWriterSink sink{*this};
  escape_to(sink, s);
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
