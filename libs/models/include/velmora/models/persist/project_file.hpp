#pragma once
// The project document: its exact text (two-space pretty print, keys in declaration order,
// defaults left out, keyed tables sorted, shortest f32 spellings, one final line feed), loading
// with its checks, and the atomic save.

#include <filesystem>
#include <string>
#include <string_view>

#include "velmora/core/file_ops.hpp"
#include "velmora/core/json.hpp"
#include "velmora/core/json_decode.hpp"
#include "velmora/core/json_document.hpp"
#include "velmora/core/result.hpp"
#include "velmora/models/error.hpp"
#include "velmora/models/persist/io_error.hpp"
#include "velmora/models/project.hpp"

namespace velmora::models {

// The document of `project` as it stands (its own stamp), without the final line feed. Fails
// only for a value that has no spelling: a path or text that is not UTF-8, a float that is not
// finite.
core::Result<std::string, std::string> serialize_project(const Project& project);

// The complete file text of `project` stamped with the current schema (its extensions kept).
core::Result<std::string, std::string> project_document_text(const Project& project);

// Stamps, serialises and writes atomically. The project itself is not changed.
core::Result<void, IoError> project_save_to_file(const Project& project, const std::filesystem::path& path);
core::Result<void, IoError> project_save_to_file(core::FileOps& ops, const Project& project, const std::filesystem::path& path);

// Reads, parses, unwraps a legacy envelope, checks the stamp, migrates, decodes, normalises the
// timeline and checks what later edits rely on. Every failure is a ModelError; nothing partial
// is returned. Ids read raise their counters, also when the load then fails.
ModelResult<Project> project_load_from_file(const std::filesystem::path& path);
// The same from text already in memory.
ModelResult<Project> project_load_from_text(std::string_view text);

// The Project record alone, from a parsed value (no stamp check, no normalisation).
core::Decoded<Project> deserialize_project_from_value(core::Json value);

// What edits, rendering and slot filling rely on and a file could break: usable rates, finite
// numbers, clips that neither overlap nor overflow, a clip index and track order naming real
// tracks, clips naming real media, transitions naming real clips. InvalidProjectFile naming the
// first problem.
ModelResult<void> project_check_loaded(const Project& project);

// Reads a whole regular file as UTF-8 text ("stream did not contain valid UTF-8"); the system's
// text for any other failure.
core::Result<std::string, std::string> read_document_text(const std::filesystem::path& path);

// Parses document text with the rules every project and template file follows (UTF-8, no byte
// order mark, at most 127 nested levels, only white space after the value).
core::Result<core::Json, std::string> parse_document_text(std::string_view text);
// The same into a document, which reads its strings from `text`: keep the text while it is used.
// Text that is not UTF-8 fails with "stream did not contain valid UTF-8", before any syntax error.
core::Result<core::JsonDocument, std::string> parse_document(std::string_view text);

}  // namespace velmora::models
