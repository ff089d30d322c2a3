#pragma once
// Skills: named step-by-step editing procedures the model fetches with the read_skill tool.
// They come from the agent folder ("skills/<id>/SKILL.md") and from three built-in texts.
//
// SKILL.md format: a front matter between "---" lines with "name:" and "description:" keys,
// then the body (the procedure).
//
//   ---
//   name: Podcast cleanup
//   description: Clean up a recorded conversation ...
//   ---
//
//   # Podcast cleanup
//   ...

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/ai/schema/tool_spec.hpp"
#include "velmora/core/json.hpp"
#include "velmora/core/result.hpp"

namespace velmora::ai {

struct Skill {
  std::string id;           // compared byte for byte
  std::string name;         // never empty
  std::string description;  // never empty
  std::string body;         // trimmed; inner line ends kept as written
  friend bool operator==(const Skill&, const Skill&) = default;
};

struct SkillParseError {
  std::string message;
  const std::string& display() const noexcept { return message; }
  std::string debug() const;  // SkillParseError("...")
};

core::Result<Skill, SkillParseError> parse_skill(std::string_view id, std::string_view text);

// The three built-in skills in table order (social-media-cut, podcast-cleanup, highlights-reel).
std::vector<Skill> builtin_skills();

// The user's skills with the built-ins added where no user skill has the same id, sorted by id
// in ascending byte order (stable).
std::vector<Skill> merge_builtin_skills(std::vector<Skill> user_skills);

ToolSpec read_skill_tool_spec();

// The answer to a read_skill call: the procedure, or the rejection naming every skill id.
std::string read_skill_answer(std::span<const Skill> skills, const core::Json& arguments);

}  // namespace velmora::ai
