#pragma once
// Every checked edit operation on a project, for callers that dispatch them all (the edit
// engine). Each operation checks its arguments and the project first and changes nothing when it
// refuses; what it returns (an old value, a removed clip, a new id) is what an undo step needs.
//
//   transitions.hpp  transitions at clip junctions; snapshot, restore and prune of all lists
//   audio_speed.hpp  volume, fades, beats, pitch lock, noise reduction, speed, speed ramps, removal
//   look.hpp         crop, filter, LUT, adjustments, mask, chroma key, stabilization, animations
//   split_trim.hpp   split at a tick, trim to a new range
//   layout.hpp       ripple shift, ripple delete, move, duplicate
//   params.hpp       effect chain, effect parameters, transform, per-parameter constants/keyframes
//   media.hpp        new media clips, media replacement, freeze frames, audio extraction, slots
//   generated.hpp    new generated clips, generator replacement, text-effect presets

#include "velmora/models/edits/audio_speed.hpp"
#include "velmora/models/edits/generated.hpp"
#include "velmora/models/edits/layout.hpp"
#include "velmora/models/edits/look.hpp"
#include "velmora/models/edits/media.hpp"
#include "velmora/models/edits/params.hpp"
#include "velmora/models/edits/split_trim.hpp"
#include "velmora/models/edits/transitions.hpp"
