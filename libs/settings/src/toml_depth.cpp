// How deeply a TOML text nests its tables, keys and values, measured before it is parsed. The
// parser and the tree it builds recurse once per level, so a header or dotted key with tens of
// thousands of parts would overflow the stack. This pass is lenient (it runs on any text, valid or
// not), reads it once and keeps its own stack of open arrays and inline tables on the heap.

#include <vector>

#include "toml_document.hpp"

namespace velmora::settings::detail {

namespace {

class DepthScan {
 public:
  DepthScan(std::string_view s, std::size_t limit) : s_(s), limit_(limit) {}

  bool exceeds() {
    while (pos_ < s_.size()) {
      const char c = s_[pos_];
      if (c == '#') {
        while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
      } else if (c == '"' || c == '\'') {
        skip_string();
        if (mode_ == Mode::LineStart) mode_ = Mode::Key;
      } else if (c == '\n') {
        ++pos_;
        if (open_.empty()) start_line();
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else if (open_.empty() && mode_ == Mode::LineStart && c == '[') {
        if (header_too_deep()) return true;
      } else {
        ++pos_;
        if (step(c)) return true;
      }
    }
    return false;
  }

 private:
  enum class Mode { LineStart, Key, Value, Rest };
  struct Open {
    bool table;         // an inline table, else an array
    std::size_t depth;  // of the container itself (an array: of its elements)
  };

  void start_line() {
    mode_ = Mode::LineStart;
    key_parts_ = 1;
  }

  // One character outside strings and comments; true when the nesting goes past the limit.
  bool step(char c) {
    if (mode_ == Mode::LineStart) mode_ = Mode::Key;
    if (mode_ == Mode::Rest) return false;
    if (mode_ == Mode::Key) {
      if (c == '.') {
        ++key_parts_;
      } else if (c == '=') {
        value_depth_ = (open_.empty() ? table_depth_ : open_.back().depth) + key_parts_;
        mode_ = Mode::Value;
        return value_depth_ > limit_;
      } else if (c == ',' && !open_.empty()) {
        key_parts_ = 1;
      } else if (c == '}' && !open_.empty()) {
        close();
      }
      return false;
    }
    // A value.
    if (c == '{') {
      open_.push_back(Open{true, value_depth_});
      mode_ = Mode::Key;
      key_parts_ = 1;
    } else if (c == '[') {
      value_depth_ += 1;
      open_.push_back(Open{false, value_depth_});
      return value_depth_ > limit_;
    } else if ((c == ']' || c == '}') && !open_.empty()) {
      close();
    } else if (c == ',' && !open_.empty()) {
      if (open_.back().table) {
        mode_ = Mode::Key;
        key_parts_ = 1;
      } else {
        value_depth_ = open_.back().depth;
      }
    }
    return false;
  }

  void close() {
    open_.pop_back();
    if (open_.empty()) {
      mode_ = Mode::Rest;
    } else {
      mode_ = Mode::Value;
      value_depth_ = open_.back().depth;
    }
  }

  // "[a.b]" or "[[a.b]]": its parts set the depth of the keys below it.
  bool header_too_deep() {
    std::size_t parts = 1;
    ++pos_;
    while (pos_ < s_.size() && s_[pos_] != ']' && s_[pos_] != '\n') {
      if (s_[pos_] == '"' || s_[pos_] == '\'') {
        skip_string();
        continue;
      }
      if (s_[pos_] == '.') ++parts;
      ++pos_;
    }
    table_depth_ = parts;
    mode_ = Mode::Rest;
    return parts > limit_;
  }

  // Any of the four string forms; an unterminated one runs to the end of the text.
  void skip_string() {
    const char q = s_[pos_];
    const bool basic = q == '"';
    const std::string_view triple = basic ? "\"\"\"" : "'''";
    const bool multi = s_.substr(pos_, 3) == triple;
    pos_ += multi ? 3 : 1;
    while (pos_ < s_.size()) {
      const char c = s_[pos_];
      if (basic && c == '\\') {
        pos_ += 2;
        continue;
      }
      if (!multi && (c == q || c == '\n')) {
        if (c == q) ++pos_;
        return;
      }
      if (multi && s_.substr(pos_, 3) == triple) {
        pos_ += 3;
        while (pos_ < s_.size() && s_[pos_] == q) ++pos_;
        return;
      }
      ++pos_;
    }
  }

  std::string_view s_;
  std::size_t limit_;
  std::size_t pos_ = 0;
  Mode mode_ = Mode::LineStart;
  std::size_t table_depth_ = 0;
  std::size_t key_parts_ = 1;
  std::size_t value_depth_ = 0;
  std::vector<Open> open_;
};

}  // namespace

bool toml_nesting_exceeds(std::string_view text, std::size_t limit) { return DepthScan(text, limit).exceeds(); }

}  // namespace velmora::settings::detail
