#pragma once
// Look edits: crop and flips, colour filter, LUT, colour adjustments, mask, chroma key,
// stabilization, entrance/exit/combo animations, and the clip's audio role. Each replaces one
// whole field (an absent value clears it) and refuses before it changes anything.
//
// The record's own value check comes first (an invalid crop on an unknown clip reports the crop
// error), then the visual track check: ClipNotFound, TrackNotFound, and TrackCannotHoldClip for a
// clip on an Audio track. Masks, chroma keys and stabilization also need a media clip
// ("<feature> requires a media-backed clip"), also when clearing.

#include <optional>

#include "velmora/models/catalogue.hpp"
#include "velmora/models/clip.hpp"
#include "velmora/models/error.hpp"
#include "velmora/models/looks.hpp"
#include "velmora/models/project.hpp"

namespace velmora::models {

ModelResult<void> project_set_clip_crop(Project& project, ClipId id, const CropRect& crop, bool flip_h, bool flip_v);
ModelResult<void> project_set_clip_filter(Project& project, ClipId id, std::optional<Filter> filter);
ModelResult<void> project_set_clip_lut(Project& project, ClipId id, std::optional<Lut> lut);
ModelResult<void> project_set_clip_adjustments(Project& project, ClipId id, const ColorAdjustments& adjust);
ModelResult<void> project_set_clip_mask(Project& project, ClipId id, std::optional<Mask> mask);
ModelResult<void> project_set_clip_chroma_key(Project& project, ClipId id, std::optional<ChromaKey> key);
// Also refused (set or clear) for a still image: "stabilization requires video (stills have no
// motion)". Media missing from the pool skips that test.
ModelResult<void> project_set_clip_stabilize(Project& project, ClipId id, std::optional<StabilizeLevel> level);

// The track check comes before the catalogue. An animation must be of the requested slot, and a
// text preset needs a text clip. Storing In or Out clears the combo; storing Combo clears In and
// Out; clearing touches that slot only.
ModelResult<void> project_set_clip_animation(Project& project, ClipId id, AnimationSlot slot,
                                             std::optional<AnimationRef> animation);

// Only clips on Audio tracks have a role; any other kind gives TrackCannotHoldClip naming it.
ModelResult<void> project_set_clip_audio_role(Project& project, ClipId id, std::optional<AudioRole> role);

// The shared check of the media-only looks: the visual track check, the clip, then Media content
// (else "<feature> requires a media-backed clip").
ModelResult<Clip*> project_require_visual_media_clip(Project& project, ClipId id, std::string_view feature);

}  // namespace velmora::models
