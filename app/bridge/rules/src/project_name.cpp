#include "velmora/bridge/rules/project_name.hpp"

#include "velmora/core/display_text.hpp"

namespace velmora::bridge::rules {

std::string project_name_to_commit(std::string_view typed) { return core::clean_typed_name(typed); }

}  // namespace velmora::bridge::rules
