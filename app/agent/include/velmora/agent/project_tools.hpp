#pragma once
// The four project tools: list the user's drafts, save the open draft, open another draft, and
// import one external media file by reference. Open and import wait behind the user's approval;
// the approval records the import's preflight (the file's canonical path and identity) and the
// import refuses a file that changed since. Every outcome is told to the model in words that say
// whether anything may have happened ("not started", "outcome unknown", "may have been
// imported").
//
// The import preflight accepts regular files only: the requested path and its canonical form are
// inspected without following a final link, opened with O_NOFOLLOW|O_NONBLOCK and checked to be
// regular, so FIFOs, devices and sockets are refused with a clear text and never block.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "velmora/agent/drafts.hpp"
#include "velmora/agent/editor_link.hpp"
#include "velmora/ai/agent/host.hpp"
#include "velmora/core/json.hpp"

namespace velmora::agent {

namespace proj {
struct ListDrafts { std::uint32_t limit = 50; };
struct Save {};
struct Open { std::string draft_id; };
struct ImportMedia { std::string path; };
}  // namespace proj
using ProjectToolRequest = std::variant<proj::ListDrafts, proj::Save, proj::Open, proj::ImportMedia>;

core::Result<ProjectToolRequest, std::string> parse_project_tool_request(std::string_view name, const core::Json& arguments);

// The canonical path of a media file and what identifies the file itself.
struct MediaImportPreflight {
  std::string path;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t changed_ns = 0;
  std::int64_t modified_ns = 0;
  std::uint64_t size = 0;
  std::uint32_t mode = 0;
  friend bool operator==(const MediaImportPreflight&, const MediaImportPreflight&) = default;
};

core::Result<MediaImportPreflight, std::string> preflight_media_import(std::string_view path);
// The preflight of a project_import_media call's arguments.
core::Result<MediaImportPreflight, std::string> validate_import_request(const core::Json& arguments);
// The text an approval card shows for an import path, or none when it is not a plausible one.
std::optional<std::string> import_path_display_text(std::string_view path);

core::Result<fs::path, std::string> resolve_draft_for_open(DraftStore& drafts, std::string_view draft_id);

// The model's text for a failed "import media" request to the preview worker.
std::string import_outcome_from_worker_error(std::string_view error);

inline constexpr std::size_t kProjectToolOutputLimit = 131072;

core::Result<ai::ToolOutput, std::string> execute_project_tool(EditorLink* editor, DraftStore& drafts,
                                                              std::string_view name, const core::Json& arguments,
                                                              const std::optional<MediaImportPreflight>& approved,
                                                              const core::CancelToken& cancel);

}  // namespace velmora::agent
