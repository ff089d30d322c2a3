#pragma once
// Putting media on the timeline and changing what a media clip shows: new media clips (and the
// values every new clip starts from), pointing a clip at other media, building the clip of a
// freeze frame or of extracted audio (builders only: the caller places the result), marking
// template slots and editable texts, and where a clip's beat marks fall on the timeline.

#include <cstdint>
#include <optional>
#include <vector>

#include "velmora/core/time.hpp"
#include "velmora/models/clip.hpp"
#include "velmora/models/error.hpp"
#include "velmora/models/project.hpp"

namespace velmora::models {

// A clip with the new-clip values: the given id, content and range; link none; default
// transform (position 0,0, anchor 0.5,0.5, scale 1, rotation 0, opacity 1); speed 1/1, no ramp,
// not reversed; volume 1, pitch kept, no fades, no denoise; whole-frame crop, no flips; no
// effects, beats, looks, animations, role or slot; not a freeze frame, text not editable.
Clip clip_new(ClipId id, ClipSource content, core::TimeRange timeline);

// Checks in order: MediaNotFound, RateMismatch (source start not at the media's rate, then `at`
// not at the timeline rate), InvalidTimeRange (source duration below 1), SourceOutOfBounds
// (negative start, or past the media's end unless it is a still image); the clip is as long as
// the source at the timeline rate (at least 1 tick), then inserted (its refusals as they come).
ModelResult<ClipId> project_insert_media_clip(Project& project, TrackId track, MediaId media,
                                              const core::TimeRange& source, core::RationalTime at);

// Points a media clip (or a generated clip on a Video or Audio track) at other media; timing,
// speed, transform and effects stay. Freeze frames are refused.
ModelResult<void> project_replace_clip_media(Project& project, ClipId id, MediaId media,
                                             const core::TimeRange& source);

// The clip showing source frame `frame` still over `range`: a copy with a fresh id and no link,
// the transform and effect parameters frozen at the sampled tick, and the sound, speed, beats,
// fades, animations and slot reset.
ModelResult<Clip> clip_make_freeze_frame(const Clip& clip, core::RationalTime frame, const core::TimeRange& range);

// The audio-only copy of a media clip (new-clip values plus its source, timing, speed and sound
// settings; role "extracted").
ModelResult<Clip> clip_make_extracted_audio(const Clip& clip);

// Clearing needs only the clip. Setting needs a media clip and a slot that fits the track: an
// Audio track takes only "AudioOnly" slots, and no other track takes one.
ModelResult<void> project_set_clip_replaceable(Project& project, ClipId id, std::optional<Replaceable> slot);

// Text generator clips only.
ModelResult<void> project_set_text_editable(Project& project, ClipId id, bool editable);

// The timeline ticks of the clip's beat marks inside its source range, ascending (mirrored for a
// reversed clip). Empty for generated clips.
std::vector<std::int64_t> clip_beat_ticks(const Clip& clip);

}  // namespace velmora::models
