// Text-order walking of already validated JSON text.
#include "wire/raw_json.hpp"

namespace velmora::ai::wire_detail {

namespace {
bool is_ws(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

std::size_t raw_skip_ws(std::string_view text, std::size_t pos) {
  while (pos < text.size() && is_ws(text[pos])) ++pos;
  return pos;
}

std::size_t raw_value_end(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return pos;
  const char first = text[pos];
  if (first == '"') {
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
      if (text[i] == '\\') {
        ++i;
      } else if (text[i] == '"') {
        return i + 1;
      }
    }
    return text.size();
  }
  if (first == '{' || first == '[') {
    int depth = 0;
    for (std::size_t i = pos; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '"') {
        i = raw_value_end(text, i) - 1;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if (c == '}' || c == ']') {
        if (--depth == 0) return i + 1;
      }
    }
    return text.size();
  }
  std::size_t i = pos;
  while (i < text.size() && !is_ws(text[i]) && text[i] != ',' && text[i] != '}' && text[i] != ']') ++i;
  return i;
}

std::vector<RawMember> raw_object_members(std::string_view value, std::size_t base) {
  std::vector<RawMember> members;
  std::size_t pos = raw_skip_ws(value, 1);
  while (pos < value.size() && value[pos] == '"') {
    const std::size_t key_end = raw_value_end(value, pos);
    RawMember m;
    m.key = raw_parse(value.substr(pos, key_end - pos)).get<std::string>();
    m.key_end = base + key_end;
    pos = raw_skip_ws(value, key_end);
    pos = raw_skip_ws(value, pos + 1);  // the ':'
    const std::size_t end = raw_value_end(value, pos);
    m.value = value.substr(pos, end - pos);
    m.value_end = base + end;
    members.push_back(std::move(m));
    pos = raw_skip_ws(value, end);
    if (pos < value.size() && value[pos] == ',') pos = raw_skip_ws(value, pos + 1);
  }
  return members;
}

std::vector<std::string_view> raw_array_elements(std::string_view value) {
  std::vector<std::string_view> elements;
  std::size_t pos = raw_skip_ws(value, 1);
  while (pos < value.size() && value[pos] != ']') {
    const std::size_t end = raw_value_end(value, pos);
    elements.push_back(value.substr(pos, end - pos));
    pos = raw_skip_ws(value, end);
    if (pos < value.size() && value[pos] == ',') pos = raw_skip_ws(value, pos + 1);
  }
  return elements;
}

core::Json raw_parse(std::string_view value) {
  auto parsed = core::json_parse(value);
  return parsed ? std::move(*parsed) : core::Json();
}

std::string raw_position_suffix(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  return " at line " + std::to_string(line) + " column " + std::to_string(offset - line_start + 1);
}

}  // namespace velmora::ai::wire_detail
