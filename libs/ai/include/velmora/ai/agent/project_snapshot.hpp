#pragma once
// The snapshot of a project that the model is shown (ProjectContext), taken from the project
// model. Pure: never fails and changes nothing. Times are frames × (den ÷ num) of the rate they
// count (the timeline's, or a media entry's own); animated values are read at tick 0.

#include <filesystem>
#include <string>

#include "velmora/ai/agent/project_context.hpp"
#include "velmora/models/project.hpp"

namespace velmora::ai {

ProjectContext project_context_snapshot(const models::Project& project);

// The file name of a path (the whole path when it has none), invalid UTF-8 replaced by U+FFFD.
std::string media_display_name(const std::filesystem::path& path);

}  // namespace velmora::ai
