#include "velmora/ai/extend/skills.hpp"

#include <algorithm>
#include <optional>

#include "agent/text_util.hpp"
#include "extend/builtin_skill_texts.hpp"
#include "velmora/core/log.hpp"

namespace velmora::ai {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

core::Result<Skill, SkillParseError> parse_error(const char* message) {
  return core::err(SkillParseError{message});
}

std::string_view strip_all(std::string_view v, char quote) {
  while (!v.empty() && v.front() == quote) v.remove_prefix(1);
  while (!v.empty() && v.back() == quote) v.remove_suffix(1);
  return v;
}

}  // namespace

std::string SkillParseError::debug() const {
  std::string out = "SkillParseError(\"";
  for (char c : message) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out + "\")";
}

core::Result<Skill, SkillParseError> parse_skill(std::string_view id, std::string_view text) {
  while (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  if (text.substr(0, 3) != "---") return parse_error(R"(missing frontmatter (expected leading ---))");
  const std::string_view rest = text.substr(3);
  const std::size_t close = rest.find("\n---");
  if (close == std::string_view::npos) {
    return parse_error(R"(unterminated frontmatter (missing closing ---))");
  }
  std::string_view front = rest.substr(0, close);
  const std::string_view body_region = rest.substr(close + 4);

  std::optional<std::string> name;
  std::optional<std::string> description;
  while (true) {
    const std::size_t nl = front.find('\n');
    std::string_view line = front.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = utf8::trim(line);
    if (!line.empty() && line.front() != '#') {
      const std::size_t colon = line.find(':');
      if (colon != std::string_view::npos) {
        const std::string_view key = utf8::trim(line.substr(0, colon));
        const std::string_view value =
            strip_all(strip_all(utf8::trim(line.substr(colon + 1)), '"'), '\'');
        if (key == "name") name = std::string(value);
        if (key == "description") description = std::string(value);
      }
    }
    if (nl == std::string_view::npos) break;
    front.remove_prefix(nl + 1);
  }
  if (!name || name->empty()) return parse_error(R"(frontmatter is missing 'name')");
  if (!description || description->empty()) {
    return parse_error(R"(frontmatter is missing 'description')");
  }
  const std::string_view body = utf8::trim(body_region);
  if (body.empty()) return parse_error(R"(skill body is empty)");
  return Skill{std::string(id), std::move(*name), std::move(*description), std::string(body)};
}

std::vector<Skill> builtin_skills() {
  std::vector<Skill> out;
  for (const BuiltinSkillText& b : builtin_skill_texts()) {
    auto skill = parse_skill(b.id, b.text);
    if (!skill) {
      core::fatal("velmora_ai::extend::skills", "built-in skill text does not parse: " + b.id);
    }
    out.push_back(std::move(*skill));
  }
  return out;
}

std::vector<Skill> merge_builtin_skills(std::vector<Skill> user_skills) {
  std::vector<Skill> out = std::move(user_skills);
  for (Skill& b : builtin_skills()) {
    const bool replaced =
        std::any_of(out.begin(), out.end(), [&](const Skill& s) { return s.id == b.id; });
    if (!replaced) out.push_back(std::move(b));
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const Skill& a, const Skill& b) { return a.id < b.id; });
  return out;
}

ToolSpec read_skill_tool_spec() {
  using core::Json;
  return ToolSpec{
      "read_skill",
      R"(Fetch the full step-by-step procedure of a skill by id. The available skills (id, name, and what they're for) are listed in the system prompt. Call this before starting a task a skill covers, then follow the returned procedure.)",
      Json{{"type", "object"},
           {"properties",
            {{"id",
              {{"type", "string"},
               {"description", R"(The skill id, exactly as listed in the system prompt.)"}}}}},
           {"required", Json::array({"id"})}}};
}

std::string read_skill_answer(std::span<const Skill> skills, const core::Json& arguments) {
  std::string id;
  if (arguments.is_object()) {
    auto it = arguments.find("id");
    if (it != arguments.end() && it->is_string()) id = it->get<std::string>();
  }
  for (const Skill& s : skills) {
    if (s.id == id) return "# " + s.name + " (" + s.id + ")\n\n" + s.body;
  }
  std::string ids;
  for (const Skill& s : skills) {
    if (!ids.empty()) ids.append(", ");
    ids.append(s.id);
  }
  return "rejected: unknown skill '" + id + "'; available skills: " + ids;
}

}  // namespace velmora::ai
