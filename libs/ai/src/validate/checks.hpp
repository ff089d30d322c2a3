#pragma once
// The lookups and checks that several edit commands share. Lookups give the found object or the
// "does not exist" sentence with the ids that do exist; checks give nothing when they pass and
// their refusal sentence otherwise.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "velmora/ai/wire/value_checks.hpp"
#include "velmora/models/error.hpp"
#include "velmora/models/project.hpp"

namespace velmora::ai::validate_detail {

// A failed check's sentence, or nothing when it passed.
using Refusal = std::optional<std::string>;

// Number forms of the refusal texts.
std::string num(double v);        // shortest round-trip, "2", "0.25", "-0", "inf", "NaN"
std::string num(float v);         // the same at 32-bit precision
std::string fixed3(double v);     // exactly three decimals
std::string id_text(std::uint64_t id);

// Track kinds in texts: "video", "audio", "text", "sticker", "effect", "filter", "adjustment".
std::string_view track_kind_word(models::TrackKind kind) noexcept;

// The timeline's tick count back in seconds, for the figures of texts.
double timeline_seconds(const models::Project& project, std::int64_t ticks);

Checked<const models::Clip*> find_clip(const models::Project& project, std::uint64_t id);
Checked<const models::Track*> find_track(const models::Project& project, std::uint64_t id);
Checked<const models::MediaSource*> find_media(const models::Project& project, std::uint64_t id);
Checked<const models::Marker*> find_marker(const models::Project& project, std::uint64_t id);

// The track the clip index puts the clip on, or null when there is none (or it is missing).
const models::Track* track_of_clip(const models::Project& project, models::ClipId clip);

Refusal require_media_lane(const models::Track& track);
Refusal require_generator_lane(const models::Track& track, const models::Generator& generator);
// Refused on an Audio track; a clip whose track cannot be found passes.
Refusal require_visual_frame(const models::Project& project, const models::Clip& clip, std::string_view phrase);
// Video, Text or Sticker; a clip whose track cannot be found passes.
Refusal require_compositing_lane(const models::Project& project, const models::Clip& clip);
Refusal require_effect_index(const models::Clip& clip, std::uint32_t index);
Refusal require_right_cut_transition(const models::Project& project, const models::Clip& clip);
// The per-tool refusal of generated clips for commands that need footage.
Refusal require_media_clip(const models::Clip& clip, std::string_view tool);

// start + duration of the clip's timeline range, saturating: a range read from a damaged file
// must not overflow.
std::int64_t clip_end_tick(const models::Clip& clip) noexcept;
// start + length in ticks, saturating.
std::int64_t saturating_add(std::int64_t a, std::int64_t b) noexcept;

// Another clip of the same track starts exactly where this one ends.
bool clip_has_right_neighbour(const models::Project& project, const models::Clip& clip);
// The first clip of an Audio track (tracks in display order) in the link group.
std::optional<models::ClipId> find_linked_audio_companion(const models::Project& project, models::LinkId link);

// Absent: the default; given: finite, 0 <= v < 1, as a 32-bit float.
Checked<float> fraction_or_default(std::string_view name, std::optional<double> value, float fallback);
// A fade length: absent keeps `current`; given must be non-negative, finite, in range and no
// longer than the clip.
Checked<std::int64_t> clip_seconds_to_ticks(const models::Project& project, std::string_view name,
                                            std::optional<double> seconds, std::int64_t current,
                                            const models::Clip& clip);

std::string model_error_text(const models::ModelError& error);

}  // namespace velmora::ai::validate_detail
