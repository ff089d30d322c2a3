#pragma once
// Templates: a project prepared for reuse. Some clips carry a Replaceable slot marking; the user
// picks one media file per fill slot, and filling puts the picks into the slot clips of a fresh
// copy of the project.
//
// Fill slots are the slot clips on tracks listed in the order whose slot does not accept audio
// only, taken by ascending slot order, then ascending ClipId; the first pick fills the first
// slot, and so on.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/core/file_ops.hpp"
#include "velmora/core/result.hpp"
#include "velmora/core/time.hpp"
#include "velmora/models/error.hpp"
#include "velmora/models/persist/io_error.hpp"
#include "velmora/models/project.hpp"

namespace velmora::models {

inline constexpr std::uint32_t kTemplateSchemaVersion = 2;

enum class TemplateCategory : std::uint8_t {
  Trending, Travel, Lifestyle, Birthday, Wedding, Slideshow, Vlog, Gaming, Business, Education, Other
};
// "trending", "travel", ..., "other".
std::string_view template_category_name(TemplateCategory c) noexcept;

struct TemplateMeta {
  std::string name;
  std::optional<std::string> author;
  TemplateCategory category = TemplateCategory::Trending;
  std::vector<std::string> tags;
  std::optional<core::RationalTime> cover;  // a time in the project, only stored
  std::optional<std::string> description;
  friend bool operator==(const TemplateMeta&, const TemplateMeta&) = default;
};

struct Template {
  ProjectSchema schema;  // kind "velmora.template"
  TemplateId id;
  TemplateMeta meta;
  Project project;
  friend bool operator==(const Template&, const Template&) = default;
};

// One picked media for a fill slot.
struct SlotPick {
  std::optional<core::RationalTime> start;  // where the material begins in the media; absent: 0
  MediaSource media;                        // joins the pool under its own id
};

// Version 2, kind "velmora.template", no extensions.
ProjectSchema template_schema_current();

// A template with the current stamp and a fresh TemplateId.
ModelResult<Template> template_new(Project project, TemplateMeta meta);

// The template's document with the current stamp, two-space pretty print, one final line feed.
core::Result<std::string, std::string> template_document_text(const Template& tmpl);

// Writes the document atomically (temporary sibling, flush, rename), like a project save.
core::Result<void, IoError> template_save_to_file(const Template& tmpl, const std::filesystem::path& path);
core::Result<void, IoError> template_save_to_file(core::FileOps& ops, const Template& tmpl, const std::filesystem::path& path);

// Reads, checks the stamp (kind "velmora.template", version 1 or 2), decodes, keeps the stamp as
// read, normalises the inner project's timeline and runs the project load checks on it.
ModelResult<Template> template_load_from_file(const std::filesystem::path& path);
ModelResult<Template> template_load_from_text(std::string_view text);

// The fill slot clips in track order, unsorted.
std::vector<const Clip*> collect_template_slot_clips(const Template& tmpl);
std::size_t template_slot_count(const Template& tmpl);

// A new project (fresh ProjectId) with the picks' media in its pool and the first slots pointed
// at them. The template is not changed; nothing partial is returned.
ModelResult<Project> template_fill_slots(const Template& tmpl, const std::vector<SlotPick>& picks);

}  // namespace velmora::models
