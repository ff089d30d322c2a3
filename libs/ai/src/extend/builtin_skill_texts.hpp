#pragma once
// The built-in skills as stored SKILL.md texts (id and text), in table order.

#include <string>
#include <vector>

namespace velmora::ai {

struct BuiltinSkillText {
  std::string id;
  std::string text;
};

std::vector<BuiltinSkillText> builtin_skill_texts();

}  // namespace velmora::ai
