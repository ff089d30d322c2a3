// Checking external targets and parsing the system tools' calls.

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "fmt.hpp"
#include "texts.hpp"
#include "text_util.hpp"
#include "velmora/agent/system_tools.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::agent {

using core::Json;
using core::fill;

namespace {


std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

core::Result<std::string, std::string> required_string(std::string_view tool, const Json& args, std::string_view key) {
  auto it = args.find(std::string(key));
  if (it == args.end()) return core::err(fill(texts::kArgumentMissing, {tool, key}));
  if (!it->is_string()) return core::err(fill(texts::kArgumentNotString, {tool, key}));
  return it->get<std::string>();
}

core::Result<std::string, std::string> sole_string(std::string_view tool, const Json& args, std::string_view key) {
  for (auto it = args.begin(); it != args.end(); ++it) {
    if (it.key() != key) return core::err(fill(texts::kArgumentUnknown, {tool, it.key()}));
  }
  auto s = required_string(tool, args, key);
  if (!s) return s;
  if (detail::trim_white_space(*s).empty()) return core::err(fill(texts::kArgumentEmpty, {tool, key}));
  return s;
}

bool only_keys(const Json& args, std::initializer_list<std::string_view> keys) {
  for (auto it = args.begin(); it != args.end(); ++it) {
    if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) return false;
  }
  return true;
}

// Things the assistant must not start: programs and launchers.
core::Result<void, std::string> check_openable_path(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};  // the opener's own check reports it
  if (lower_ascii(path.extension().string()) == ".desktop") return core::err(std::string(texts::kExternalLauncher));
  if (S_ISREG(st.st_mode) && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) {
    return core::err(std::string(texts::kExternalProgram));
  }
  return {};
}

}  // namespace

bool has_control_character(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = core::utf8_next(text, i);
    if (c <= 0x1F || (c >= 0x7F && c <= 0x9F)) return true;
  }
  return false;
}

bool has_dot_segment(std::string_view text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view piece = text.substr(start, end - start);
    if (piece == "." || piece == "..") return true;
    start = end + 1;
  }
  return false;
}

core::Result<cloud::ExternalTarget, std::string> validate_assistant_target(std::string_view text) {
  auto target = cloud::validate_external_target(text);
  if (!target) return target;
  if (target->kind == cloud::ExternalTarget::Kind::Path) {
    if (auto v = check_openable_path(fs::path(target->text)); !v) return core::err(std::move(v).error());
  }
  return target;
}

core::Result<SystemToolRequest, std::string> parse_system_tool_request(std::string_view name, const Json& args) {
  static constexpr std::string_view kNames[] = {"system_reveal", "system_open_external", "system_cache_list",
                                                "system_cache_clear", "system_cache_relocate"};
  if (std::find(std::begin(kNames), std::end(kNames), name) == std::end(kNames)) {
    return core::err(fill(texts::kUnknownSystemTool, {name}));
  }
  if (!args.is_object()) return core::err(fill(texts::kArgumentsNotObject, {name}));
  if (name == "system_reveal") {
    auto path = sole_string(name, args, "path");
    if (!path) return core::err(std::move(path).error());
    if (auto v = cloud::validate_external_path(*path); !v) return core::err(std::move(v).error());
    return SystemToolRequest(sys::Reveal{fs::path(*path)});
  }
  if (name == "system_open_external") {
    auto target = sole_string(name, args, "target");
    if (!target) return core::err(std::move(target).error());
    auto t = validate_assistant_target(*target);
    if (!t) return core::err(std::move(t).error());
    return SystemToolRequest(sys::OpenExternal{std::move(*t)});
  }
  if (name == "system_cache_list") {
    if (!args.empty()) return core::err(fill(texts::kNoArgumentsAccepted, {name}));
    return SystemToolRequest(sys::CacheList{});
  }
  if (name == "system_cache_clear") {
    if (!only_keys(args, {"cache_id"})) return core::err(std::string(texts::kCacheClearUnknownArgument));
    auto id = sole_string(name, args, "cache_id");
    if (!id) return core::err(std::move(id).error());
    auto cache = settings::cache_id_from_str(*id);
    if (!cache) return core::err(std::string(texts::kCacheClearUnknownCache));
    return SystemToolRequest(sys::CacheClear{*cache});
  }
  if (!only_keys(args, {"cache_id", "destination"})) return core::err(std::string(texts::kCacheMoveUnknownArgument));
  auto id = required_string(name, args, "cache_id");
  if (!id) return core::err(std::move(id).error());
  if (detail::trim_white_space(*id).empty()) return core::err(std::string(texts::kCacheMoveEmptyCache));
  auto cache = settings::cache_id_from_str(*id);
  if (!cache || !settings::cache_kind(*cache).on_disk) {
    return core::err(std::string(texts::kCacheMoveUnknownCache));
  }
  auto dest = required_string(name, args, "destination");
  if (!dest) return core::err(std::move(dest).error());
  if (detail::trim_white_space(*dest).empty()) {
    return core::err(std::string(texts::kCacheMoveEmptyDestination));
  }
  if (has_control_character(*dest)) return core::err(std::string(texts::kCacheMoveMalformed));
  if (has_dot_segment(*dest)) {
    return core::err(std::string(texts::kCacheMoveTraversal));
  }
  const fs::path p{*dest};
  if (!p.is_absolute()) return core::err(std::string(texts::kCacheMoveRelative));
  if (p.relative_path().empty()) {
    return core::err(std::string(texts::kCacheMoveRoot));
  }
  return SystemToolRequest(sys::CacheRelocate{*cache, p});
}

}  // namespace velmora::agent
