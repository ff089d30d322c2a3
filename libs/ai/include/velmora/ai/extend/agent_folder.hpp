#pragma once
// The agent folder ($HOME/.velmora/agent on this platform) lets the user extend the assistant
// with plain files, read anew for every prompt (nothing is cached):
//
//   rules/<name>.md        standing preferences joined into the system prompt
//   skills/<id>/SKILL.md   step-by-step procedures fetched with read_skill
//   commands/<name>.md     prompt templates invoked as "/<name> arguments"
//
// Nothing deeper is searched. A file is read only when it holds at most 65,536 bytes of valid
// UTF-8; a file that cannot be used is skipped with a warning, never fatally.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/ai/extend/skills.hpp"

namespace velmora::ai {

inline constexpr std::uint64_t kAgentFileMaxBytes = 65536;
inline constexpr std::size_t kRulesMaxBytes = 4096;

struct NamedText {
  std::string name;
  std::string text;
  friend bool operator==(const NamedText&, const NamedText&) = default;
};

struct AgentExtensions {
  std::vector<NamedText> rules;     // sorted by name
  std::vector<Skill> skills;        // the user's skills that parsed, sorted by id
  std::vector<NamedText> commands;  // texts trimmed, sorted by name
  std::vector<std::string> warnings;
};

AgentExtensions load_agent_extensions(const std::filesystem::path& agent_dir);

// The "md" files directly inside `dir`, in listing order.
std::vector<NamedText> read_markdown_dir(const std::filesystem::path& dir,
                                         std::vector<std::string>& warnings);

// The file's text, or nothing (with a warning when the file exists but cannot be used).
std::optional<std::string> read_extension_file(const std::filesystem::path& path,
                                               std::vector<std::string>& warnings);

struct JoinedRules {
  std::string text;
  bool truncated = false;
};
// "[name]\ntext" sections separated by a blank line, cut at 4,096 bytes with a marker.
JoinedRules join_rules(const std::vector<NamedText>& rules);

// The prompt with its leading "/name" command expanded, or nothing when it names no command.
std::optional<std::string> expand_prompt_command(std::string_view prompt,
                                                 const std::vector<NamedText>& commands);

// The part of a tool name before its first "_" (the whole name without one).
std::string_view tool_name_namespace(std::string_view name);

}  // namespace velmora::ai
