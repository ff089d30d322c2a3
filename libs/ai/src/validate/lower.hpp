#pragma once
// One lowering per edit command: its checks in order, then the engine edit it becomes.

#include "velmora/ai/validate/validate.hpp"
#include "velmora/ai/wire/commands.hpp"
#include "velmora/models/project.hpp"

namespace velmora::ai::validate_detail {

Validated lower(const AddTrack& c, const models::Project& p);
Validated lower(const AddClip& c, const models::Project& p);
Validated lower(const ExtractAudio& c, const models::Project& p);
Validated lower(const DuplicateClip& c, const models::Project& p);
Validated lower(const AddGenerated& c, const models::Project& p);
Validated lower(const SetGenerator& c, const models::Project& p);
Validated lower(const SetClipTransform& c, const models::Project& p);
Validated lower(const SetClipCrop& c, const models::Project& p);
Validated lower(const AddEffect& c, const models::Project& p);
Validated lower(const RemoveEffect& c, const models::Project& p);
Validated lower(const MoveEffect& c, const models::Project& p);
Validated lower(const SetEffectParam& c, const models::Project& p);
Validated lower(const AddTransition& c, const models::Project& p);
Validated lower(const RemoveTransition& c, const models::Project& p);
Validated lower(const SetTransition& c, const models::Project& p);
Validated lower(const SetParamKeyframe& c, const models::Project& p);
Validated lower(const RemoveParamKeyframe& c, const models::Project& p);
Validated lower(const SetParamConstant& c, const models::Project& p);
Validated lower(const SetClipSpeed& c, const models::Project& p);
Validated lower(const SetSpeedCurve& c, const models::Project& p);
Validated lower(const SetClipPitch& c, const models::Project& p);
Validated lower(const SetClipAudio& c, const models::Project& p);
Validated lower(const SetDenoise& c, const models::Project& p);
Validated lower(const SetClipMask& c, const models::Project& p);
Validated lower(const SetClipChroma& c, const models::Project& p);
Validated lower(const SetClipStabilize& c, const models::Project& p);
Validated lower(const SetClipFilter& c, const models::Project& p);
Validated lower(const SetClipAdjustments& c, const models::Project& p);
Validated lower(const SetClipAnimation& c, const models::Project& p);
Validated lower(const SetAudioRole& c, const models::Project& p);
Validated lower(const SplitClip& c, const models::Project& p);
Validated lower(const TrimClip& c, const models::Project& p);
Validated lower(const MoveClip& c, const models::Project& p);
Validated lower(const RemoveClip& c, const models::Project& p);
Validated lower(const RemoveTrack& c, const models::Project& p);
Validated lower(const SetTrackEnabled& c, const models::Project& p);
Validated lower(const SetTrackMuted& c, const models::Project& p);
Validated lower(const SetTrackLocked& c, const models::Project& p);
Validated lower(const RippleDelete& c, const models::Project& p);
Validated lower(const ShiftClips& c, const models::Project& p);
Validated lower(const RippleInsert& c, const models::Project& p);
Validated lower(const LinkClips& c, const models::Project& p);
Validated lower(const UnlinkClips& c, const models::Project& p);
Validated lower(const AddMarker& c, const models::Project& p);
Validated lower(const RemoveMarker& c, const models::Project& p);
Validated lower(const SetMarker& c, const models::Project& p);
Validated lower(const SetCanvas& c, const models::Project& p);

}  // namespace velmora::ai::validate_detail
