// The statement scanner behind the format-preserving editor. It runs only on text that toml++
// has already accepted, so it can be lenient: it needs to find statement boundaries, key paths
// and value spans, not to judge validity.

#include <cstdint>

#include "toml_document.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::settings::detail {

namespace {

class Scanner {
 public:
  explicit Scanner(std::string_view s) : s_(s) {}

  std::vector<TomlStatement> run() {
    std::vector<TomlStatement> out;
    KeyPath section;
    bool section_is_array = false;
    if (at("\xEF\xBB\xBF")) pos_ = 3;  // a byte-order mark
    while (pos_ < s_.size()) {
      std::size_t line_begin = pos_;
      skip_blanks();
      if (pos_ >= s_.size()) break;
      char c = s_[pos_];
      if (c == '\n' || c == '\r') {
        skip_to_line_end();
        continue;
      }
      if (c == '#') {
        skip_to_line_end();
        continue;
      }
      TomlStatement st;
      st.line_begin = line_begin;
      if (c == '[') {
        bool array = pos_ + 1 < s_.size() && s_[pos_ + 1] == '[';
        pos_ += array ? 2 : 1;
        st.kind = array ? TomlStatement::Kind::ArrayHeader : TomlStatement::Kind::Header;
        st.path = keys();
        skip_blanks();
        pos_ += array ? 2 : 1;  // "]]" or "]"
        finish_line();
        st.line_end = pos_;
        section = st.path;
        section_is_array = array;
      } else {
        st.kind = TomlStatement::Kind::KeyValue;
        st.path = section;
        st.section_len = section.size();
        st.in_array = section_is_array;
        for (auto& k : keys()) st.path.push_back(std::move(k));
        skip_blanks();
        ++pos_;  // '='
        skip_blanks();
        st.value_begin = pos_;
        skip_value();
        st.value_end = pos_;
        finish_line();
        st.line_end = pos_;
      }
      out.push_back(std::move(st));
    }
    return out;
  }

 private:
  bool at(std::string_view token) const { return s_.substr(pos_, token.size()) == token; }

  void skip_blanks() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
  }
  void skip_to_line_end() {
    while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
    if (pos_ < s_.size()) ++pos_;
  }
  // After a statement: blanks, an optional comment, the newline.
  void finish_line() {
    skip_blanks();
    skip_to_line_end();
  }

  KeyPath keys() {
    KeyPath out;
    for (;;) {
      skip_blanks();
      if (pos_ >= s_.size()) break;
      char c = s_[pos_];
      if (c == '"') {
        out.push_back(basic_string());
      } else if (c == '\'') {
        ++pos_;
        std::size_t end = s_.find('\'', pos_);
        if (end == std::string_view::npos) end = s_.size();
        out.emplace_back(s_.substr(pos_, end - pos_));
        pos_ = end + 1;
      } else {
        std::size_t b = pos_;
        while (pos_ < s_.size() && is_bare(s_[pos_])) ++pos_;
        out.emplace_back(s_.substr(b, pos_ - b));
      }
      skip_blanks();
      if (pos_ < s_.size() && s_[pos_] == '.') {
        ++pos_;
        continue;
      }
      break;
    }
    return out;
  }

  static bool is_bare(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  }

  // A one-line "basic string" key, escapes decoded.
  std::string basic_string() {
    std::string out;
    ++pos_;
    while (pos_ < s_.size() && s_[pos_] != '"') {
      char c = s_[pos_++];
      if (c != '\\' || pos_ >= s_.size()) {
        out += c;
        continue;
      }
      char e = s_[pos_++];
      switch (e) {
        case 'b': out += '\b'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'f': out += '\f'; break;
        case 'r': out += '\r'; break;
        case 'e': out += '\x1b'; break;
        case 'u':
        case 'U': {
          std::size_t n = e == 'u' ? 4 : 8;
          std::uint32_t cp = 0;
          for (std::size_t i = 0; i < n && pos_ < s_.size(); ++i, ++pos_) {
            char h = s_[pos_];
            std::uint32_t d = (h >= '0' && h <= '9')   ? static_cast<std::uint32_t>(h - '0')
                              : (h >= 'a' && h <= 'f') ? static_cast<std::uint32_t>(h - 'a' + 10)
                                                       : static_cast<std::uint32_t>(h - 'A' + 10);
            cp = cp * 16 + d;
          }
          core::utf8_append(out, cp);
          break;
        }
        default: out += e; break;
      }
    }
    ++pos_;
    return out;
  }

  // Skips one string starting at pos_ (any of the four forms).
  void skip_string() {
    char q = s_[pos_];
    bool basic = q == '"';
    std::string_view triple = basic ? "\"\"\"" : "'''";
    if (at(triple)) {
      pos_ += 3;
      while (pos_ < s_.size()) {
        if (basic && s_[pos_] == '\\') {
          pos_ += 2;
          continue;
        }
        if (at(triple)) {
          pos_ += 3;
          // Up to two quotes may stand right before the closing delimiter.
          for (int i = 0; i < 2 && pos_ < s_.size() && s_[pos_] == q; ++i) ++pos_;
          return;
        }
        ++pos_;
      }
      return;
    }
    ++pos_;
    while (pos_ < s_.size() && s_[pos_] != q) {
      if (basic && s_[pos_] == '\\') ++pos_;
      ++pos_;
    }
    ++pos_;
  }

  void skip_value() {
    if (pos_ >= s_.size()) return;
    char c = s_[pos_];
    if (c == '"' || c == '\'') {
      skip_string();
      return;
    }
    if (c == '[' || c == '{') {
      int depth = 0;
      while (pos_ < s_.size()) {
        char d = s_[pos_];
        if (d == '"' || d == '\'') {
          skip_string();
          continue;
        }
        if (d == '#') {
          while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
          continue;
        }
        ++pos_;
        if (d == '[' || d == '{') ++depth;
        if ((d == ']' || d == '}') && --depth == 0) return;
      }
      return;
    }
    // A bare scalar: number, boolean or date-time. A date may be followed by " HH:MM".
    std::size_t b = pos_;
    while (pos_ < s_.size() && !is_scalar_end(s_[pos_])) ++pos_;
    if (pos_ - b == 10 && s_[b + 4] == '-' && pos_ + 1 < s_.size() && s_[pos_] == ' ' && s_[pos_ + 1] >= '0' &&
        s_[pos_ + 1] <= '9') {
      ++pos_;
      while (pos_ < s_.size() && !is_scalar_end(s_[pos_])) ++pos_;
    }
  }

  static bool is_scalar_end(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '#' || c == ',' || c == ']' || c == '}';
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

}  // namespace

std::vector<TomlStatement> toml_scan_statements(std::string_view text) { return Scanner(text).run(); }

}  // namespace velmora::settings::detail
