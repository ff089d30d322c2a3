#include "velmora/models/edits/look.hpp"

#include <string>

#include "edits/messages.hpp"
#include "edits/support.hpp"

namespace velmora::models {

using namespace edits_detail;

ModelResult<Clip*> project_require_visual_media_clip(Project& project, ClipId id, std::string_view feature) {
  ModelResult<ClipPlace> place = locate_visual_clip(project, id);
  if (!place) return err(std::move(place).error());
  if (!place->clip->content.is_media()) return err(invalid(msg::needs_media(feature)));
  return place->clip;
}

ModelResult<void> project_set_clip_crop(Project& project, ClipId id, const CropRect& crop, bool flip_h, bool flip_v) {
  if (ModelResult<void> valid = crop_rect_validate(crop); !valid) return valid;
  ModelResult<ClipPlace> place = locate_visual_clip(project, id);
  if (!place) return err(std::move(place).error());
  Clip& c = *place->clip;
  c.crop = crop;
  c.flip_h = flip_h;
  c.flip_v = flip_v;
  return {};
}

ModelResult<void> project_set_clip_filter(Project& project, ClipId id, std::optional<Filter> filter) {
  if (filter) {
    if (ModelResult<void> valid = filter_validate(*filter); !valid) return valid;
  }
  ModelResult<ClipPlace> place = locate_visual_clip(project, id);
  if (!place) return err(std::move(place).error());
  place->clip->filter = std::move(filter);
  return {};
}

ModelResult<void> project_set_clip_lut(Project& project, ClipId id, std::optional<Lut> lut) {
  if (lut) {
    if (ModelResult<void> valid = lut_validate(*lut); !valid) return valid;
  }
  ModelResult<ClipPlace> place = locate_visual_clip(project, id);
  if (!place) return err(std::move(place).error());
  place->clip->lut = std::move(lut);
  return {};
}

ModelResult<void> project_set_clip_adjustments(Project& project, ClipId id, const ColorAdjustments& adjust) {
  if (ModelResult<void> valid = color_adjustments_validate(adjust); !valid) return valid;
  ModelResult<ClipPlace> place = locate_visual_clip(project, id);
  if (!place) return err(std::move(place).error());
  place->clip->adjust = adjust;
  return {};
}

ModelResult<void> project_set_clip_mask(Project& project, ClipId id, std::optional<Mask> mask) {
  if (mask) {
    if (ModelResult<void> valid = mask_feather_validate(mask->feather); !valid) return valid;
  }
  ModelResult<Clip*> clip = project_require_visual_media_clip(project, id, msg::kFeatureMask);
  if (!clip) return err(std::move(clip).error());
  (*clip)->mask = mask;
  return {};
}

ModelResult<void> project_set_clip_chroma_key(Project& project, ClipId id, std::optional<ChromaKey> key) {
  if (key) {
    if (ModelResult<void> valid = chroma_key_validate(*key); !valid) return valid;
  }
  ModelResult<Clip*> clip = project_require_visual_media_clip(project, id, msg::kFeatureChromaKey);
  if (!clip) return err(std::move(clip).error());
  (*clip)->chroma_key = key;
  return {};
}

ModelResult<void> project_set_clip_stabilize(Project& project, ClipId id, std::optional<StabilizeLevel> level) {
  ModelResult<Clip*> clip = project_require_visual_media_clip(project, id, msg::kFeatureStabilization);
  if (!clip) return err(std::move(clip).error());
  Clip& c = **clip;
  const ClipSource::Media* content = c.content.media();
  const MediaSource* media = content != nullptr ? project_media_by_id(project, content->media) : nullptr;
  if (media != nullptr && media->is_image) return err(invalid(std::string(msg::kStabilizeNeedsVideo)));
  c.stabilize = level;
  return {};
}

ModelResult<void> project_set_clip_animation(Project& project, ClipId id, AnimationSlot slot,
                                             std::optional<AnimationRef> animation) {
  // The track comes first; the catalogue is checked before the clip itself is fetched.
  ModelResult<ClipPlace> track = locate_visual_track(project, id);
  if (!track) return err(std::move(track).error());
  if (!animation) {
    ModelResult<ClipPlace> place = with_clip(*track, id);
    if (!place) return err(std::move(place).error());
    Clip& c = *place->clip;
    switch (slot) {
      case AnimationSlot::In: c.animation_in.reset(); break;
      case AnimationSlot::Out: c.animation_out.reset(); break;
      case AnimationSlot::Combo: c.animation_combo.reset(); break;
    }
    return {};
  }
  const AnimationDef* def = animation_def_by_id(animation->id);
  if (def == nullptr) return err(invalid(msg::unknown_animation(animation->id)));
  if (def->slot != slot) return err(invalid(msg::animation_wrong_slot(animation->id)));
  ModelResult<ClipPlace> place = with_clip(*track, id);
  if (!place) return err(std::move(place).error());
  Clip& c = *place->clip;
  if (def->text_preset) {
    const Generator* generator = c.content.generator();
    if (generator == nullptr || generator->kind() != GeneratorKind::Text) {
      return err(invalid(msg::animation_text_preset(animation->id)));
    }
  }
  switch (slot) {
    case AnimationSlot::In:
      c.animation_in = std::move(animation);
      c.animation_combo.reset();
      break;
    case AnimationSlot::Out:
      c.animation_out = std::move(animation);
      c.animation_combo.reset();
      break;
    case AnimationSlot::Combo:
      c.animation_combo = std::move(animation);
      c.animation_in.reset();
      c.animation_out.reset();
      break;
  }
  return {};
}

ModelResult<void> project_set_clip_audio_role(Project& project, ClipId id, std::optional<AudioRole> role) {
  ModelResult<ClipPlace> track = locate_track(project, id);
  if (!track) return err(std::move(track).error());
  if (track->track->kind != TrackKind::Audio) {
    return err(ModelError::TrackCannotHoldClip{track->track_id, track->track->kind});
  }
  ModelResult<ClipPlace> place = with_clip(*track, id);
  if (!place) return err(std::move(place).error());
  place->clip->audio_role = role;
  return {};
}

}  // namespace velmora::models
