#include <algorithm>
#include <utility>

#include "settings_texts.hpp"
#include "toml_document.hpp"
#include "velmora/core/format.hpp"

namespace velmora::settings::detail {

namespace {

bool starts_with(const KeyPath& path, const KeyPath& prefix) {
  return path.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

core::Result<toml::table, std::string> parse_text(const std::string& text) {
  try {
    return toml::parse(text);
  } catch (const toml::parse_error& e) {
    const auto& where = e.source().begin;
    return core::err(std::string(e.description()) + " at line " + std::to_string(where.line) + " column " +
                     std::to_string(where.column));
  }
}

std::string render_path(const KeyPath& path) {
  std::string out;
  for (const auto& k : path) {
    if (!out.empty()) out += '.';
    out += toml_render_key(k);
  }
  return out;
}

std::string header_line(const KeyPath& path) {
  std::string out(1, '[');
  out.append(render_path(path));
  out.append("]\n");
  return out;
}

}  // namespace

std::string toml_render_string(std::string_view s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out = "\"";
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 0xF];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
  return out;
}

std::string toml_render_key(std::string_view key) {
  bool bare = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
  return bare ? std::string(key) : toml_render_string(key);
}

core::Result<TomlDocument, std::string> TomlDocument::parse(std::string text) {
  if (toml_nesting_exceeds(text, kMaxTomlDepth)) {
    return core::err(core::fill(texts::kNestedTooDeep, {std::to_string(kMaxTomlDepth)}));
  }
  TomlDocument doc;
  doc.text_ = std::move(text);
  auto root = parse_text(doc.text_);
  if (!root) return core::err(root.error());
  doc.root_ = std::move(*root);
  doc.statements_ = toml_scan_statements(doc.text_);
  return doc;
}

bool TomlDocument::rescan() {
  auto root = parse_text(text_);
  if (!root) {
    ok_ = false;
    return false;
  }
  root_ = std::move(*root);
  statements_ = toml_scan_statements(text_);
  return true;
}

void TomlDocument::splice(std::size_t begin, std::size_t end, const std::string& with) {
  text_.replace(begin, end - begin, with);
  rescan();
}

const toml::node* TomlDocument::find(const KeyPath& path) const {
  const toml::node* node = &root_;
  for (const auto& key : path) {
    const toml::table* table = node->as_table();
    if (table == nullptr) return nullptr;
    node = table->get(key);
    if (node == nullptr) return nullptr;
  }
  return node;
}

bool TomlDocument::is_standard_table(const KeyPath& path) const {
  const toml::node* node = find(path);
  return node != nullptr && node->is_table() && !node->as_table()->is_inline();
}

std::size_t TomlDocument::section_end(std::size_t index) const {
  std::size_t last = index;
  for (std::size_t j = index + 1; j < statements_.size(); ++j) {
    if (statements_[j].kind != TomlStatement::Kind::KeyValue) break;
    last = j;
  }
  return statements_[last].line_end;
}

void TomlDocument::remove_subtree(const KeyPath& path) {
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  for (std::size_t i = 0; i < statements_.size(); ++i) {
    const TomlStatement& st = statements_[i];
    if (!starts_with(st.path, path)) continue;
    if (st.kind == TomlStatement::Kind::KeyValue) {
      ranges.emplace_back(st.line_begin, st.line_end);
    } else {
      ranges.emplace_back(st.line_begin, section_end(i));
    }
  }
  if (ranges.empty()) return;
  std::sort(ranges.begin(), ranges.end());
  std::vector<std::pair<std::size_t, std::size_t>> merged;
  for (auto r : ranges) {
    if (!merged.empty() && r.first <= merged.back().second) {
      merged.back().second = std::max(merged.back().second, r.second);
    } else {
      merged.push_back(r);
    }
  }
  for (auto it = merged.rbegin(); it != merged.rend(); ++it) text_.erase(it->first, it->second - it->first);
  rescan();
}

void TomlDocument::set_value(const KeyPath& table, const std::string& key, const std::string& value_text) {
  if (!ok_) return;
  KeyPath full = table;
  full.push_back(key);
  for (const TomlStatement& st : statements_) {
    if (st.kind == TomlStatement::Kind::KeyValue && !st.in_array && st.path == full) {
      splice(st.value_begin, st.value_end, value_text);
      return;
    }
  }
  if (find(full) != nullptr) remove_subtree(full);
  if (!ok_) return;

  std::size_t pos = text_.size();
  std::string insert;
  const std::string line_tail = " = " + value_text + "\n";
  bool placed = false;
  // 1. The table's own [header] section: after its last key.
  for (std::size_t i = 0; i < statements_.size() && !placed; ++i) {
    const TomlStatement& st = statements_[i];
    if (st.kind == TomlStatement::Kind::Header && st.path == table) {
      pos = section_end(i);
      insert = toml_render_key(key) + line_tail;
      placed = true;
    }
  }
  // 2. A table made by dotted keys: after the last of them, with the same dotted prefix.
  if (!placed) {
    for (auto it = statements_.rbegin(); it != statements_.rend(); ++it) {
      const TomlStatement& st = *it;
      if (st.kind != TomlStatement::Kind::KeyValue || st.in_array || st.path.size() <= table.size() ||
          st.section_len > table.size() || !starts_with(st.path, table)) {
        continue;
      }
      KeyPath relative(table.begin() + static_cast<std::ptrdiff_t>(st.section_len), table.end());
      relative.push_back(key);
      pos = st.line_end;
      insert = render_path(relative) + line_tail;
      placed = true;
      break;
    }
  }
  // 3. A table that only exists through its sub-tables: a header of its own before the first.
  if (!placed) {
    for (const TomlStatement& st : statements_) {
      if (st.kind != TomlStatement::Kind::KeyValue && st.path.size() > table.size() && starts_with(st.path, table)) {
        pos = st.line_begin;
        insert = header_line(table) + toml_render_key(key) + line_tail + "\n";
        placed = true;
        break;
      }
    }
  }
  if (!placed) insert = header_line(table) + toml_render_key(key) + line_tail;
  if (pos == text_.size() && !text_.empty() && text_.back() != '\n') {
    std::string with_newline(1, '\n');
    with_newline.append(insert);
    insert.swap(with_newline);
  }
  splice(pos, pos, insert);
}

void TomlDocument::remove_key(const KeyPath& table, const std::string& key) {
  if (!ok_) return;
  KeyPath full = table;
  full.push_back(key);
  if (find(full) == nullptr) return;
  remove_subtree(full);
}

void TomlDocument::ensure_table(const KeyPath& table, const std::string& key) {
  if (!ok_) return;
  KeyPath full = table;
  full.push_back(key);
  if (is_standard_table(full)) return;
  if (find(full) != nullptr) remove_subtree(full);
  if (!ok_) return;
  std::size_t pos = text_.size();
  if (!table.empty()) {
    for (std::size_t i = statements_.size(); i-- > 0;) {
      if (statements_[i].path.size() > table.size() && starts_with(statements_[i].path, table)) {
        pos = section_end(i);
        break;
      }
    }
  }
  std::string header = header_line(full);
  std::string insert;
  if (pos == text_.size()) {
    if (!text_.empty()) insert = text_.back() == '\n' ? "\n" : "\n\n";
    insert += header;
  } else {
    insert = "\n" + header;
  }
  splice(pos, pos, insert);
}

}  // namespace velmora::settings::detail
