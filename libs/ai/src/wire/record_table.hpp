#pragma once
// The field tables of every wire record: the three generator bodies, the three nested records
// and the 47 command records. Each row gives the wire key, the schema description (none when
// absent) and, where it matters, the id kind, the null-allowed presence and length limits; the
// member's C++ type supplies the value form. Nested types come first: a table may only use
// records already described above it.

#include "velmora/ai/wire/commands.hpp"
#include "wire/value_codec.hpp"

namespace velmora::ai::wire_detail {

template <>
struct RecordInfo<WireGenerator::Text> {
  static constexpr std::string_view name = "WireGenerator::Text";
  static constexpr std::string_view expected = "struct variant WireGenerator::Text";
  static constexpr std::string_view description =
      "A title / text layer (rendered with the default style; styling is\npreserved when replacing the text of an existing text clip).";
  static constexpr bool variant_body = true;
  static constexpr FieldDesc<WireGenerator::Text> fields[] = {
      field<&WireGenerator::Text::content>("content", "The text to display."),
  };
};

template <>
struct RecordInfo<WireGenerator::Solid> {
  static constexpr std::string_view name = "WireGenerator::Solid";
  static constexpr std::string_view expected = "struct variant WireGenerator::Solid";
  static constexpr std::string_view description = "A solid color fill covering the canvas.";
  static constexpr bool variant_body = true;
  static constexpr FieldDesc<WireGenerator::Solid> fields[] = {
      field<&WireGenerator::Solid::rgba>("rgba", "Fill color as `[red, green, blue, alpha]`, each 0-255."),
  };
};

template <>
struct RecordInfo<WireGenerator::Shape> {
  static constexpr std::string_view name = "WireGenerator::Shape";
  static constexpr std::string_view expected = "struct variant WireGenerator::Shape";
  static constexpr std::string_view description = "A filled vector shape centered on the canvas.";
  static constexpr bool variant_body = true;
  static constexpr FieldDesc<WireGenerator::Shape> fields[] = {
      field<&WireGenerator::Shape::shape>("shape"),
      field<&WireGenerator::Shape::rgba>("rgba", "Fill color as `[red, green, blue, alpha]`, each 0-255."),
      field<&WireGenerator::Shape::width>(
          "width",
          "Width in reference pixels (1080px-tall canvas). Omit to keep the\nclip's current size when editing an existing shape."),
      field<&WireGenerator::Shape::height>("height",
                                          "Height in reference pixels. Omit to keep the clip's current size."),
  };
};

template <>
struct RecordInfo<WireFilter> {
  static constexpr std::string_view name = "WireFilter";
  static constexpr std::string_view expected = "struct WireFilter";
  static constexpr std::string_view description =
      "A color-grade filter preset and blend intensity.";
  static constexpr FieldDesc<WireFilter> fields[] = {
      field<&WireFilter::id>("id",
          "Catalog id (e.g. \"vivid\", \"warm\", \"noir\")."),
      field<&WireFilter::intensity>("intensity",
          "Blend of the graded result over the original, 0 … 1. Defaults to 0.8."),
  };
};

template <>
struct RecordInfo<WireMask> {
  static constexpr std::string_view name = "WireMask";
  static constexpr std::string_view expected = "struct WireMask";
  static constexpr std::string_view description =
      "A shaped alpha mask on a media-backed visual clip.";
  static constexpr FieldDesc<WireMask> fields[] = {
      field<&WireMask::kind>("kind"),
      field<&WireMask::feather>("feather",
          "Edge softness, 0 (hard) … 1 (fully feathered). Defaults to 0."),
      field<&WireMask::invert>("invert",
          "Keep the outside instead of the inside."),
  };
};

template <>
struct RecordInfo<WireChromaKey> {
  static constexpr std::string_view name = "WireChromaKey";
  static constexpr std::string_view expected = "struct WireChromaKey";
  static constexpr std::string_view description =
      "Chroma key settings for green-screen style removal.";
  static constexpr FieldDesc<WireChromaKey> fields[] = {
      field<&WireChromaKey::rgb>("rgb",
          "Key color as `[red, green, blue]`, each 0-255."),
      field<&WireChromaKey::strength>("strength",
          "Keying strength (tolerance), 0 … 1. Defaults to 0."),
      field<&WireChromaKey::shadow>("shadow",
          "Shadow retention, 0 … 1. Defaults to 0."),
  };
};


template <>
struct RecordInfo<AddTrack> {
  static constexpr std::string_view name = "AddTrack";
  static constexpr std::string_view expected = "struct AddTrack";
  static constexpr std::string_view description =
      "Add a track to the timeline stack.";
  static constexpr FieldDesc<AddTrack> fields[] = {
      field<&AddTrack::kind>("kind"),
      field<&AddTrack::name>("name",
          "Display name, e.g. \"V2\" or \"Music\"."),
      field<&AddTrack::index>("index",
          "Stack position (0 = bottom layer, composited first). Omit to add on\ntop of the stack."),
  };
};

template <>
struct RecordInfo<AddClip> {
  static constexpr std::string_view name = "AddClip";
  static constexpr std::string_view expected = "struct AddClip";
  static constexpr std::string_view description =
      "Place a trimmed range of imported media on a video or audio track.";
  static constexpr FieldDesc<AddClip> fields[] = {
      field<&AddClip::track>("track",
          "Target track id.").ids(WireIdKind::Track),
      field<&AddClip::media>("media",
          "Media pool id of the source file.").ids(WireIdKind::Media),
      field<&AddClip::source_start>("source_start",
          "In-point within the source media, in seconds."),
      field<&AddClip::source_duration>("source_duration",
          "Length of the source range to use, in seconds."),
      field<&AddClip::start>("start",
          "Where the clip begins on the timeline, in seconds."),
  };
};

template <>
struct RecordInfo<ExtractAudio> {
  static constexpr std::string_view name = "ExtractAudio";
  static constexpr std::string_view expected = "struct ExtractAudio";
  static constexpr std::string_view description =
      "Detach a video clip's embedded sound onto an explicit audio track.";
  static constexpr FieldDesc<ExtractAudio> fields[] = {
      field<&ExtractAudio::clip>("clip",
          "Source media clip on a video track.").ids(WireIdKind::Clip),
      field<&ExtractAudio::track>("track",
          "Target unlocked audio track. This is required: call `add_track` first\nwhen no suitable audio lane exists, then use its returned id.").ids(WireIdKind::Track),
  };
};

template <>
struct RecordInfo<DuplicateClip> {
  static constexpr std::string_view name = "DuplicateClip";
  static constexpr std::string_view expected = "struct DuplicateClip";
  static constexpr std::string_view description =
      "Make a deep property-preserving copy of one clip at an explicit target\ntrack and timeline start. The copy receives a fresh unlinked clip id.";
  static constexpr bool strict = true;
  static constexpr FieldDesc<DuplicateClip> fields[] = {
      field<&DuplicateClip::clip>("clip",
          "Source clip to copy.").ids(WireIdKind::Clip),
      field<&DuplicateClip::to_track>("to_track",
          "Explicit destination track id.").ids(WireIdKind::Track),
      field<&DuplicateClip::start>("start",
          "Explicit destination start in timeline seconds."),
  };
};

template <>
struct RecordInfo<AddGenerated> {
  static constexpr std::string_view name = "AddGenerated";
  static constexpr std::string_view expected = "struct AddGenerated";
  static constexpr std::string_view description =
      "Place a generated clip (text, solid color, shape) on a matching track.";
  static constexpr FieldDesc<AddGenerated> fields[] = {
      field<&AddGenerated::track>("track",
          "Target track id. Text goes on text tracks; solids and shapes go on\nsticker (overlay) tracks.").ids(WireIdKind::Track),
      field<&AddGenerated::generator>("generator",
          "The content to generate, as a tagged object — e.g.\n`{\"type\": \"text\", \"content\": \"Hello\"}`,\n`{\"type\": \"solid\", \"rgba\": [0, 0, 0, 255]}`, or\n`{\"type\": \"shape\", \"shape\": \"ellipse\", \"rgba\": [255, 0, 0, 255]}`."),
      field<&AddGenerated::start>("start",
          "Where the clip begins on the timeline, in seconds."),
      field<&AddGenerated::duration>("duration",
          "Clip length on the timeline, in seconds."),
  };
};

template <>
struct RecordInfo<SetGenerator> {
  static constexpr std::string_view name = "SetGenerator";
  static constexpr std::string_view expected = "struct SetGenerator";
  static constexpr std::string_view description =
      "Replace a generated clip's content (edit a title's text, recolor a\nshape). Rejected for media-backed clips. Replacing the text of a text\nclip keeps its current styling.";
  static constexpr FieldDesc<SetGenerator> fields[] = {
      field<&SetGenerator::clip>("clip",
          "The generated clip to modify.").ids(WireIdKind::Clip),
      field<&SetGenerator::generator>("generator",
          "The replacement content, as a tagged object — e.g.\n`{\"type\": \"text\", \"content\": \"Hello\"}`,\n`{\"type\": \"solid\", \"rgba\": [0, 0, 0, 255]}`, or\n`{\"type\": \"shape\", \"shape\": \"ellipse\", \"rgba\": [255, 0, 0, 255]}`."),
  };
};

template <>
struct RecordInfo<SetClipTransform> {
  static constexpr std::string_view name = "SetClipTransform";
  static constexpr std::string_view expected = "struct SetClipTransform";
  static constexpr std::string_view description =
      "Change a clip's placement on the canvas. Omitted fields keep their\ncurrent value. Rejected for clips on audio tracks.";
  static constexpr FieldDesc<SetClipTransform> fields[] = {
      field<&SetClipTransform::clip>("clip").ids(WireIdKind::Clip),
      field<&SetClipTransform::position_x>("position_x",
          "Horizontal offset of the content center from the canvas center, as a\nfraction of canvas width (+ is right; 0.5 puts the center on the\nright edge)."),
      field<&SetClipTransform::position_y>("position_y",
          "Vertical offset of the content center from the canvas center, as a\nfraction of canvas height (+ is down)."),
      field<&SetClipTransform::anchor_x>("anchor_x",
          "Horizontal anchor within the content bounds (0 = left, 0.5 = center)."),
      field<&SetClipTransform::anchor_y>("anchor_y",
          "Vertical anchor within the content bounds (0 = top, 0.5 = center)."),
      field<&SetClipTransform::scale>("scale",
          "Uniform scale; 1.0 fits the content inside the canvas (100%)."),
      field<&SetClipTransform::rotation>("rotation",
          "Clockwise rotation in degrees about the content center."),
      field<&SetClipTransform::opacity>("opacity",
          "Layer opacity, 0.0 (transparent) to 1.0 (opaque)."),
  };
};

template <>
struct RecordInfo<SetClipCrop> {
  static constexpr std::string_view name = "SetClipCrop";
  static constexpr std::string_view expected = "struct SetClipCrop";
  static constexpr std::string_view description =
      "Crop a clip to a sub-region of its frame and/or mirror it. Crop values\nare the fractions trimmed off each edge (left 0.25 removes the left\nquarter); the kept region aspect-fits the canvas exactly like the full\nframe did, so cropping never moves the layer. Omitted fields keep\ntheir current value. Rejected for clips on audio tracks.";
  static constexpr FieldDesc<SetClipCrop> fields[] = {
      field<&SetClipCrop::clip>("clip").ids(WireIdKind::Clip),
      field<&SetClipCrop::left>("left",
          "Fraction of the frame width trimmed off the left edge (0–1). Omit\nto keep the current value; 0 restores the edge."),
      field<&SetClipCrop::top>("top",
          "Fraction of the frame height trimmed off the top edge (0–1)."),
      field<&SetClipCrop::right>("right",
          "Fraction of the frame width trimmed off the right edge (0–1)."),
      field<&SetClipCrop::bottom>("bottom",
          "Fraction of the frame height trimmed off the bottom edge (0–1)."),
      field<&SetClipCrop::flip_h>("flip_h",
          "Mirror the content left-right. Omit to keep the current state."),
      field<&SetClipCrop::flip_v>("flip_v",
          "Mirror the content top-bottom. Omit to keep the current state."),
  };
};

template <>
struct RecordInfo<AddEffect> {
  static constexpr std::string_view name = "AddEffect";
  static constexpr std::string_view expected = "struct AddEffect";
  static constexpr std::string_view description =
      "Add a visual effect to the end of a clip's effect chain. Effects run on\nthe placed layer before it composites, in chain order. Use\n`describe_project` to see a clip's current effects and their indices.\nRejected for clips on audio tracks.";
  static constexpr FieldDesc<AddEffect> fields[] = {
      field<&AddEffect::clip>("clip").ids(WireIdKind::Clip),
      field<&AddEffect::effect>("effect",
          "Effect id from the catalog, e.g. `gaussian_blur` or `vignette`."),
  };
};

template <>
struct RecordInfo<RemoveEffect> {
  static constexpr std::string_view name = "RemoveEffect";
  static constexpr std::string_view expected = "struct RemoveEffect";
  static constexpr std::string_view description =
      "Remove an effect from a clip's chain by its position (0 = the first\neffect). See `describe_project` for the current chain order.";
  static constexpr FieldDesc<RemoveEffect> fields[] = {
      field<&RemoveEffect::clip>("clip").ids(WireIdKind::Clip),
      field<&RemoveEffect::index>("index",
          "Index of the effect in the clip's chain (0 = first)."),
  };
};

template <>
struct RecordInfo<MoveEffect> {
  static constexpr std::string_view name = "MoveEffect";
  static constexpr std::string_view expected = "struct MoveEffect";
  static constexpr std::string_view description =
      "Reorder one effect within a clip's chain. Both indices address the current\npre-move chain; `to_index` is the moved effect's final index after removal\nand insertion. Use `describe_project` to inspect the current order.";
  static constexpr FieldDesc<MoveEffect> fields[] = {
      field<&MoveEffect::clip>("clip").ids(WireIdKind::Clip),
      field<&MoveEffect::from_index>("from_index",
          "Current index of the effect to move (0 = first)."),
      field<&MoveEffect::to_index>("to_index",
          "Final index for the moved effect (0 = first)."),
  };
};

template <>
struct RecordInfo<SetEffectParam> {
  static constexpr std::string_view name = "SetEffectParam";
  static constexpr std::string_view expected = "struct SetEffectParam";
  static constexpr std::string_view description =
      "Set one parameter of an effect already on a clip to a fixed value. The\nvalue is range-checked against the catalog. Use `set_param_keyframe`\nwith an effect param to animate it instead.";
  static constexpr FieldDesc<SetEffectParam> fields[] = {
      field<&SetEffectParam::clip>("clip").ids(WireIdKind::Clip),
      field<&SetEffectParam::index>("index",
          "Index of the effect in the clip's chain (0 = first)."),
      field<&SetEffectParam::param>("param",
          "Parameter name, e.g. `radius` (gaussian_blur) or `amount` (vignette)."),
      field<&SetEffectParam::value>("value",
          "New value (clamped to the parameter's catalog range)."),
  };
};

template <>
struct RecordInfo<AddTransition> {
  static constexpr std::string_view name = "AddTransition";
  static constexpr std::string_view expected = "struct AddTransition";
  static constexpr std::string_view description =
      "Add a transition at the junction where `clip` abuts the next clip on its\ntrack. `clip` must butt directly against a following clip (same track, the\nnext clip starts exactly where this one ends). Rejected for clips on audio\ntracks and clips with no abutting neighbor.";
  static constexpr FieldDesc<AddTransition> fields[] = {
      field<&AddTransition::clip>("clip").ids(WireIdKind::Clip),
      field<&AddTransition::transition>("transition",
          "Transition id from the catalog, e.g. `crossfade` or `dip_to_black`."),
  };
};

template <>
struct RecordInfo<RemoveTransition> {
  static constexpr std::string_view name = "RemoveTransition";
  static constexpr std::string_view expected = "struct RemoveTransition";
  static constexpr std::string_view description =
      "Remove the transition at `clip`'s right junction. See `describe_project`\nfor which clips currently carry one.";
  static constexpr FieldDesc<RemoveTransition> fields[] = {
      field<&RemoveTransition::clip>("clip").ids(WireIdKind::Clip),
  };
};

template <>
struct RecordInfo<SetTransition> {
  static constexpr std::string_view name = "SetTransition";
  static constexpr std::string_view expected = "struct SetTransition";
  static constexpr std::string_view description =
      "Set the duration (in seconds) of the transition at `clip`'s right junction.\nThe window is centered on the cut.";
  static constexpr FieldDesc<SetTransition> fields[] = {
      field<&SetTransition::clip>("clip").ids(WireIdKind::Clip),
      field<&SetTransition::seconds>("seconds",
          "New window length in seconds (must be positive)."),
  };
};

template <>
struct RecordInfo<SetParamKeyframe> {
  static constexpr std::string_view name = "SetParamKeyframe";
  static constexpr std::string_view expected = "struct SetParamKeyframe";
  static constexpr std::string_view description =
      "Add or replace a keyframe on one animatable clip property, making the\nproperty animate over time. The first keyframe on a property turns its\nfixed value into a curve.";
  static constexpr FieldDesc<SetParamKeyframe> fields[] = {
      field<&SetParamKeyframe::clip>("clip").ids(WireIdKind::Clip),
      field<&SetParamKeyframe::param>("param"),
      field<&SetParamKeyframe::at>("at",
          "Timeline position of the keyframe, in seconds. Must fall inside the\nclip."),
      field<&SetParamKeyframe::value>("value",
          "New value for `scale` / `rotation` / `opacity`. Ignored for\n`position`."),
      field<&SetParamKeyframe::position>("position",
          "New `[x, y]` for `position` (fractions of canvas size from center,\n+x right, +y down). Ignored for scalar params."),
      field<&SetParamKeyframe::easing>("easing",
          "Interpolation toward the next keyframe. Defaults to linear."),
  };
};

template <>
struct RecordInfo<RemoveParamKeyframe> {
  static constexpr std::string_view name = "RemoveParamKeyframe";
  static constexpr std::string_view expected = "struct RemoveParamKeyframe";
  static constexpr std::string_view description =
      "Remove the keyframe at exactly a timeline position on one property.\nRemoving the last keyframe freezes the property at that value.";
  static constexpr FieldDesc<RemoveParamKeyframe> fields[] = {
      field<&RemoveParamKeyframe::clip>("clip").ids(WireIdKind::Clip),
      field<&RemoveParamKeyframe::param>("param"),
      field<&RemoveParamKeyframe::at>("at",
          "Timeline position of the keyframe to remove, in seconds."),
  };
};

template <>
struct RecordInfo<SetParamConstant> {
  static constexpr std::string_view name = "SetParamConstant";
  static constexpr std::string_view expected = "struct SetParamConstant";
  static constexpr std::string_view description =
      "Set one animatable property to a fixed value, removing all its\nkeyframes (stops the animation).";
  static constexpr FieldDesc<SetParamConstant> fields[] = {
      field<&SetParamConstant::clip>("clip").ids(WireIdKind::Clip),
      field<&SetParamConstant::param>("param"),
      field<&SetParamConstant::value>("value",
          "New value for `scale` / `rotation` / `opacity`. Ignored for\n`position`."),
      field<&SetParamConstant::position>("position",
          "New `[x, y]` for `position`. Ignored for scalar params."),
  };
};

template <>
struct RecordInfo<SetClipSpeed> {
  static constexpr std::string_view name = "SetClipSpeed";
  static constexpr std::string_view expected = "struct SetClipSpeed";
  static constexpr std::string_view description =
      "Change a media clip's constant playback speed and/or direction. The clip\nkeeps its timeline start and source footage; its timeline length\nre-derives from the speed (a 2x clip takes half the time). Audio\ntime-stretches to match (pitch preserved by default; see set_clip_pitch).\nNot valid for generated clips (text/solid/shape).";
  static constexpr FieldDesc<SetClipSpeed> fields[] = {
      field<&SetClipSpeed::clip>("clip",
          "The media clip to retime.").ids(WireIdKind::Clip),
      field<&SetClipSpeed::speed>("speed",
          "Playback rate multiplier: 2.0 plays at double speed (half as long on\nthe timeline), 0.5 is half-speed slow motion. Allowed range 0.05 to\n100. Omit to keep the current speed."),
      field<&SetClipSpeed::reversed>("reversed",
          "Play the clip's footage backwards. Omit to keep the current\ndirection."),
  };
};

template <>
struct RecordInfo<SetSpeedCurve> {
  static constexpr std::string_view name = "SetSpeedCurve";
  static constexpr std::string_view expected = "struct SetSpeedCurve";
  static constexpr std::string_view description =
      "Apply (or clear) a speed ramp on a media clip: its playback\nspeed varies across its length following a named preset, instead of a\nsingle constant speed. The clip keeps its source footage; its timeline\nlength re-derives from the ramp's average speed. The audio time-stretches\nalong the ramp. Not valid for generated clips.";
  static constexpr FieldDesc<SetSpeedCurve> fields[] = {
      field<&SetSpeedCurve::clip>("clip",
          "The media clip to ramp.").ids(WireIdKind::Clip),
      field<&SetSpeedCurve::preset>("preset",
          "Named ramp preset: \"ramp_up\" (slow→fast), \"ramp_down\" (fast→slow),\n\"montage\" (fast/slow/fast), \"hero\" (dip to slow-mo on the action),\n\"bullet\" (fast / hard slow / fast). Omit or set null to clear the ramp\nback to a constant speed."),
  };
};

template <>
struct RecordInfo<SetClipPitch> {
  static constexpr std::string_view name = "SetClipPitch";
  static constexpr std::string_view expected = "struct SetClipPitch";
  static constexpr std::string_view description =
      "Lock or unlock a retimed media clip's pitch. When\npreserved (the default), the audio time-stretches and keeps its original\npitch; when not, pitch rides the playback speed — the \"chipmunk\" effect on\na sped-up clip, a deep growl on a slowed one. Only affects sound on a\nretimed clip (a speed change, reverse, or ramp). Not valid for generated\nclips.";
  static constexpr FieldDesc<SetClipPitch> fields[] = {
      field<&SetClipPitch::clip>("clip",
          "The media clip whose pitch handling to set.").ids(WireIdKind::Clip),
      field<&SetClipPitch::preserve_pitch>("preserve_pitch",
          "True keeps the original pitch (time-stretch); false lets the pitch\nfollow the playback speed."),
  };
};

template <>
struct RecordInfo<SetClipAudio> {
  static constexpr std::string_view name = "SetClipAudio";
  static constexpr std::string_view expected = "struct SetClipAudio";
  static constexpr std::string_view description =
      "Set a clip's audio mix: a constant volume gain plus linear fade-in/out\nramps. Volume 1.0 is unchanged, 0.0 mutes, 2.0 doubles (max 10). Fades\nare seconds of ramp at the clip's head/tail. A video clip keeps its own\nsound, so target it directly; only when a clip's audio was separated onto a\nlinked audio lane do you target that clip instead.";
  static constexpr FieldDesc<SetClipAudio> fields[] = {
      field<&SetClipAudio::clip>("clip",
          "The media clip to adjust — a video clip with sound, or an audio clip.").ids(WireIdKind::Clip),
      field<&SetClipAudio::volume>("volume",
          "Gain multiplier: 0.0 mutes, 1.0 keeps the recorded level, up to a\nmaximum of 10. Omit to keep the current volume."),
      field<&SetClipAudio::fade_in>("fade_in",
          "Fade-in duration in seconds from the clip's start (0 removes the\nfade). Omit to keep the current fade-in."),
      field<&SetClipAudio::fade_out>("fade_out",
          "Fade-out duration in seconds ending at the clip's end (0 removes the\nfade). Omit to keep the current fade-out."),
  };
};

template <>
struct RecordInfo<SetDenoise> {
  static constexpr std::string_view name = "SetDenoise";
  static constexpr std::string_view expected = "struct SetDenoise";
  static constexpr std::string_view description =
      "Turn noise reduction on or off for a media clip.\nRuns the clip's audio through a speech-preserving denoiser that suppresses\nsteady background noise — fan hum, hiss, air-conditioning, room tone — while\nkeeping voice. Best on clips with a constant background drone. A video clip\nkeeps its own sound, so target it directly; only when its audio was\nseparated onto a linked audio lane do you target that clip instead. Not\nvalid for generated clips.";
  static constexpr FieldDesc<SetDenoise> fields[] = {
      field<&SetDenoise::clip>("clip",
          "The media clip to clean.").ids(WireIdKind::Clip),
      field<&SetDenoise::denoise>("denoise",
          "True turns noise reduction on, false off."),
  };
};

template <>
struct RecordInfo<SetClipMask> {
  static constexpr std::string_view name = "SetClipMask";
  static constexpr std::string_view expected = "struct SetClipMask";
  static constexpr std::string_view description =
      "Set (or clear) a per-clip mask on a media-backed visual clip.";
  static constexpr FieldDesc<SetClipMask> fields[] = {
      field<&SetClipMask::clip>("clip").ids(WireIdKind::Clip),
      field<&SetClipMask::mask>("mask",
          "Mask to apply. `null` clears the mask.").nullable(),
  };
};

template <>
struct RecordInfo<SetClipChroma> {
  static constexpr std::string_view name = "SetClipChroma";
  static constexpr std::string_view expected = "struct SetClipChroma";
  static constexpr std::string_view description =
      "Set (or clear) chroma keying on a media-backed visual clip.";
  static constexpr FieldDesc<SetClipChroma> fields[] = {
      field<&SetClipChroma::clip>("clip").ids(WireIdKind::Clip),
      field<&SetClipChroma::chroma>("chroma",
          "Chroma settings. `null` clears chroma key.").nullable(),
  };
};

template <>
struct RecordInfo<SetClipStabilize> {
  static constexpr std::string_view name = "SetClipStabilize";
  static constexpr std::string_view expected = "struct SetClipStabilize";
  static constexpr std::string_view description =
      "Set (or clear) video stabilization on a media-backed video clip (not stills).";
  static constexpr FieldDesc<SetClipStabilize> fields[] = {
      field<&SetClipStabilize::clip>("clip").ids(WireIdKind::Clip),
      field<&SetClipStabilize::level>("level",
          "Stabilization preset. `null` clears stabilization.").nullable(),
  };
};

template <>
struct RecordInfo<SetClipFilter> {
  static constexpr std::string_view name = "SetClipFilter";
  static constexpr std::string_view expected = "struct SetClipFilter";
  static constexpr std::string_view description =
      "Set (or clear) a color-grade filter preset on any visual clip.";
  static constexpr FieldDesc<SetClipFilter> fields[] = {
      field<&SetClipFilter::clip>("clip").ids(WireIdKind::Clip),
      field<&SetClipFilter::filter>("filter",
          "Filter preset. `null` clears the filter.").nullable(),
  };
};

template <>
struct RecordInfo<SetClipAdjustments> {
  static constexpr std::string_view name = "SetClipAdjustments";
  static constexpr std::string_view expected = "struct SetClipAdjustments";
  static constexpr std::string_view description =
      "Set manual color adjustments on any visual clip. Omitted\nsliders keep their current value; all-neutral clears the grade.";
  static constexpr FieldDesc<SetClipAdjustments> fields[] = {
      field<&SetClipAdjustments::clip>("clip").ids(WireIdKind::Clip),
      field<&SetClipAdjustments::brightness>("brightness"),
      field<&SetClipAdjustments::contrast>("contrast"),
      field<&SetClipAdjustments::saturation>("saturation"),
      field<&SetClipAdjustments::exposure>("exposure"),
      field<&SetClipAdjustments::temperature>("temperature"),
  };
};

template <>
struct RecordInfo<SetClipAnimation> {
  static constexpr std::string_view name = "SetClipAnimation";
  static constexpr std::string_view expected = "struct SetClipAnimation";
  static constexpr std::string_view description =
      "Set (or clear) a look animation preset on any visual clip.";
  static constexpr FieldDesc<SetClipAnimation> fields[] = {
      field<&SetClipAnimation::clip>("clip").ids(WireIdKind::Clip),
      field<&SetClipAnimation::slot>("slot",
          "Which animation slot to set."),
      field<&SetClipAnimation::animation>("animation",
          "Catalog animation id (e.g. \"fade_in\", \"pulse\"). `null` clears the slot.").nullable(),
  };
};

template <>
struct RecordInfo<SetAudioRole> {
  static constexpr std::string_view name = "SetAudioRole";
  static constexpr std::string_view expected = "struct SetAudioRole";
  static constexpr std::string_view description =
      "Tag (or untag) what an audio-lane clip is (music / sfx / voiceover / extracted).";
  static constexpr FieldDesc<SetAudioRole> fields[] = {
      field<&SetAudioRole::clip>("clip").ids(WireIdKind::Clip),
      field<&SetAudioRole::role>("role",
          "Role to apply. `null` clears the tag.").nullable(),
  };
};

template <>
struct RecordInfo<SplitClip> {
  static constexpr std::string_view name = "SplitClip";
  static constexpr std::string_view expected = "struct SplitClip";
  static constexpr std::string_view description =
      "Split a clip at a timeline position into two abutting clips.";
  static constexpr FieldDesc<SplitClip> fields[] = {
      field<&SplitClip::clip>("clip").ids(WireIdKind::Clip),
      field<&SplitClip::at>("at",
          "Timeline position of the cut, in seconds. Must fall strictly inside\nthe clip."),
  };
};

template <>
struct RecordInfo<TrimClip> {
  static constexpr std::string_view name = "TrimClip";
  static constexpr std::string_view expected = "struct TrimClip";
  static constexpr std::string_view description =
      "Re-place / trim a clip to a new timeline range. Trimming the head of a\nmedia clip advances its source in-point to match (like dragging a trim\nhandle).";
  static constexpr FieldDesc<TrimClip> fields[] = {
      field<&TrimClip::clip>("clip").ids(WireIdKind::Clip),
      field<&TrimClip::start>("start",
          "New timeline start of the clip, in seconds."),
      field<&TrimClip::duration>("duration",
          "New clip length, in seconds."),
  };
};

template <>
struct RecordInfo<MoveClip> {
  static constexpr std::string_view name = "MoveClip";
  static constexpr std::string_view expected = "struct MoveClip";
  static constexpr std::string_view description =
      "Move a clip to a track at a new start time, keeping its duration.";
  static constexpr FieldDesc<MoveClip> fields[] = {
      field<&MoveClip::clip>("clip").ids(WireIdKind::Clip),
      field<&MoveClip::to_track>("to_track",
          "Destination track id (may be the clip's current track).").ids(WireIdKind::Track),
      field<&MoveClip::start>("start",
          "New timeline start, in seconds."),
  };
};

template <>
struct RecordInfo<RemoveClip> {
  static constexpr std::string_view name = "RemoveClip";
  static constexpr std::string_view expected = "struct RemoveClip";
  static constexpr std::string_view description =
      "Remove a clip, leaving a gap where it sat.";
  static constexpr FieldDesc<RemoveClip> fields[] = {
      field<&RemoveClip::clip>("clip").ids(WireIdKind::Clip),
  };
};

template <>
struct RecordInfo<RemoveTrack> {
  static constexpr std::string_view name = "RemoveTrack";
  static constexpr std::string_view expected = "struct RemoveTrack";
  static constexpr std::string_view description =
      "Remove a track and any clips still on it.";
  static constexpr FieldDesc<RemoveTrack> fields[] = {
      field<&RemoveTrack::track>("track").ids(WireIdKind::Track),
  };
};

template <>
struct RecordInfo<SetTrackEnabled> {
  static constexpr std::string_view name = "SetTrackEnabled";
  static constexpr std::string_view expected = "struct SetTrackEnabled";
  static constexpr std::string_view description =
      "Toggle whether a visual track contributes to the composite.";
  static constexpr FieldDesc<SetTrackEnabled> fields[] = {
      field<&SetTrackEnabled::track>("track").ids(WireIdKind::Track),
      field<&SetTrackEnabled::enabled>("enabled"),
  };
};

template <>
struct RecordInfo<SetTrackMuted> {
  static constexpr std::string_view name = "SetTrackMuted";
  static constexpr std::string_view expected = "struct SetTrackMuted";
  static constexpr std::string_view description =
      "Toggle whether an audio track is silenced.";
  static constexpr FieldDesc<SetTrackMuted> fields[] = {
      field<&SetTrackMuted::track>("track").ids(WireIdKind::Track),
      field<&SetTrackMuted::muted>("muted"),
  };
};

template <>
struct RecordInfo<SetTrackLocked> {
  static constexpr std::string_view name = "SetTrackLocked";
  static constexpr std::string_view expected = "struct SetTrackLocked";
  static constexpr std::string_view description =
      "Toggle whether a track's clips are editable (selection / move / trim).";
  static constexpr FieldDesc<SetTrackLocked> fields[] = {
      field<&SetTrackLocked::track>("track").ids(WireIdKind::Track),
      field<&SetTrackLocked::locked>("locked"),
  };
};

template <>
struct RecordInfo<RippleDelete> {
  static constexpr std::string_view name = "RippleDelete";
  static constexpr std::string_view expected = "struct RippleDelete";
  static constexpr std::string_view description =
      "Remove a clip and slide later clips on its track left to close the gap.";
  static constexpr FieldDesc<RippleDelete> fields[] = {
      field<&RippleDelete::clip>("clip").ids(WireIdKind::Clip),
  };
};

template <>
struct RecordInfo<ShiftClips> {
  static constexpr std::string_view name = "ShiftClips";
  static constexpr std::string_view expected = "struct ShiftClips";
  static constexpr std::string_view description =
      "Shift every clip on a track that starts at or after `from` by `delta`\nseconds (negative shifts left). Rejected if a left shift would collide\nwith an earlier clip or push a clip before time 0.";
  static constexpr FieldDesc<ShiftClips> fields[] = {
      field<&ShiftClips::track>("track").ids(WireIdKind::Track),
      field<&ShiftClips::from>("from",
          "Clips starting at or after this timeline position (seconds) shift."),
      field<&ShiftClips::delta>("delta",
          "Signed shift amount in seconds."),
  };
};

template <>
struct RecordInfo<RippleInsert> {
  static constexpr std::string_view name = "RippleInsert";
  static constexpr std::string_view expected = "struct RippleInsert";
  static constexpr std::string_view description =
      "Insert a trimmed range of media at a timeline position, first shifting\nevery clip at or after that position right to make room.";
  static constexpr FieldDesc<RippleInsert> fields[] = {
      field<&RippleInsert::track>("track",
          "Target track id (video or audio).").ids(WireIdKind::Track),
      field<&RippleInsert::media>("media",
          "Media pool id of the source file.").ids(WireIdKind::Media),
      field<&RippleInsert::source_start>("source_start",
          "In-point within the source media, in seconds."),
      field<&RippleInsert::source_duration>("source_duration",
          "Length of the source range to use, in seconds."),
      field<&RippleInsert::at>("at",
          "Timeline position of the insert, in seconds."),
  };
};

template <>
struct RecordInfo<LinkClips> {
  static constexpr std::string_view name = "LinkClips";
  static constexpr std::string_view expected = "struct LinkClips";
  static constexpr std::string_view description =
      "Put two or more clips into one link group: linked clips select, move,\nand trim together. Replaces any previous links on those clips.";
  static constexpr FieldDesc<LinkClips> fields[] = {
      field<&LinkClips::clips>("clips",
          "Ids of the clips to link (at least two).").ids(WireIdKind::Clip).items(2, 64),
  };
};

template <>
struct RecordInfo<UnlinkClips> {
  static constexpr std::string_view name = "UnlinkClips";
  static constexpr std::string_view expected = "struct UnlinkClips";
  static constexpr std::string_view description =
      "Dissolve every link group touched by one or more clips. Naming any member\nclears the complete group; distinct members of the same group are harmless\nand coalesced by the engine.";
  static constexpr FieldDesc<UnlinkClips> fields[] = {
      field<&UnlinkClips::clips>("clips",
          "Ids of linked clips whose complete groups should be dissolved. List\neach clip id once; callers do not need to enumerate every group member.").ids(WireIdKind::Clip).items(1, 64),
  };
};

template <>
struct RecordInfo<AddMarker> {
  static constexpr std::string_view name = "AddMarker";
  static constexpr std::string_view expected = "struct AddMarker";
  static constexpr std::string_view description =
      "Drop a named, colored marker on the timeline ruler — an anchor for\nnavigation and for aligning edits (\"cut at the marker\", beat sync).";
  static constexpr FieldDesc<AddMarker> fields[] = {
      field<&AddMarker::at>("at",
          "Timeline position of the marker, in seconds."),
      field<&AddMarker::name>("name",
          "Short label shown beside the flag (e.g. \"Drop\", \"Beat 1\"). Omit for\nan unnamed marker."),
      field<&AddMarker::color>("color",
          "Flag color. Omit to cycle the palette automatically."),
  };
};

template <>
struct RecordInfo<RemoveMarker> {
  static constexpr std::string_view name = "RemoveMarker";
  static constexpr std::string_view expected = "struct RemoveMarker";
  static constexpr std::string_view description =
      "Remove a timeline marker.";
  static constexpr FieldDesc<RemoveMarker> fields[] = {
      field<&RemoveMarker::marker>("marker",
          "The marker to remove.").ids(WireIdKind::Marker),
  };
};

template <>
struct RecordInfo<SetMarker> {
  static constexpr std::string_view name = "SetMarker";
  static constexpr std::string_view expected = "struct SetMarker";
  static constexpr std::string_view description =
      "Move, rename, or recolor an existing timeline marker. Omitted fields\nkeep their current value.";
  static constexpr FieldDesc<SetMarker> fields[] = {
      field<&SetMarker::marker>("marker",
          "The marker to change.").ids(WireIdKind::Marker),
      field<&SetMarker::at>("at",
          "New timeline position in seconds. Omit to keep the position."),
      field<&SetMarker::name>("name",
          "New label (\"\" clears it). Omit to keep the name."),
      field<&SetMarker::color>("color",
          "New flag color. Omit to keep the color."),
  };
};

template <>
struct RecordInfo<SetCanvas> {
  static constexpr std::string_view name = "SetCanvas";
  static constexpr std::string_view expected = "struct SetCanvas";
  static constexpr std::string_view description =
      "Set the project canvas: the aspect-ratio preset the composite renders\nat, and/or the background color shown where no clip covers the canvas.\nOmitted fields keep their current value.";
  static constexpr FieldDesc<SetCanvas> fields[] = {
      field<&SetCanvas::aspect>("aspect",
          "Canvas aspect preset: \"auto\" follows the footage; \"16:9\", \"9:16\",\n\"1:1\", \"4:5\", and \"21:9\" fix the shape (clips re-fit automatically).\nOmit to keep the current preset."),
      field<&SetCanvas::background>("background",
          "Canvas background color as `[red, green, blue]`, each 0-255. Omit\nto keep the current background."),
  };
};
}  // namespace velmora::ai::wire_detail
