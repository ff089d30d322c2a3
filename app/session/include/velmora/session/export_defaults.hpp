#pragma once
// Where an export goes when the user has not chosen yet: "untitled.mp4" in the user's Videos
// folder, else in the home folder, else in the private temporary folder. As text, invalid
// UTF-8 replaced by U+FFFD.

#include <string>

namespace velmora::session {

std::string default_export_path();

}  // namespace velmora::session
