#pragma once
// The presentation length of an ISO base media (MP4) file read from its boxes: the movie header
// and the track fragment runs. Used when the container states no duration, as fragmented MP4
// files do. Every doubt (unreadable file, malformed box, overflow) answers none.

#include <optional>
#include <string>

#include "velmora/core/time.hpp"

namespace velmora::media {

// Length in 100 ns units at 10000000/1, or none.
std::optional<core::RationalTime> probe_container_duration(const std::string& path);

}  // namespace velmora::media
