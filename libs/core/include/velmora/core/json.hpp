#pragma once
// Parsing JSON text into Velmora's value tree and writing it back.
//
// The tree is nlohmann::json with its default std::map objects: members are held once (a key
// repeated in the text keeps its last value) and are visited in ascending byte order of their
// keys. Numbers follow the usual Velmora reading: a non-negative integer is unsigned 64-bit, a
// negative integer signed 64-bit, and anything with a fraction or exponent (or an integer too
// large for 64 bits, or "-0") a 64-bit float.

#include <cstddef>
#include <cstdint>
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
// refused ("invalid unicode code point").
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
  explicit JsonWriter(Style style) : style_(style) {}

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

  const std::string& text() const noexcept { return out_; }
  std::string take() && { return std::move(out_); }

 private:
  void before_value();
  void newline_indent();
  struct Level {
    bool is_object;
    bool empty;
  };
  Style style_;
  std::string out_;
  std::vector<Level> stack_;
  bool after_key_ = false;
};

}  // namespace velmora::core
