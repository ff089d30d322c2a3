// A strict JSON reader into the value tree, with the syntax-error texts and positions that
// Velmora's documents and tool calls report.
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "velmora/core/json.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::core {
namespace {

class Parser {
 public:
  Parser(std::string_view text, const JsonParseOptions& options) : s_(text), options_(options) {}

  Result<Json, JsonSyntaxError> run() {
    Json value;
    skip_ws();
    if (!parse_value(value, 0)) return err(std::move(error_));
    skip_ws();
    if (pos_ < s_.size() && !options_.allow_trailing) {
      advance();
      return err(fail_here("trailing characters"));
    }
    return value;
  }

 private:
  bool at_end() const { return pos_ >= s_.size(); }
  char peek() const { return s_[pos_]; }
  // Consumes one byte, keeping line and column.
  void advance() {
    if (s_[pos_] == '\n') {
      ++line_;
      column_ = 0;
    } else {
      ++column_;
    }
    ++pos_;
  }
  void skip_ws() {
    while (!at_end()) {
      const char c = peek();
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
      advance();
    }
  }
  JsonSyntaxError fail_here(std::string message) {
    return JsonSyntaxError{std::move(message), line_, column_};
  }
  bool fail(std::string message) {
    error_ = fail_here(std::move(message));
    return false;
  }
  // Errors about the byte at the cursor report its own position.
  bool fail_at_next(std::string message) {
    if (!at_end()) advance();
    return fail(std::move(message));
  }

  bool parse_value(Json& out, int depth) {
    if (at_end()) return fail("EOF while parsing a value");
    switch (peek()) {
      case 'n': return parse_literal("null", out, Json(nullptr));
      case 't': return parse_literal("true", out, Json(true));
      case 'f': return parse_literal("false", out, Json(false));
      case '"': {
        std::string str;
        if (!parse_string(str)) return false;
        out = Json(std::move(str));
        return true;
      }
      case '[': return parse_array(out, depth + 1);
      case '{': return parse_object(out, depth + 1);
      default:
        if (peek() == '-' || (peek() >= '0' && peek() <= '9')) return parse_number(out);
        return fail_at_next("expected value");
    }
  }

  bool parse_literal(std::string_view word, Json& out, Json value) {
    advance();
    for (std::size_t i = 1; i < word.size(); ++i) {
      if (at_end()) return fail("EOF while parsing a value");
      if (peek() != word[i]) return fail_at_next("expected ident");
      advance();
    }
    out = std::move(value);
    return true;
  }

  bool parse_number(Json& out) {
    const std::size_t start = pos_;
    bool negative = false;
    if (peek() == '-') {
      negative = true;
      advance();
    }
    if (at_end()) return fail("EOF while parsing a value");
    if (peek() == '0') {
      advance();
      if (!at_end() && peek() >= '0' && peek() <= '9') return fail_at_next("invalid number");
    } else if (peek() >= '1' && peek() <= '9') {
      while (!at_end() && peek() >= '0' && peek() <= '9') advance();
    } else {
      return fail_at_next("invalid number");
    }
    bool is_float = false;
    bool negative_exponent = false;
    if (!at_end() && peek() == '.') {
      is_float = true;
      advance();
      if (at_end()) return fail("EOF while parsing a value");
      if (!(peek() >= '0' && peek() <= '9')) return fail_at_next("invalid number");
      while (!at_end() && peek() >= '0' && peek() <= '9') advance();
    }
    if (!at_end() && (peek() == 'e' || peek() == 'E')) {
      is_float = true;
      advance();
      if (!at_end() && (peek() == '+' || peek() == '-')) {
        negative_exponent = peek() == '-';
        advance();
      }
      if (at_end()) return fail("EOF while parsing a value");
      if (!(peek() >= '0' && peek() <= '9')) return fail_at_next("invalid number");
      while (!at_end() && peek() >= '0' && peek() <= '9') advance();
    }
    const std::string_view text = s_.substr(start, pos_ - start);
    if (!is_float) {
      const std::string_view digits = negative ? text.substr(1) : text;
      std::uint64_t magnitude = 0;
      auto r = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
      if (r.ec == std::errc()) {
        if (!negative) {
          out = Json(magnitude);
          return true;
        }
        // "-0" and magnitudes beyond i64 become floats.
        if (magnitude != 0 && magnitude <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1U) {
          out = Json(static_cast<std::int64_t>(~magnitude + 1U));
          return true;
        }
      }
    }
    double value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec == std::errc::result_out_of_range) {
      if (!negative_exponent) return fail("number out of range");
      value = negative ? -0.0 : 0.0;
    } else if (r.ec != std::errc() || !std::isfinite(value)) {
      return fail("number out of range");
    }
    out = Json(value);
    return true;
  }

  bool parse_hex4(std::uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
      if (at_end()) return fail("EOF while parsing a string");
      const char c = peek();
      std::uint32_t d = 0;
      if (c >= '0' && c <= '9') {
        d = static_cast<std::uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        d = static_cast<std::uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        d = static_cast<std::uint32_t>(c - 'A' + 10);
      } else {
        return fail_at_next("invalid escape");
      }
      advance();
      out = out * 16 + d;
    }
    return true;
  }

  bool parse_string(std::string& out) {
    advance();  // opening quote
    while (true) {
      if (at_end()) return fail("EOF while parsing a string");
      const auto c = static_cast<unsigned char>(peek());
      if (c == '"') {
        advance();
        return true;
      }
      if (c == '\\') {
        advance();
        if (at_end()) return fail("EOF while parsing a string");
        const char e = peek();
        advance();
        switch (e) {
          case '"': out.push_back('"'); break;
          case '\\': out.push_back('\\'); break;
          case '/': out.push_back('/'); break;
          case 'b': out.push_back('\b'); break;
          case 'f': out.push_back('\f'); break;
          case 'n': out.push_back('\n'); break;
          case 'r': out.push_back('\r'); break;
          case 't': out.push_back('\t'); break;
          case 'u': {
            std::uint32_t cp = 0;
            if (!parse_hex4(cp)) return false;
            if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("lone leading surrogate in hex escape");
            if (cp >= 0xD800 && cp <= 0xDBFF) {
              if (at_end()) return fail("EOF while parsing a string");
              if (peek() != '\\') return fail_at_next("unexpected end of hex escape");
              advance();
              if (at_end()) return fail("EOF while parsing a string");
              if (peek() != 'u') return fail_at_next("unexpected end of hex escape");
              advance();
              std::uint32_t low = 0;
              if (!parse_hex4(low)) return false;
              if (low < 0xDC00 || low > 0xDFFF) return fail("lone leading surrogate in hex escape");
              cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            }
            utf8_append(out, static_cast<char32_t>(cp));
            break;
          }
          default: return fail("invalid escape");
        }
        continue;
      }
      if (c < 0x20) return fail_at_next("control character (\\u0000-\\u001F) found while parsing a string");
      if (c < 0x80) {
        out.push_back(static_cast<char>(c));
        advance();
        continue;
      }
      char32_t cp = 0;
      const std::size_t n = utf8_decode(s_, pos_, cp);
      if (n == 0) return fail_at_next("invalid unicode code point");
      out.append(s_.substr(pos_, n));
      for (std::size_t i = 0; i < n; ++i) advance();
    }
  }

  bool enter(int depth) {
    if (depth > options_.max_depth) return fail_at_next("recursion limit exceeded");
    advance();
    return true;
  }

  bool parse_array(Json& out, int depth) {
    if (!enter(depth)) return false;
    out = Json::array();
    skip_ws();
    if (at_end()) return fail("EOF while parsing a list");
    if (peek() == ']') {
      advance();
      return true;
    }
    while (true) {
      Json element;
      if (!parse_value(element, depth)) return false;
      out.push_back(std::move(element));
      skip_ws();
      if (at_end()) return fail("EOF while parsing a list");
      if (peek() == ']') {
        advance();
        return true;
      }
      if (peek() != ',') return fail_at_next("expected `,` or `]`");
      advance();
      skip_ws();
      if (at_end()) return fail("EOF while parsing a value");
      if (peek() == ']') return fail_at_next("trailing comma");
    }
  }

  bool parse_object(Json& out, int depth) {
    if (!enter(depth)) return false;
    out = Json::object();
    skip_ws();
    if (at_end()) return fail("EOF while parsing an object");
    if (peek() == '}') {
      advance();
      return true;
    }
    while (true) {
      if (peek() != '"') return fail_at_next("key must be a string");
      std::string key;
      if (!parse_string(key)) return false;
      skip_ws();
      if (at_end()) return fail("EOF while parsing an object");
      if (peek() != ':') return fail_at_next("expected `:`");
      advance();
      skip_ws();
      Json value;
      if (!parse_value(value, depth)) return false;
      // A repeated key keeps its last value.
      out[std::move(key)] = std::move(value);
      skip_ws();
      if (at_end()) return fail("EOF while parsing an object");
      if (peek() == '}') {
        advance();
        return true;
      }
      if (peek() != ',') return fail_at_next("expected `,` or `}`");
      advance();
      skip_ws();
      if (at_end()) return fail("EOF while parsing a value");
      if (peek() == '}') return fail_at_next("trailing comma");
    }
  }

  std::string_view s_;
  JsonParseOptions options_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
  std::size_t column_ = 0;
  JsonSyntaxError error_;
};

}  // namespace

std::string JsonSyntaxError::display() const {
  return message + " at line " + std::to_string(line) + " column " + std::to_string(column);
}

Result<Json, JsonSyntaxError> json_parse(std::string_view text, JsonParseOptions options) {
  return Parser(text, options).run();
}

}  // namespace velmora::core
