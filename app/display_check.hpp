#pragma once
// Whether the program can open a window at all, asked before the windowing layer starts (which
// ends the process abruptly when it finds no display). The answer's text tells the user what to
// do instead.

#include <optional>
#include <string>

namespace velmora::app {

// Nothing when a window can be shown; else the sentence explaining why not and how to run the
// editor on a virtual X server.
std::optional<std::string> missing_display();

}  // namespace velmora::app
