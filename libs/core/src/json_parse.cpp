// The strict JSON reader: parses text into a JsonDocument, with the syntax-error texts and
// positions that Velmora's documents and tool calls report. json_parse builds the value tree
// from the same document.
//
// Positions are not tracked while parsing: a failure records the byte offset it stopped at, and
// the line and column are counted from the text only then.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>

#include "velmora/core/json_document.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::core {

namespace {

// Bytes that a string holds as they are: ASCII other than controls, the quote and the backslash.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

}  // namespace

class JsonDocumentBuilder {
 public:
  JsonDocumentBuilder(std::string_view text, const JsonParseOptions& options) : s_(text), options_(options) {
    doc_.text_ = text;
    // About one value per 16 bytes of text (pretty-printed documents have fewer); more grow the array.
    doc_.slots_.reserve(text.size() / 16 + 16);
  }

  Result<JsonDocument, JsonSyntaxError> run() {
    skip_ws();
    if (!parse_value(0)) return err(error());
    skip_ws();
    if (pos_ < s_.size() && !options_.allow_trailing) {
      ++pos_;
      fail("trailing characters");
      return err(error());
    }
    return std::move(doc_);
  }

 private:
  using Slot = json_detail::Slot;

  bool at_end() const { return pos_ >= s_.size(); }
  char peek() const { return s_[pos_]; }

  static bool is_ws(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

  // Pretty-printed documents are mostly indentation: runs of spaces are stepped over eight bytes
  // at a time.
  void skip_ws() {
    if (pos_ < s_.size() && !is_ws(s_[pos_])) return;  // most calls find none
    const char* p = s_.data() + pos_;
    const char* const end = s_.data() + s_.size();
    while (p < end) {
      while (end - p >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, 8);
        const std::uint64_t other = word ^ 0x2020202020202020ULL;  // non-zero bytes: not a space
        if (other != 0) {
          p += first_set_byte(other);
          break;
        }
        p += 8;
      }
      if (p == end || !is_ws(*p)) break;
      ++p;
    }
    pos_ = static_cast<std::size_t>(p - s_.data());
  }

  // The index in memory order of the first non-zero byte of a non-zero word.
  static int first_set_byte(std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::little) return std::countr_zero(word) / 8;
    return std::countl_zero(word) / 8;
  }

  bool fail(const char* message) {
    message_ = message;
    fail_pos_ = pos_;
    return false;
  }
  // Errors about the byte at the cursor report its own position.
  bool fail_at_next(const char* message) {
    if (!at_end()) ++pos_;
    return fail(message);
  }
  // Line counts from 1; column counts the bytes of that line up to the failure's offset.
  JsonSyntaxError error() const {
    const std::string_view before = s_.substr(0, fail_pos_);
    const std::size_t lines = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t last_newline = before.rfind('\n');
    const std::size_t column = last_newline == std::string_view::npos ? fail_pos_ : fail_pos_ - last_newline - 1;
    return JsonSyntaxError{message_, lines + 1, column};
  }

  std::size_t add(JsonKind kind) {
    doc_.slots_.push_back(Slot::make(kind));
    return doc_.slots_.size() - 1;
  }

  bool parse_value(int depth) {
    if (at_end()) return fail("EOF while parsing a value");
    switch (peek()) {
      case 'n': return parse_literal("null", JsonKind::Null, false);
      case 't': return parse_literal("true", JsonKind::Boolean, true);
      case 'f': return parse_literal("false", JsonKind::Boolean, false);
      case '"': return parse_string();
      case '[': return parse_array(depth + 1);
      case '{': return parse_object(depth + 1);
      default:
        if (peek() == '-' || (peek() >= '0' && peek() <= '9')) return parse_number();
        return fail_at_next("expected value");
    }
  }

  bool parse_literal(std::string_view word, JsonKind kind, bool value) {
    ++pos_;
    for (std::size_t i = 1; i < word.size(); ++i) {
      if (at_end()) return fail("EOF while parsing a value");
      if (peek() != word[i]) return fail_at_next("expected ident");
      ++pos_;
    }
    doc_.slots_[add(kind)].boolean = value;
    return true;
  }

  bool is_digit() const { return !at_end() && peek() >= '0' && peek() <= '9'; }

  bool parse_number() {
    const std::size_t start = pos_;
    bool negative = false;
    if (peek() == '-') {
      negative = true;
      ++pos_;
    }
    if (at_end()) return fail("EOF while parsing a value");
    // Integer digits, accumulated while they fit in 64 bits.
    std::uint64_t magnitude = 0;
    bool fits = true;
    if (peek() == '0') {
      ++pos_;
      if (is_digit()) return fail_at_next("invalid number");
    } else if (peek() >= '1' && peek() <= '9') {
      while (is_digit()) {
        const auto d = static_cast<std::uint64_t>(peek() - '0');
        fits = fits && !__builtin_mul_overflow(magnitude, 10u, &magnitude) && !__builtin_add_overflow(magnitude, d, &magnitude);
        ++pos_;
      }
    } else {
      return fail_at_next("invalid number");
    }
    bool is_float = false;
    bool negative_exponent = false;
    if (!at_end() && peek() == '.') {
      is_float = true;
      ++pos_;
      if (at_end()) return fail("EOF while parsing a value");
      if (!is_digit()) return fail_at_next("invalid number");
      while (is_digit()) ++pos_;
    }
    if (!at_end() && (peek() == 'e' || peek() == 'E')) {
      is_float = true;
      ++pos_;
      if (!at_end() && (peek() == '+' || peek() == '-')) {
        negative_exponent = peek() == '-';
        ++pos_;
      }
      if (at_end()) return fail("EOF while parsing a value");
      if (!is_digit()) return fail_at_next("invalid number");
      while (is_digit()) ++pos_;
    }
    if (!is_float && fits) {
      if (!negative) {
        doc_.slots_[add(JsonKind::Unsigned)].unsigned_value = magnitude;
        return true;
      }
      // "-0" and magnitudes beyond i64 become floats.
      if (magnitude != 0 && magnitude <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1U) {
        doc_.slots_[add(JsonKind::Signed)].signed_value = static_cast<std::int64_t>(~magnitude + 1U);
        return true;
      }
    }
    const std::string_view text = s_.substr(start, pos_ - start);
    if (const auto exact = exact_decimal(text)) {
      doc_.slots_[add(JsonKind::Float)].float_value = *exact;
      return true;
    }
    double value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec == std::errc::result_out_of_range) {
      if (!negative_exponent) return fail("number out of range");
      value = negative ? -0.0 : 0.0;
    } else if (r.ec != std::errc() || !std::isfinite(value)) {
      return fail("number out of range");
    }
    doc_.slots_[add(JsonKind::Float)].float_value = value;
    return true;
  }

  // A decimal whose digits fit in 53 bits and whose power of ten is exact in a double (at most
  // 10^22) is one correctly rounded multiplication or division away from its value: the same
  // double a full conversion gives. Anything else is left to that conversion.
  static std::optional<double> exact_decimal(std::string_view text) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (negative) ++i;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int exponent = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(text[i] - '0');
      if (mantissa != 0 && ++digits > 15) return std::nullopt;
    }
    if (i < text.size() && text[i] == '.') {
      for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(text[i] - '0');
        --exponent;
        if (mantissa != 0 && ++digits > 15) return std::nullopt;
      }
    }
    if (i < text.size()) return std::nullopt;  // an exponent part: the full conversion
    if (exponent < -22) return std::nullopt;
    double value = static_cast<double>(mantissa);
    value = exponent < 0 ? value / kPowers[-exponent] : value;
    return negative ? -value : value;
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
      ++pos_;
      out = out * 16 + d;
    }
    return true;
  }

  // One escape sequence after its backslash, appended to `out` unescaped.
  bool parse_escape(std::string& out) {
    if (at_end()) return fail("EOF while parsing a string");
    const char e = peek();
    ++pos_;
    switch (e) {
      case '"': out.push_back('"'); return true;
      case '\\': out.push_back('\\'); return true;
      case '/': out.push_back('/'); return true;
      case 'b': out.push_back('\b'); return true;
      case 'f': out.push_back('\f'); return true;
      case 'n': out.push_back('\n'); return true;
      case 'r': out.push_back('\r'); return true;
      case 't': out.push_back('\t'); return true;
      case 'u': {
        std::uint32_t cp = 0;
        if (!parse_hex4(cp)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("lone leading surrogate in hex escape");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          if (at_end()) return fail("EOF while parsing a string");
          if (peek() != '\\') return fail_at_next("unexpected end of hex escape");
          ++pos_;
          if (at_end()) return fail("EOF while parsing a string");
          if (peek() != 'u') return fail_at_next("unexpected end of hex escape");
          ++pos_;
          std::uint32_t low = 0;
          if (!parse_hex4(low)) return false;
          if (low < 0xDC00 || low > 0xDFFF) return fail("lone leading surrogate in hex escape");
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        utf8_append(out, static_cast<char32_t>(cp));
        return true;
      }
      default: return fail("invalid escape");
    }
  }

  // A string slot (values and keys alike). Plain strings stay in the text; a string with escapes
  // is unescaped into the document's buffer.
  bool parse_string() {
    ++pos_;  // opening quote
    const std::size_t start = pos_;
    std::string* buffer = nullptr;
    std::size_t buffer_start = 0;
    std::size_t run = pos_;  // start of the bytes not yet copied to the buffer
    while (true) {
      // Plain ASCII needs no attention.
      while (pos_ < s_.size() && kPlain[static_cast<unsigned char>(s_[pos_])]) ++pos_;
      if (at_end()) return fail("EOF while parsing a string");
      const auto c = static_cast<unsigned char>(peek());
      if (c == '"') {
        const std::size_t index = add(JsonKind::String);
        Slot& slot = doc_.slots_[index];
        if (buffer == nullptr) {
          slot.payload = start;
          slot.set_size(pos_ - start);
        } else {
          buffer->append(s_.data() + run, pos_ - run);
          slot.set_in_buffer();
          slot.payload = buffer_start;
          slot.set_size(buffer->size() - buffer_start);
        }
        ++pos_;
        return true;
      }
      if (c == '\\') {
        if (buffer == nullptr) {
          buffer = &doc_.buffer_;
          buffer_start = buffer->size();
        }
        buffer->append(s_.data() + run, pos_ - run);
        ++pos_;
        if (!parse_escape(*buffer)) return false;
        run = pos_;
        continue;
      }
      if (c < 0x20) return fail_at_next("control character (\\u0000-\\u001F) found while parsing a string");
      char32_t cp = 0;
      const std::size_t n = utf8_decode(s_, pos_, cp);
      if (n == 0) return fail_at_next("invalid unicode code point");
      pos_ += n;
    }
  }

  bool enter(int depth) {
    if (depth > options_.max_depth) return fail_at_next("recursion limit exceeded");
    ++pos_;
    return true;
  }

  bool parse_array(int depth) {
    if (!enter(depth)) return false;
    const std::size_t index = add(JsonKind::Array);
    std::uint64_t count = 0;
    skip_ws();
    if (at_end()) return fail("EOF while parsing a list");
    if (peek() != ']') {
      while (true) {
        if (!parse_value(depth)) return false;
        ++count;
        skip_ws();
        if (at_end()) return fail("EOF while parsing a list");
        if (peek() == ']') break;
        if (peek() != ',') return fail_at_next("expected `,` or `]`");
        ++pos_;
        skip_ws();
        if (at_end()) return fail("EOF while parsing a value");
        if (peek() == ']') return fail_at_next("trailing comma");
      }
    }
    ++pos_;
    Slot& slot = doc_.slots_[index];
    slot.set_size(count);
    slot.payload = doc_.slots_.size();
    return true;
  }

  std::string_view key_at(std::uint64_t slot) const { return JsonNode(&doc_, doc_.slots_.data() + slot).string(); }

  bool parse_object(int depth) {
    if (!enter(depth)) return false;
    const std::size_t index = add(JsonKind::Object);
    const std::size_t keys_start = keys_.size();
    skip_ws();
    if (at_end()) return fail("EOF while parsing an object");
    if (peek() != '}') {
      while (true) {
        if (peek() != '"') return fail_at_next("key must be a string");
        keys_.push_back(doc_.slots_.size());
        if (!parse_string()) return false;
        if (options_.reject_duplicate_keys && !refuse_repeated_key(keys_start)) return false;
        skip_ws();
        if (at_end()) return fail("EOF while parsing an object");
        if (peek() != ':') return fail_at_next("expected `:`");
        ++pos_;
        skip_ws();
        if (!parse_value(depth)) return false;
        skip_ws();
        if (at_end()) return fail("EOF while parsing an object");
        if (peek() == '}') break;
        if (peek() != ',') return fail_at_next("expected `,` or `}`");
        ++pos_;
        skip_ws();
        if (at_end()) return fail("EOF while parsing a value");
        if (peek() == '}') return fail_at_next("trailing comma");
      }
    }
    ++pos_;
    close_object(index, keys_start);
    return true;
  }

  // A key already given in the object being read fails the parse, naming the key.
  bool refuse_repeated_key(std::size_t keys_start) {
    const std::string_view key = key_at(keys_.back());
    for (std::size_t i = keys_start; i + 1 < keys_.size(); ++i) {
      if (key_at(keys_[i]) == key) {
        repeated_key_message_ = "duplicate field `" + std::string(key) + "`";
        return fail(repeated_key_message_.c_str());
      }
    }
    return true;
  }

  // Sorts the object's keys by their bytes, keeping the file order among equal keys, and keeps
  // only the last of each run: a repeated key keeps its last value.
  void close_object(std::size_t index, std::size_t keys_start) {
    if (keys_.size() - keys_start == 1) {  // nothing to sort
      auto& members = doc_.members_;
      members.push_back(doc_.slots_.size());
      members.push_back(keys_.back());
      Slot& slot = doc_.slots_[index];
      slot.set_size(1);
      slot.payload = members.size() - 1;
      keys_.pop_back();
      return;
    }
    const auto first = keys_.begin() + static_cast<std::ptrdiff_t>(keys_start);
    const auto less = [this](std::uint64_t a, std::uint64_t b) { return json_key_compare(key_at(a), key_at(b)) < 0; };
    const std::size_t n = keys_.size() - keys_start;
    if (n <= 16) {
      for (auto it = first + 1; it < keys_.end(); ++it) {
        const std::uint64_t key = *it;
        auto hole = it;
        while (hole != first && less(key, *(hole - 1))) {
          *hole = *(hole - 1);
          --hole;
        }
        *hole = key;
      }
    } else {
      std::stable_sort(first, keys_.end(), less);
    }
    auto& members = doc_.members_;
    members.push_back(doc_.slots_.size());
    const std::size_t offset = members.size();
    for (auto it = first; it < keys_.end(); ++it) {
      if (it + 1 < keys_.end() && json_key_compare(key_at(*it), key_at(*(it + 1))) == 0) continue;
      members.push_back(*it);
    }
    Slot& slot = doc_.slots_[index];
    slot.set_size(members.size() - offset);
    slot.payload = offset;
    keys_.resize(keys_start);
  }

  std::string_view s_;
  JsonParseOptions options_;
  std::size_t pos_ = 0;
  const char* message_ = "";
  std::string repeated_key_message_;  // message_ points into it after a repeated key
  std::size_t fail_pos_ = 0;
  JsonDocument doc_;
  std::vector<std::uint64_t> keys_;  // key slots of the objects being read, innermost last
};

std::string JsonSyntaxError::display() const {
  return message + " at line " + std::to_string(line) + " column " + std::to_string(column);
}

Result<JsonDocument, JsonSyntaxError> JsonDocument::parse(std::string_view text, JsonParseOptions options) {
  return JsonDocumentBuilder(text, options).run();
}

Result<Json, JsonSyntaxError> json_parse(std::string_view text, JsonParseOptions options) {
  auto doc = JsonDocument::parse(text, options);
  if (!doc) return err(std::move(doc).error());
  return json_to_tree(doc->root());
}

}  // namespace velmora::core
