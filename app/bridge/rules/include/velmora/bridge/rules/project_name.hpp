#pragma once
// The project name the top bar's name field commits.

#include <string>
#include <string_view>

namespace velmora::bridge::rules {

// The typed name without control and bidirectional formatting characters (the ones the display
// cleaning replaces) and invalid UTF-8, and without white space at either end. Empty when nothing
// is left, in which case the field commits nothing and shows the project's name again.
std::string project_name_to_commit(std::string_view typed);

}  // namespace velmora::bridge::rules
