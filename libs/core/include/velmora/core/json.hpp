#pragma once
// Parsing JSON text into Velmora's value tree and writing it back.
//
// The tree is nlohmann::json with its default std::map objects: members are held once (a key
// repeated in the text keeps its last value) and are visited in ascending byte order of their
// keys. Numbers follow the usual Velmora reading: a non-negative integer is unsigned 64-bit, a
// negative integer signed 64-bit, and anything with a fraction or exponent (or an integer too
// large for 64 bits, or "-0") a 64-bit float.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "velmora/core/result.hpp"

namespace velmora::core {

using Json = nlohmann::json;

// Deepest nesting of arrays and objects the parser accepts.
inline constexpr int kJsonMaxDepth = 127;

// A syntax error: its message ("expected value", "EOF while parsing a list", "trailing
// characters", "recursion limit exceeded", ...) and where it was found (1-based line; column
// counts the bytes of that line up to and including the offending one).
struct JsonSyntaxError {
  std::string message;
  std::size_t line = 0;
  std::size_t column = 0;

  // message + " at line L column C".
  std::string display() const;
};

struct JsonParseOptions {
  int max_depth = kJsonMaxDepth;
  // Whitespace alone may follow the value; anything else is "trailing characters".
  bool allow_trailing = false;
  // A key repeated in one object is refused ("duplicate field `k`") instead of keeping its last
  // value; for files whose readers refuse duplicates.
  bool reject_duplicate_keys = false;
};

// Parses exactly one JSON value. The text must be UTF-8; invalid sequences inside strings are
// refused ("invalid unicode code point"). The tree is built from a JsonDocument
// (json_document.hpp), which large documents read directly.
Result<Json, JsonSyntaxError> json_parse(std::string_view text, JsonParseOptions options = {});

// Writers with fixed bytes: compact ("{"a":1,"b":[true,null]}") and pretty (two-space indent,
// `"key": value`, empty containers as [] and {}). Members in the tree's order, floats by
// fmt_json, non-finite floats as null, strings escaped as json_escape_string does.
std::string json_write_compact(const Json& value);
std::string json_write_pretty(const Json& value);

// Appends `s` as a quoted JSON string: escapes `"`, `\`, and control characters (\b \f \n \r \t,
// others as \u00XX); everything else, non-ASCII included, is copied as it is.
void json_escape_string(std::string& out, std::string_view s);

}  // namespace velmora::core

namespace velmora::core {

// A streaming writer for documents whose member order is fixed by the writer (declaration
// order), not by the tree. Pretty output matches json_write_pretty byte for byte.
//
//   JsonWriter w(JsonWriter::Style::Pretty);
//   w.begin_object(); w.key("num"); w.value(std::int64_t{30}); w.end_object();
class JsonWriter {
 public:
  enum class Style { Compact, Pretty };
  // How a float's non-negative exponent is spelled: "1e20" (Bare) or "1e+20" (Signed).
  enum class Exponent { Bare, Signed };
  explicit JsonWriter(Style style, Exponent exponent = Exponent::Bare) : style_(style), exponent_(exponent) {}

  void begin_object();
  void end_object();
  void begin_array();
  void end_array();
  void key(std::string_view k);
  void null();
  void value(bool b);
  void value(std::int64_t v);
  void value(std::uint64_t v);
  void value(double v);          // fmt_json(double); null when not finite
  void value_f32(float v);       // fmt_json(float); null when not finite
  void value(std::string_view s);
  void value(const char* s) { value(std::string_view(s)); }
  void json(const Json& v);      // a whole tree, members in the tree's order

  // Room for a document of about this many bytes, so that the text is not grown step by step.
  void reserve(std::size_t bytes);

  const std::string& text() const;
  std::string take() &&;

 private:
  friend struct JsonWriterSink;
  // The writer collects its output in a buffer of its own and appends it to the text a block at
  // a time: a document is made of many short pieces.
  void put(char c) {
    if (pending_size_ == kPendingSize) flush();
    pending_[pending_size_++] = c;
  }
  void put(std::string_view s) {
    if (s.size() > kPendingSize - pending_size_) {
      put_long(s);
      return;
    }
    std::memcpy(pending_.data() + pending_size_, s.data(), s.size());
    pending_size_ += s.size();
  }
  void put_long(std::string_view s);
  // Room for n bytes (at most kPendingSize) written in place, then commit(end of what was written).
  char* room(std::size_t n) {
    if (n > kPendingSize - pending_size_) flush();
    return pending_.data() + pending_size_;
  }
  void commit(const char* end) noexcept { pending_size_ = static_cast<std::size_t>(end - pending_.data()); }
  void flush() const;
  void before_value();
  void newline_indent();

  static constexpr std::size_t kPendingSize = 4096;
  struct Level {
    bool is_object;
    bool empty;
  };
  Style style_;
  Exponent exponent_;
  mutable std::string out_;
  mutable std::array<char, kPendingSize> pending_;
  mutable std::size_t pending_size_ = 0;
  std::vector<Level> stack_;
  bool after_key_ = false;
};

}  // namespace velmora::core
