// Field tables of the clip and the records it holds.

#include "persist/records.hpp"

namespace velmora::models::persist {
namespace {

// The speed is left out whenever it is one, however it is spelled (2/2 included).
bool speed_is_one(const Clip& c) { return c.speed.num == c.speed.den; }

}  // namespace

std::span<const Field<Clip>> RecordTable<Clip>::fields() {
  static const Field<Clip> rows[] = {
      req<&Clip::id>("id"),
      req<&Clip::content>("content"),
      req<&Clip::timeline>("timeline"),
      opt<&Clip::freeze_frame>("freeze_frame", Emit::UnlessDefault),
      opt<&Clip::link>("link", Emit::NullWhenAbsent),
      opt<&Clip::transform>("transform", Emit::Always),
      opt<&Clip::speed>("speed", &speed_is_one),
      opt<&Clip::reversed>("reversed", Emit::UnlessDefault),
      opt<&Clip::speed_curve>("speed_curve", Emit::UnlessDefault),
      opt<&Clip::preserve_pitch>("preserve_pitch", Emit::UnlessDefault),
      opt<&Clip::volume>("volume", Emit::UnlessDefault),
      opt<&Clip::fade_in>("fade_in", Emit::UnlessDefault),
      opt<&Clip::fade_out>("fade_out", Emit::UnlessDefault),
      opt<&Clip::denoise>("denoise", Emit::UnlessDefault),
      opt<&Clip::crop>("crop", Emit::UnlessDefault),
      opt<&Clip::flip_h>("flip_h", Emit::UnlessDefault),
      opt<&Clip::flip_v>("flip_v", Emit::UnlessDefault),
      opt<&Clip::effects>("effects", Emit::UnlessDefault),
      opt<&Clip::beats>("beats", Emit::UnlessDefault),
      opt<&Clip::mask>("mask", Emit::UnlessAbsent),
      opt<&Clip::chroma_key>("chroma_key", Emit::UnlessAbsent),
      opt<&Clip::stabilize>("stabilize", Emit::UnlessAbsent),
      opt<&Clip::filter>("filter", Emit::UnlessAbsent),
      opt<&Clip::lut>("lut", Emit::UnlessAbsent),
      opt<&Clip::adjust>("adjust", Emit::UnlessDefault),
      opt<&Clip::animation_in>("animation_in", Emit::UnlessAbsent),
      opt<&Clip::animation_out>("animation_out", Emit::UnlessAbsent),
      opt<&Clip::animation_combo>("animation_combo", Emit::UnlessAbsent),
      opt<&Clip::audio_role>("audio_role", Emit::UnlessAbsent),
      opt<&Clip::replaceable>("replaceable", Emit::UnlessAbsent),
      opt<&Clip::text_editable>("text_editable", Emit::UnlessDefault),
  };
  return rows;
}

std::span<const Field<AnimatedTransform>> RecordTable<AnimatedTransform>::fields() {
  static const Field<AnimatedTransform> rows[] = {
      opt<&AnimatedTransform::position>("position", Emit::Always),
      opt<&AnimatedTransform::anchor_point>("anchor_point", Emit::UnlessDefault),
      opt<&AnimatedTransform::scale>("scale", Emit::Always),
      opt<&AnimatedTransform::rotation>("rotation", Emit::Always),
      opt<&AnimatedTransform::opacity>("opacity", Emit::Always),
  };
  return rows;
}

std::span<const Field<CropRect>> RecordTable<CropRect>::fields() {
  static const Field<CropRect> rows[] = {
      req<&CropRect::x>("x"),
      req<&CropRect::y>("y"),
      req<&CropRect::w>("w"),
      req<&CropRect::h>("h"),
  };
  return rows;
}

std::span<const Field<Mask>> RecordTable<Mask>::fields() {
  static const Field<Mask> rows[] = {
      req<&Mask::kind>("kind"),
      opt<&Mask::feather>("feather", Emit::UnlessDefault),
      opt<&Mask::invert>("invert", Emit::UnlessDefault),
  };
  return rows;
}

std::span<const Field<ChromaKey>> RecordTable<ChromaKey>::fields() {
  static const Field<ChromaKey> rows[] = {
      req<&ChromaKey::rgb>("rgb"),
      opt<&ChromaKey::strength>("strength", Emit::UnlessDefault),
      opt<&ChromaKey::shadow>("shadow", Emit::UnlessDefault),
  };
  return rows;
}

std::span<const Field<Filter>> RecordTable<Filter>::fields() {
  static const Field<Filter> rows[] = {
      req<&Filter::id>("id"),
      opt<&Filter::intensity>("intensity", Emit::UnlessDefault),
  };
  return rows;
}

std::span<const Field<Lut>> RecordTable<Lut>::fields() {
  static const Field<Lut> rows[] = {
      req<&Lut::path>("path"),
      opt<&Lut::intensity>("intensity", Emit::UnlessDefault),
  };
  return rows;
}

std::span<const Field<ColorAdjustments>> RecordTable<ColorAdjustments>::fields() {
  static const Field<ColorAdjustments> rows[] = {
      opt<&ColorAdjustments::brightness>("brightness", Emit::UnlessDefault),
      opt<&ColorAdjustments::contrast>("contrast", Emit::UnlessDefault),
      opt<&ColorAdjustments::saturation>("saturation", Emit::UnlessDefault),
      opt<&ColorAdjustments::exposure>("exposure", Emit::UnlessDefault),
      opt<&ColorAdjustments::temperature>("temperature", Emit::UnlessDefault),
  };
  return rows;
}

std::span<const Field<EffectInstance>> RecordTable<EffectInstance>::fields() {
  static const Field<EffectInstance> rows[] = {
      req<&EffectInstance::effect_id>("effect_id"),
      opt<&EffectInstance::params>("params", Emit::UnlessDefault),
  };
  return rows;
}

std::span<const Field<AnimationRef>> RecordTable<AnimationRef>::fields() {
  static const Field<AnimationRef> rows[] = {
      req<&AnimationRef::id>("id"),
  };
  return rows;
}

std::span<const Field<Replaceable>> RecordTable<Replaceable>::fields() {
  static const Field<Replaceable> rows[] = {
      req<&Replaceable::order>("order"),
      opt<&Replaceable::accepts>("accepts", Emit::Always),
      opt<&Replaceable::label>("label", Emit::UnlessAbsent),
  };
  return rows;
}

}  // namespace velmora::models::persist
