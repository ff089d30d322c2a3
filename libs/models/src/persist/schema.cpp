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

ModelResult<ProjectSchema> project_schema_read(core::JsonNode document) {
  std::optional<core::JsonNode> stamp = document.find("schema");
  if (!stamp) stamp = document.find("schema_version");
  if (!stamp) return err(invalid_file(std::string(texts::kMissingSchema)));
  auto schema = persist::SchemaReprCodec::read(*stamp);
  if (!schema) return err(invalid_file(core::fill(texts::kInvalidSchema, {schema.error()})));
  return std::move(*schema);
}

ModelResult<ProjectSchema> project_schema_read(const Json& document) {
  // Only the stamp's members are copied into a document to be read.
  Json stamp;
  if (document.is_object()) {
    stamp = Json::object();
    for (const char* key : {"schema", "schema_version"}) {
      if (auto it = document.find(key); it != document.end()) stamp[key] = *it;
    }
  }
  const auto doc = core::JsonDocument::from_tree(stamp);
  return project_schema_read(doc.root());
}

ModelResult<void> project_schema_check_supported(const ProjectSchema& schema) {
  const bool supported = schema.kind == texts::kProjectKind && schema.version >= kOldestProjectSchemaVersion &&
                         schema.version <= kProjectSchemaVersion;
  if (supported) return {};
  return err(ModelError(ModelError::UnsupportedSchema{schema, project_schema_current()}));
}

namespace {

// An object with "project" and "version" and no stamp of its own.
template <class Has>
bool legacy_envelope(bool is_object, Has has) {
  return is_object && has("project") && has("version") && !has("schema") && !has("schema_version");
}

}  // namespace

bool project_is_legacy_envelope(core::JsonNode document) {
  return legacy_envelope(document.is_object(), [&](const char* key) { return document.find(key).has_value(); });
}

void project_migrate_legacy_envelope(Json& document) {
  if (!legacy_envelope(document.is_object(), [&](const char* key) { return document.contains(key); })) return;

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
