#pragma once
// Bounding of the failure texts that the cache registry and the relocation hand to the user.

#include <string>
#include <string_view>

namespace velmora::settings {

// The first 240 characters (Unicode scalar values) of `text`, with "…" appended when it was longer.
std::string bounded_message(std::string_view text);
// context + ": " + the detail bounded like bounded_message; the context is never cut.
std::string registry_error_with_detail(std::string_view context, std::string_view detail);

}  // namespace velmora::settings
