#pragma once
// Where drafts live and how they are named. Every project the user edits is a draft: a folder of
// its own in the drafts root, named by its draft id, holding the project file and meta.json.
//
//   <data folder>/projects/                     the drafts root
//     18c3f0a2b41-0/                            a draft folder, named by its id
//       project.velmora  meta.json              the project and its display name
//     .velmora-delete-<pid>-<suffix>/           a draft being removed (a tombstone)
//
// A draft id is the unique suffix made when its folder was created: the wall clock in
// milliseconds and a process-wide sequence number, both lowercase hexadecimal without leading
// zeros ("18c3f0a2b41-0"). A project path names a draft only when it is exactly
// <root>/<canonical id>/project.velmora, byte for byte.

#include <filesystem>
#include <string>
#include <string_view>

#include "velmora/session/draft_error.hpp"

namespace velmora::session {

namespace fs = std::filesystem;

inline constexpr std::string_view kProjectFileName = "project.velmora";
inline constexpr std::string_view kMetaFileName = "meta.json";
inline constexpr std::string_view kDraftsFolderName = "projects";
inline constexpr std::string_view kTombstonePrefix = ".velmora-delete-";

// The data folder's "projects".
fs::path drafts_root();

// "<ms since the epoch>-<sequence>" in lowercase hexadecimal; every call takes a new sequence
// number (shared by draft ids, tombstones, staged files and metadata backups).
std::string draft_unique_suffix();
// This process's id in lowercase hexadecimal.
std::string process_id_hex();

// 3 to 49 bytes: a time part of 1 to 32 and a sequence part of 1 to 16 lowercase hexadecimal
// digits joined by one '-', neither with a leading zero unless it is "0".
bool is_canonical_draft_id(std::string_view id);

// The draft id of <root>/<id>/project.velmora; pure path arithmetic.
DraftResult<std::string> draft_id_from_project_path_under(const fs::path& root, const fs::path& project);

// The path as text for messages: invalid UTF-8 replaced by U+FFFD, cut to 240 characters with
// "…" appended when it was longer.
std::string display_path_for_message(const fs::path& path);

}  // namespace velmora::session
