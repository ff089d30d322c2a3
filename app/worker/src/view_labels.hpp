#pragma once
// The texts and small numbers of the timeline view model: duration, speed and LUT labels, trim
// room, the volume path and 32-bit saturation.

#include <cstdint>
#include <string>

#include "velmora/core/time.hpp"
#include "velmora/models/clip.hpp"
#include "velmora/models/project.hpp"

namespace velmora::worker {

inline constexpr std::int32_t kUnboundedTrimRoom = 536'870'911;

std::int32_t sat32(std::int64_t v) noexcept;

// "12.3s" below a minute, else "2:05" or "1:02:05" (whole seconds, halves away from zero).
std::string clip_duration_label(const core::RationalTime& duration);
// "01:15" below an hour, else "1:02:05"; empty for a rate that is not positive.
std::string media_duration_label(const core::RationalTime& duration);
// "", "2x", "0.5x", "~1.25x" (a ramp), "2x R", "R".
std::string speed_label(const models::Clip& clip);
// "velmora-warm_film-look.cube" → "Warm Film Look".
std::string lut_label(const std::string& path);
std::string lut_stem(const std::string& path);
// Ticks by which the clip could grow at its start and its end.
std::pair<std::int32_t, std::int32_t> trim_room(const models::Project& project, const models::Clip& clip);
// An SVG-like path of the keyframed volume in a 1000 × 1000 box; empty when the volume is constant.
std::string volume_path(const models::Clip& clip);

}  // namespace velmora::worker
