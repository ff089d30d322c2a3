#pragma once
// Field tables of the template document.

#include "persist/records.hpp"
#include "velmora/models/templates/template.hpp"

namespace velmora::models::persist {

template <>
struct EnumNames<TemplateCategory> {
  static constexpr std::array<std::string_view, 11> names{"trending", "travel",   "lifestyle", "birthday",
                                                          "wedding",  "slideshow", "vlog",      "gaming",
                                                          "business", "education", "other"};
};

template <>
struct RecordTable<TemplateMeta> {
  static constexpr std::string_view name = "TemplateMeta";
  static std::span<const Field<TemplateMeta>> fields() {
    static const Field<TemplateMeta> rows[] = {
        req<&TemplateMeta::name>("name"),
        opt<&TemplateMeta::author>("author", Emit::UnlessAbsent),
        opt<&TemplateMeta::category>("category", Emit::Always),
        opt<&TemplateMeta::tags>("tags", Emit::UnlessDefault),
        opt<&TemplateMeta::cover>("cover", Emit::UnlessAbsent),
        opt<&TemplateMeta::description>("description", Emit::UnlessAbsent),
    };
    return rows;
  }
};

// The template's stamp is the plain record: no bare number, no "schema_version".
template <>
struct RecordTable<Template> {
  static constexpr std::string_view name = "Template";
  static std::span<const Field<Template>> fields() {
    static const Field<Template> rows[] = {
        req<&Template::schema>("schema"),
        req<&Template::id>("id"),
        req<&Template::meta>("meta"),
        req<&Template::project>("project"),
    };
    return rows;
  }
};

}  // namespace velmora::models::persist
