#pragma once
// A format-preserving TOML editor: the text is the document. toml++ parses it for the values;
// a small statement scanner finds where each header and key-value pair sits in the text, and
// every edit is a splice of the text followed by a fresh parse. Untouched bytes, comments,
// blank lines and key order therefore survive exactly.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <toml++/toml.h>

#include "velmora/core/result.hpp"

namespace velmora::settings::detail {

using KeyPath = std::vector<std::string>;

struct TomlStatement {
  enum class Kind { Header, ArrayHeader, KeyValue };
  Kind kind = Kind::KeyValue;
  KeyPath path;                // header: the table; key-value: section path + (dotted) key
  std::size_t section_len = 0; // key-value: how much of `path` the section header gave
  bool in_array = false;       // key-value under an [[array]] header
  std::size_t line_begin = 0;  // first byte of the statement's first line
  std::size_t line_end = 0;    // just after the newline that ends its last line (or the text's end)
  std::size_t value_begin = 0, value_end = 0;  // key-value only
};

// The deepest nesting of tables, keys and values a document may have. Deeper text is refused
// before it reaches the parser, which recurses once per level. A header counts its parts, a key
// the parts of its table and its own, an array or inline table one more than what holds it.
inline constexpr std::size_t kMaxTomlDepth = 64;

// Whether `text` nests deeper than `limit`; any text, valid TOML or not, in one pass.
bool toml_nesting_exceeds(std::string_view text, std::size_t limit);

class TomlDocument {
 public:
  // The parser's message on failure; "tables, keys and values are nested more than 64 levels
  // deep" for text that nests deeper than kMaxTomlDepth.
  static core::Result<TomlDocument, std::string> parse(std::string text);

  const std::string& text() const { return text_; }
  const toml::table& root() const { return root_; }
  // False once an edit produced text that no longer parses (a bug; the caller re-validates).
  bool ok() const { return ok_; }

  const toml::node* find(const KeyPath& path) const;
  // A table that is not inline (a [header] table, or one made by dotted keys or sub-headers).
  bool is_standard_table(const KeyPath& path) const;

  // Writes `value_text` (a rendered TOML value) at table.key; `table` must be a standard table.
  void set_value(const KeyPath& table, const std::string& key, const std::string& value_text);
  // Removes table.key whatever it holds (value, inline table, sub-table and everything below).
  void remove_key(const KeyPath& table, const std::string& key);
  // Makes table.key a standard table, dropping whatever else was there.
  void ensure_table(const KeyPath& table, const std::string& key);

 private:
  TomlDocument() = default;
  bool rescan();
  void splice(std::size_t begin, std::size_t end, const std::string& with);
  void remove_subtree(const KeyPath& path);
  std::size_t section_end(std::size_t statement_index) const;

  std::string text_;
  toml::table root_;
  std::vector<TomlStatement> statements_;
  bool ok_ = true;
};

// Value renderers: a basic string with escapes, a decimal integer, true/false.
std::string toml_render_string(std::string_view s);
std::string toml_render_key(std::string_view key);

// Splits `text` into its statements; the text must be valid TOML.
std::vector<TomlStatement> toml_scan_statements(std::string_view text);

}  // namespace velmora::settings::detail
