#pragma once
// The schema stamp of project and template documents, the legacy envelope and migration.
//
//   {"schema": {"version": 2, "kind": "velmora.project"}, ...}   current form
//   {"schema": 2, ...} / {"schema_version": 1, ...}               bare version: kind velmora.project
//   {"version": 1, "project": {...}}                             legacy envelope, unwrapped first

#include <cstdint>
#include <string>

#include "velmora/core/json.hpp"
#include "velmora/core/json_decode.hpp"
#include "velmora/core/json_document.hpp"
#include "velmora/models/error.hpp"
#include "velmora/models/project_schema.hpp"

namespace velmora::models {

inline constexpr std::uint32_t kProjectSchemaVersion = 2;
inline constexpr std::uint32_t kOldestProjectSchemaVersion = 1;

// Version 2, kind "velmora.project", no extensions.
ProjectSchema project_schema_current();

// The record form, else a bare unsigned 32-bit version; neither: "data did not match any
// variant of untagged enum Repr".
core::Decoded<ProjectSchema> project_schema_from_value(core::Json value);

// The stamp under "schema", else "schema_version": InvalidProjectFile "missing schema" or
// "invalid schema: " + the converter's message.
ModelResult<ProjectSchema> project_schema_read(const core::Json& document);
ModelResult<ProjectSchema> project_schema_read(core::JsonNode document);

// Kind "velmora.project" and version 1 or 2, else UnsupportedSchema.
ModelResult<void> project_schema_check_supported(const ProjectSchema& schema);

// {"version": 1, "project": {...}} without a stamp of its own becomes the inner object, stamped
// with the envelope's version when that is a non-negative integer. Never fails.
void project_migrate_legacy_envelope(core::Json& document);
// True when project_migrate_legacy_envelope would unwrap the document.
bool project_is_legacy_envelope(core::JsonNode document);

// Brings a document from `version` to the current version one step at a time.
ModelResult<void> project_migrate(core::Json& document, std::uint32_t version);

// A decode error as the load error: InvalidProjectFile carrying the text.
ModelError model_error_from_json(std::string message);

}  // namespace velmora::models
