#pragma once
// Generated clip edits: create a clip that draws its own content (text, colour, shape, sticker,
// Lottie, effect/filter/adjustment layer) and replace the content of an existing one. A text
// generator naming a text-effect preset gets the preset's shadow, stroke and background (an
// absent value clears the style's one); the generator is then checked with generator_validate.

#include "velmora/core/time.hpp"
#include "velmora/models/error.hpp"
#include "velmora/models/generator.hpp"
#include "velmora/models/project.hpp"

namespace velmora::models {

// Copies the named preset's decorations over a text generator's style; "unknown text effect
// '<id>'" for a preset that is not built in. Other generators pass unchanged.
ModelResult<void> generator_apply_text_effect_preset(Generator& generator);

// Checks in order: RateMismatch (range start not at the timeline rate), InvalidTimeRange
// (duration below 1), the preset, generator_validate; the track is examined last, by the
// insertion (TrackNotFound, TrackCannotHoldClip, ClipOverlap).
ModelResult<ClipId> project_add_generated_clip(Project& project, TrackId track, Generator generator,
                                               const core::TimeRange& range);

// Replaces a generated clip's content; its id, timing, transform, effects and looks stay. A media
// clip, or a generator its track kind does not take, is refused with TrackCannotHoldClip.
ModelResult<void> project_set_generator(Project& project, ClipId id, Generator generator);

}  // namespace velmora::models
