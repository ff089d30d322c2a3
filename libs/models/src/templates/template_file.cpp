// Template documents: making, writing and reading them.

#include "persist/texts.hpp"
#include "templates/template_records.hpp"
#include "velmora/models/persist/atomic_save.hpp"
#include "velmora/models/persist/project_file.hpp"
#include "velmora/models/persist/schema.hpp"

namespace velmora::models {
namespace {

using core::err;

ModelError invalid_file(std::string message) { return ModelError::InvalidProjectFile{std::move(message)}; }

}  // namespace

std::string_view template_category_name(TemplateCategory c) noexcept {
  return persist::EnumNames<TemplateCategory>::names[static_cast<std::size_t>(c)];
}

ProjectSchema template_schema_current() {
  return ProjectSchema{kTemplateSchemaVersion, std::string(texts::kTemplateKind), {}};
}

ModelResult<Template> template_new(Project project, TemplateMeta meta) {
  auto id = id_allocate<TemplateId>();
  if (!id) return err(std::move(id).error());
  return Template{template_schema_current(), *id, std::move(meta), std::move(project)};
}

core::Result<std::string, std::string> template_document_text(const Template& tmpl) {
  const auto fields = persist::RecordTable<Template>::fields();
  core::JsonWriter writer(core::JsonWriter::Style::Pretty, persist::kExponent);
  persist::Out out(writer);
  out.json().begin_object();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    out.json().key(fields[i].key);
    if (i == 0) {
      persist::Codec<ProjectSchema>::write(out, template_schema_current());
    } else {
      fields[i].write(out, tmpl);
    }
  }
  out.json().end_object();
  if (out.error()) return err(*out.error());
  std::string text = std::move(writer).take();
  text.push_back('\n');
  return text;
}

core::Result<void, IoError> template_save_to_file(core::FileOps& ops, const Template& tmpl, const std::filesystem::path& path) {
  auto text = template_document_text(tmpl);
  if (!text) return err(IoError{IoErrorKind::Other, text.error()});
  return project_atomic_write(ops, path, *text);
}

core::Result<void, IoError> template_save_to_file(const Template& tmpl, const std::filesystem::path& path) {
  return template_save_to_file(core::system_file_ops(), tmpl, path);
}

ModelResult<Template> template_load_from_text(std::string_view text) {
  auto document = parse_document(text);
  if (!document) return err(invalid_file(std::move(document).error()));
  auto stamp = project_schema_read(document->root());
  if (!stamp) return err(std::move(stamp).error());
  const bool supported = stamp->kind == texts::kTemplateKind && stamp->version >= kOldestProjectSchemaVersion &&
                         stamp->version <= kTemplateSchemaVersion;
  if (!supported) return err(ModelError(ModelError::UnsupportedSchema{*stamp, template_schema_current()}));

  auto tmpl = persist::Codec<Template>::read(document->root());
  if (!tmpl) return err(model_error_from_json(std::move(tmpl).error()));
  tmpl->schema = std::move(*stamp);
  timeline_normalize_main_track(tmpl->project.timeline);
  timeline_sort_track_order(tmpl->project.timeline);
  if (auto checked = project_check_loaded(tmpl->project); !checked) return err(std::move(checked).error());
  return std::move(*tmpl);
}

ModelResult<Template> template_load_from_file(const std::filesystem::path& path) {
  auto text = read_document_text(path);
  if (!text) return err(invalid_file(std::move(text).error()));
  return template_load_from_text(*text);
}

}  // namespace velmora::models
