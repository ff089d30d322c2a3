#include "velmora/models/persist/schema.hpp"

#include "persist/records.hpp"
#include "persist/texts.hpp"
#include "velmora/core/format.hpp"

namespace velmora::models {
namespace {

using core::err;
using core::Json;

ModelError invalid_file(std::string message) { return ModelError::InvalidProjectFile{std::move(message)}; }

}  // namespace

ProjectSchema project_schema_current() {
  return ProjectSchema{kProjectSchemaVersion, std::string(texts::kProjectKind), {}};
}

core::Decoded<ProjectSchema> project_schema_from_value(Json value) {
  return persist::SchemaReprCodec::read(std::move(value));
}

ModelResult<ProjectSchema> project_schema_read(const Json& document) {
  if (!document.is_object()) return err(invalid_file(std::string(texts::kMissingSchema)));
  auto it = document.find("schema");
  if (it == document.end()) it = document.find("schema_version");
  if (it == document.end()) return err(invalid_file(std::string(texts::kMissingSchema)));
  auto schema = project_schema_from_value(*it);
  if (!schema) return err(invalid_file(core::fill(texts::kInvalidSchema, {schema.error()})));
  return std::move(*schema);
}

ModelResult<void> project_schema_check_supported(const ProjectSchema& schema) {
  const bool supported = schema.kind == texts::kProjectKind && schema.version >= kOldestProjectSchemaVersion &&
                         schema.version <= kProjectSchemaVersion;
  if (supported) return {};
  return err(ModelError(ModelError::UnsupportedSchema{schema, project_schema_current()}));
}

void project_migrate_legacy_envelope(Json& document) {
  if (!document.is_object()) return;
  if (!document.contains("project") || !document.contains("version")) return;
  if (document.contains("schema") || document.contains("schema_version")) return;

  std::optional<std::uint64_t> version;
  const Json& v = document["version"];
  if (v.is_number_unsigned()) version = v.get<std::uint64_t>();

  Json inner = std::move(document["project"]);
  if (inner.is_object() && version) {
    auto schema = inner.find("schema");
    if (schema != inner.end()) {
      const bool zero_stamp = schema->is_object() && schema->contains("version") &&
                              (*schema)["version"].is_number_unsigned() &&
                              (*schema)["version"].get<std::uint64_t>() == 0;
      if (zero_stamp) *schema = *version;
    } else if (!inner.contains("schema_version")) {
      inner["schema"] = *version;
    }
  }
  document = std::move(inner);
}

ModelResult<void> project_migrate(Json& document, std::uint32_t version) {
  (void)document;
  for (std::uint32_t v = version; v < kProjectSchemaVersion; ++v) {
    // 1 -> 2 changes nothing: both versions are read by the same rules.
    if (v == 1) continue;
    return err(invalid_file(core::fill(texts::kNoMigrationStep, {std::to_string(v), std::to_string(v + 1)})));
  }
  return {};
}

ModelError model_error_from_json(std::string message) { return invalid_file(std::move(message)); }

}  // namespace velmora::models
