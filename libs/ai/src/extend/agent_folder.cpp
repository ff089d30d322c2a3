#include "velmora/ai/extend/agent_folder.hpp"

#include <algorithm>
#include <system_error>

#include "agent/text_util.hpp"
#include "velmora/core/atomic_file.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::ai {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTruncationMarker = "\n[\xE2\x80\xA6rules truncated at the size cap]";

template <class T, class Key>
void sort_by(std::vector<T>& v, Key key) {
  std::stable_sort(v.begin(), v.end(), [&](const T& a, const T& b) { return key(a) < key(b); });
}

}  // namespace

std::optional<std::string> read_extension_file(const fs::path& path,
                                               std::vector<std::string>& warnings) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) return std::nullopt;
  if (fs::is_regular_file(st)) {
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > kAgentFileMaxBytes) {
      warnings.push_back(path.string() + " skipped: larger than 64 KB");
      return std::nullopt;
    }
  }
  auto read = core::read_regular_file(path, kAgentFileMaxBytes);
  if (!read) {
    // The reason alone: the warning names the path once.
    const core::FileError& e = read.error();
    std::string reason = e.message;
    const std::string prefix = path.string() + ": ";
    if (reason.rfind(prefix, 0) == 0) reason.erase(0, prefix.size());
    if (e.kind == core::FileError::Kind::NotRegular) reason = "not a regular file";
    if (reason.rfind("file is larger than", 0) == 0) {
      warnings.push_back(path.string() + " skipped: larger than 64 KB");
    } else {
      warnings.push_back(path.string() + " skipped: " + reason);
    }
    return std::nullopt;
  }
  if (!core::utf8_valid(*read)) {
    warnings.push_back(path.string() + " skipped: stream did not contain valid UTF-8");
    return std::nullopt;
  }
  return std::move(*read);
}

std::vector<NamedText> read_markdown_dir(const fs::path& dir, std::vector<std::string>& warnings) {
  std::vector<NamedText> out;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return out;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const fs::path& p = it->path();
    if (p.filename().extension() != ".md") continue;
    std::error_code sec;
    if (!fs::is_regular_file(fs::status(p, sec)) || sec) continue;
    if (auto t = read_extension_file(p, warnings)) {
      out.push_back(NamedText{core::utf8_lossy(p.filename().stem().string()), std::move(*t)});
    }
  }
  return out;
}

AgentExtensions load_agent_extensions(const fs::path& agent_dir) {
  AgentExtensions ext;
  ext.rules = read_markdown_dir(agent_dir / "rules", ext.warnings);
  sort_by(ext.rules, [](const NamedText& n) -> const std::string& { return n.name; });

  std::error_code ec;
  fs::directory_iterator it(agent_dir / "skills", ec);
  if (!ec) {
    for (; it != fs::directory_iterator(); it.increment(ec)) {
      if (ec) break;
      std::error_code sec;
      if (!fs::is_directory(fs::status(it->path(), sec)) || sec) continue;
      const std::string id = core::utf8_lossy(it->path().filename().string());
      const fs::path file = it->path() / "SKILL.md";
      auto t = read_extension_file(file, ext.warnings);
      if (!t) continue;
      auto skill = parse_skill(id, *t);
      if (!skill) {
        ext.warnings.push_back("skill '" + id + "' skipped: " + skill.error().message + " (" +
                               file.string() + ")");
        continue;
      }
      ext.skills.push_back(std::move(*skill));
    }
  }
  sort_by(ext.skills, [](const Skill& s) -> const std::string& { return s.id; });

  ext.commands = read_markdown_dir(agent_dir / "commands", ext.warnings);
  for (NamedText& c : ext.commands) c.text = std::string(utf8::trim(c.text));
  sort_by(ext.commands, [](const NamedText& n) -> const std::string& { return n.name; });
  return ext;
}

JoinedRules join_rules(const std::vector<NamedText>& rules) {
  JoinedRules out;
  for (const NamedText& r : rules) {
    const std::string_view t = utf8::trim(r.text);
    if (t.empty()) continue;
    if (!out.text.empty()) out.text.append("\n\n");
    out.text.append("[").append(r.name).append("]\n").append(t);
  }
  if (out.text.size() > kRulesMaxBytes) {
    out.text.resize(utf8::cut_at_char_boundary(out.text, kRulesMaxBytes).size());
    out.text.append(kTruncationMarker);
    out.truncated = true;
  }
  return out;
}

std::optional<std::string> expand_prompt_command(std::string_view prompt,
                                                 const std::vector<NamedText>& commands) {
  if (prompt.size() <= 1 || prompt.front() != '/') return std::nullopt;
  const std::string_view rest = prompt.substr(1);
  std::size_t split = rest.size();
  std::size_t after = rest.size();
  for (std::size_t i = 0; i < rest.size();) {
    std::size_t len = 1;
    if (core::is_unicode_white_space(utf8::decode_at(rest, i, len))) {
      split = i;
      after = i + len;
      break;
    }
    i += len;
  }
  const std::string_view name = rest.substr(0, split);
  const std::string_view args = utf8::trim(rest.substr(after));
  if (name.empty()) return std::nullopt;
  const auto cmd = std::find_if(commands.begin(), commands.end(),
                                [&](const NamedText& c) { return c.name == name; });
  if (cmd == commands.end()) return std::nullopt;
  static constexpr std::string_view kPlaceholder = "$ARGUMENTS";
  std::string expanded;
  const std::string& t = cmd->text;
  if (t.find(kPlaceholder) != std::string::npos) {
    std::size_t pos = 0;
    while (true) {
      const std::size_t hit = t.find(kPlaceholder, pos);
      if (hit == std::string::npos) break;
      expanded.append(t, pos, hit - pos).append(args);
      pos = hit + kPlaceholder.size();
    }
    expanded.append(t, pos);
  } else if (!args.empty()) {
    expanded = t + "\n\n" + std::string(args);
  } else {
    expanded = t;
  }
  const std::string_view trimmed = utf8::trim(expanded);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

std::string_view tool_name_namespace(std::string_view name) {
  return name.substr(0, name.find('_'));
}

}  // namespace velmora::ai
