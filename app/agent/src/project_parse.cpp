// Parsing the project tools' calls, the import preflight and the import's texts.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fmt.hpp"
#include "texts.hpp"
#include "text_util.hpp"
#include "velmora/agent/project_tools.hpp"
#include "velmora/agent/system_tools.hpp"
#include "velmora/core/display_text.hpp"
#include "velmora/core/log.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::agent {

using core::Json;
using core::fill;
using detail::char_count;

namespace {

constexpr std::size_t kImportPathChars = 1024;

std::string errno_text(int code) { return std::error_code(code, std::generic_category()).message(); }

std::string inspect_failure(std::string_view log_message, const std::string& path, int code) {
  core::log_error(detail::kLogTarget, log_message, {{"path", path}, {"error", errno_text(code)}});
  return std::string(code == ENOENT ? texts::kImportMissing : texts::kImportUnsafe);
}

// The file's own identity, read without following a final link and without blocking: a lstat,
// then an open with O_NOFOLLOW|O_NONBLOCK whose fstat must show the same regular file.
core::Result<MediaImportPreflight, std::string> inspect_file(const std::string& path, std::string_view fail_log) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return core::err(inspect_failure(fail_log, path, errno));
  if (S_ISLNK(st.st_mode)) {
    core::log_error(detail::kLogTarget, "agent media import rejected a final symlink or reparse point", {{"path", path}});
    return core::err(std::string(texts::kImportLink));
  }
  if (!S_ISREG(st.st_mode)) {  // directories, FIFOs, devices, sockets
    core::log_error(detail::kLogTarget, "agent media import rejected a non-regular file", {{"path", path}});
    return core::err(std::string(texts::kImportNotRegular));
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ELOOP) {
      core::log_error(detail::kLogTarget, "agent media import rejected a final symlink or reparse point", {{"path", path}});
      return core::err(std::string(texts::kImportLink));
    }
    return core::err(inspect_failure(fail_log, path, errno));
  }
  struct stat opened {};
  const int rc = ::fstat(fd, &opened);
  const int saved = errno;
  ::close(fd);
  if (rc != 0) return core::err(inspect_failure(fail_log, path, saved));
  if (!S_ISREG(opened.st_mode) || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino) {
    core::log_error(detail::kLogTarget, "agent media import rejected a non-regular file", {{"path", path}});
    return core::err(std::string(texts::kImportNotRegular));
  }
  MediaImportPreflight p;
  p.path = path;
  p.device = static_cast<std::uint64_t>(opened.st_dev);
  p.inode = static_cast<std::uint64_t>(opened.st_ino);
  p.changed_ns = static_cast<std::int64_t>(opened.st_ctim.tv_sec) * 1000000000 + opened.st_ctim.tv_nsec;
  p.modified_ns = static_cast<std::int64_t>(opened.st_mtim.tv_sec) * 1000000000 + opened.st_mtim.tv_nsec;
  p.size = static_cast<std::uint64_t>(opened.st_size);
  p.mode = static_cast<std::uint32_t>(opened.st_mode);
  return p;
}

bool same_identity(const MediaImportPreflight& a, const MediaImportPreflight& b) {
  return a.device == b.device && a.inode == b.inode && a.changed_ns == b.changed_ns && a.modified_ns == b.modified_ns &&
         a.size == b.size && a.mode == b.mode;
}

core::Result<std::string, std::string> canonicalize(const std::string& path, std::string_view fail_log) {
  std::error_code ec;
  const fs::path canonical = fs::canonical(path, ec);
  if (ec) return core::err(inspect_failure(fail_log, path, ec.value()));
  return canonical.string();
}

}  // namespace

core::Result<ProjectToolRequest, std::string> parse_project_tool_request(std::string_view name, const Json& args) {
  if (name != "project_list_drafts" && name != "project_open" && name != "project_save" && name != "project_import_media") {
    return core::err(std::string(texts::kUnknownProjectTool));
  }
  if (!args.is_object()) return core::err(fill(texts::kArgumentsNotObject, {name}));
  if (name == "project_save") {
    if (!args.empty()) return core::err(std::string(texts::kSaveNoArguments));
    return ProjectToolRequest(proj::Save{});
  }
  if (name == "project_list_drafts") {
    if (args.size() > 1 || (args.size() == 1 && !args.contains("limit"))) {
      return core::err(std::string(texts::kListUnknownArgument));
    }
    if (!args.contains("limit")) return ProjectToolRequest(proj::ListDrafts{});
    const Json& limit = args["limit"];
    std::uint64_t v = 0;
    bool ok = false;
    if (limit.is_number_unsigned()) {
      ok = true;
      v = limit.get<std::uint64_t>();
    } else if (limit.is_number_integer() && limit.get<std::int64_t>() >= 0) {
      ok = true;
      v = static_cast<std::uint64_t>(limit.get<std::int64_t>());
    }
    if (!ok || v < 1 || v > 100) {
      return core::err(std::string(texts::kListLimit));
    }
    return ProjectToolRequest(proj::ListDrafts{static_cast<std::uint32_t>(v)});
  }
  if (name == "project_open") {
    if (args.size() != 1 || !args.contains("draft_id")) {
      return core::err(std::string(texts::kOpenOnlyDraftId));
    }
    const Json& id = args["draft_id"];
    if (!id.is_string()) return core::err(std::string(texts::kOpenDraftIdNotString));
    const std::string text = id.get<std::string>();
    const std::size_t n = char_count(text);
    if (n < 3 || n > 49) return core::err(std::string(texts::kOpenDraftIdLength));
    return ProjectToolRequest(proj::Open{text});
  }
  if (args.size() != 1 || !args.contains("path")) {
    return core::err(std::string(texts::kImportOnlyPath));
  }
  const Json& path = args["path"];
  if (!path.is_string()) return core::err(std::string(texts::kImportPathNotString));
  const std::string text = path.get<std::string>();
  const std::size_t n = char_count(text);
  if (n < 1 || n > kImportPathChars) {
    return core::err(std::string(texts::kImportPathLength));
  }
  if (text.find('\0') != std::string::npos) {
    return core::err(std::string(texts::kImportPathNul));
  }
  if (!fs::path(text).is_absolute()) return core::err(std::string(texts::kImportPathRelative));
  if (has_dot_segment(text)) {
    return core::err(std::string(texts::kImportPathDots));
  }
  return ProjectToolRequest(proj::ImportMedia{text});
}

core::Result<MediaImportPreflight, std::string> preflight_media_import(std::string_view requested_text) {
  const std::string requested(requested_text);
  auto first = inspect_file(requested, "agent media import could not inspect requested path");
  if (!first) return first;
  auto canonical = canonicalize(requested, "agent media import could not canonicalize requested path");
  if (!canonical) return core::err(std::move(canonical).error());
  if (!core::utf8_valid(*canonical)) {
    core::log_error(detail::kLogTarget, "agent media import canonical path is not valid Unicode", {{"path", requested}});
    return core::err(std::string(texts::kImportPathNotUnicode));
  }
  if (char_count(*canonical) > kImportPathChars) {
    core::log_error(detail::kLogTarget, "agent media import canonical path exceeds its character bound", {{"path", requested}});
    return core::err(std::string(texts::kImportPathTooLong));
  }
  auto at_canonical = inspect_file(*canonical, "agent media import could not inspect canonical path");
  if (!at_canonical) return at_canonical;
  if (!same_identity(*first, *at_canonical)) {
    core::log_error(detail::kLogTarget, "agent media import file identity changed during canonicalization",
                    {{"requested", requested}, {"canonical", *canonical}});
    return core::err(std::string(texts::kImportChangedDuringChecks));
  }
  auto again = inspect_file(requested, "agent media import could not reinspect requested path");
  if (!again) return again;
  if (!same_identity(*first, *again)) {
    core::log_error(detail::kLogTarget, "agent media import file identity changed during preflight", {{"path", requested}});
    return core::err(std::string(texts::kImportChangedDuringChecks));
  }
  auto canonical_again = canonicalize(requested, "agent media import could not recanonicalize requested path");
  if (!canonical_again) return core::err(std::move(canonical_again).error());
  if (*canonical_again != *canonical) {
    core::log_error(detail::kLogTarget, "agent media import canonical path changed during preflight",
                    {{"first", *canonical}, {"second", *canonical_again}});
    return core::err(std::string(texts::kImportChangedDuringChecks));
  }
  MediaImportPreflight out = *first;
  out.path = *canonical;
  return out;
}

core::Result<MediaImportPreflight, std::string> validate_import_request(const Json& arguments) {
  auto parsed = parse_project_tool_request("project_import_media", arguments);
  if (!parsed) return core::err(std::move(parsed).error());
  const auto* import = std::get_if<proj::ImportMedia>(&*parsed);
  if (import == nullptr) return core::err(std::string(texts::kImportNotValidated));
  return preflight_media_import(import->path);
}

std::optional<std::string> import_path_display_text(std::string_view path) {
  const std::size_t n = char_count(path);
  if (n < 1 || n > kImportPathChars || path.find('\0') != std::string_view::npos) return std::nullopt;
  if (!fs::path(std::string(path)).is_absolute() || has_dot_segment(path)) return std::nullopt;
  return core::clean_display_text(path, kImportPathChars);
}

std::string import_outcome_from_worker_error(std::string_view error) {
  core::log_error(detail::kLogTarget, "agent media import RPC failed", {{"error", std::string(error)}});
  struct Row {
    std::string_view phrase;
    std::string_view text;
  };
  static constexpr std::string_view kUnknown =
      texts::kImportOutcomeUnknown;
  static constexpr Row kRows[] = {
      {"outcome unknown", kUnknown},
      {"outcome uncertain/partially committed", kUnknown},
      {"import succeeded", kUnknown},
      {"cancelled before worker claim; not started", texts::kImportCancelled},
      {"preview worker is not running; not started", texts::kImportNotStarted},
      {"preview worker stopped before replying; not started", texts::kImportNotStarted},
      {"timed out before worker claim; not started", texts::kImportNotStarted},
  };
  for (const Row& row : kRows) {
    if (error.find(row.phrase) != std::string_view::npos) return std::string(row.text);
  }
  return std::string(texts::kImportFailed);
}

core::Result<fs::path, std::string> resolve_draft_for_open(DraftStore& drafts, std::string_view draft_id) {
  auto resolved = drafts.resolve_for_open(draft_id);
  if (resolved) return std::move(*resolved);
  core::log_error(detail::kLogTarget, "agent project-open draft resolution failed", {{"error", resolved.error().message}});
  switch (resolved.error().kind) {
    case DraftError::Kind::NotFound: return core::err(std::string(texts::kOpenNotFound));
    case DraftError::Kind::PermissionDenied:
      return core::err(std::string(texts::kOpenUnsafe));
    case DraftError::Kind::InvalidInput:
      return core::err(std::string(texts::kOpenNotCanonical));
    case DraftError::Kind::Other: break;
  }
  return core::err(std::string(texts::kDraftStoreUnreadable));
}

}  // namespace velmora::agent
