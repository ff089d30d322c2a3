#pragma once
// A clip: one item on a track. What it shows (a media range or generated content), where it sits
// on the timeline, its animated transform, speed and audio settings, look, effect chain,
// animations and template-slot marking. Default member values are the values a missing JSON key
// takes on reading.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "velmora/core/time.hpp"
#include "velmora/models/clip_param.hpp"
#include "velmora/models/generator.hpp"
#include "velmora/models/ids.hpp"
#include "velmora/models/kinds.hpp"
#include "velmora/models/looks.hpp"
#include "velmora/models/param.hpp"

namespace velmora::models {

// What a clip shows: a range of a media pool entry, or generated content.
class ClipSource {
 public:
  struct Media {
    MediaId media;
    core::TimeRange source;  // the span of the media shown, at the media's rate
    friend bool operator==(const Media&, const Media&) = default;
  };
  using Variant = std::variant<Media, Generator>;

  ClipSource() = default;
  ClipSource(Media m) : v_(std::move(m)) {}          // NOLINT(google-explicit-constructor)
  ClipSource(Generator g) : v_(std::move(g)) {}      // NOLINT(google-explicit-constructor)

  bool is_media() const noexcept { return v_.index() == 0; }
  const Media* media() const noexcept { return std::get_if<Media>(&v_); }
  Media* media() noexcept { return std::get_if<Media>(&v_); }
  const Generator* generator() const noexcept { return std::get_if<Generator>(&v_); }
  Generator* generator() noexcept { return std::get_if<Generator>(&v_); }
  Variant& variant() noexcept { return v_; }
  const Variant& variant() const noexcept { return v_; }
  friend bool operator==(const ClipSource&, const ClipSource&) = default;

 private:
  Variant v_{};
};

struct AnimatedTransform {
  Param<Vec2> position = Param<Vec2>::constant(Vec2{0.0f, 0.0f});
  Param<Vec2> anchor_point = Param<Vec2>::constant(Vec2{0.5f, 0.5f});
  Param<float> scale = Param<float>::constant(1.0f);
  Param<float> rotation = Param<float>::constant(0.0f);
  Param<float> opacity = Param<float>::constant(1.0f);
  friend bool operator==(const AnimatedTransform&, const AnimatedTransform&) = default;
};

struct AnimationRef {
  std::string id;  // clip-animation catalogue id
  friend bool operator==(const AnimationRef&, const AnimationRef&) = default;
};

// An applied effect: its catalogue id and the parameters that differ from the catalogue
// defaults, keyed by parameter name in ascending byte order (so iteration never depends on
// hashing). Lookups by string_view allocate nothing.
struct EffectInstance {
  std::string effect_id;
  std::map<std::string, Param<float>, std::less<>> params;
  friend bool operator==(const EffectInstance&, const EffectInstance&) = default;
};

enum class AudioRole : std::uint8_t { Music, Sfx, Voiceover, Extracted };
// "music", "sfx", "voiceover", "extracted".
std::string_view audio_role_name(AudioRole r) noexcept;

// Template slot marking.
struct Replaceable {
  std::uint32_t order = 0;  // the slot's rank among the template's slots
  SlotMedia accepts = SlotMedia::Any;
  std::optional<std::string> label;
  friend bool operator==(const Replaceable&, const Replaceable&) = default;
};

// The 31 fields in declaration order (also the order of the JSON keys).
struct Clip {
  ClipId id;
  ClipSource content;
  core::TimeRange timeline;  // start and duration in ticks at the timeline's frame rate
  bool freeze_frame = false;
  std::optional<LinkId> link;
  AnimatedTransform transform;
  core::Rational speed{1, 1};
  bool reversed = false;
  Param<float> speed_curve = Param<float>::constant(1.0f);  // per-mille positions 0..=1000
  bool preserve_pitch = true;
  Param<float> volume = Param<float>::constant(1.0f);
  std::int64_t fade_in = 0;   // ticks
  std::int64_t fade_out = 0;  // ticks
  bool denoise = false;
  CropRect crop;
  bool flip_h = false;
  bool flip_v = false;
  std::vector<EffectInstance> effects;  // applied in list order
  std::vector<std::int64_t> beats;      // ticks of the source media
  std::optional<Mask> mask;
  std::optional<ChromaKey> chroma_key;
  std::optional<StabilizeLevel> stabilize;
  std::optional<Filter> filter;
  std::optional<Lut> lut;
  ColorAdjustments adjust;
  std::optional<AnimationRef> animation_in;
  std::optional<AnimationRef> animation_out;
  std::optional<AnimationRef> animation_combo;
  std::optional<AudioRole> audio_role;
  std::optional<Replaceable> replaceable;
  bool text_editable = false;

  friend bool operator==(const Clip&, const Clip&) = default;
};

// --- the animated transform ---

// The five parameters evaluated at a clip-local tick (or fractional tick). Allocates nothing.
TransformValues animated_transform_at(const AnimatedTransform& t, std::int64_t tick) noexcept;
TransformValues animated_transform_at_time(const AnimatedTransform& t, double time) noexcept;

// Non-finite component, scale not above 0, opacity outside 0..=1: InvalidTransform.
ModelResult<void> transform_values_validate(const TransformValues& v);

// All five parameters become constants (keyframes dropped). No value checks.
void animated_transform_set_constants(AnimatedTransform& t, const TransformValues& v);
// Constants take the new value; keyframed parameters get a Linear keyframe at the tick.
void animated_transform_set_at_tick(AnimatedTransform& t, std::int64_t tick, const TransformValues& v);
// Shifts every keyframe of the five parameters; stops at the first overflow (TimeOverflow),
// leaving the parameters before it shifted.
ModelResult<void> animated_transform_shift_keyframes(AnimatedTransform& t, std::int64_t delta);

// One transform parameter at a time (Position, AnchorPoint, Scale, Rotation, Opacity); other
// ClipParams are refused with "parameter is not a clip transform property".
ModelResult<void> animated_transform_set_constant(AnimatedTransform& t, const ClipParam& param,
                                                  const ParamValue& value);
ModelResult<void> animated_transform_set_keyframe(AnimatedTransform& t, const ClipParam& param,
                                                  std::int64_t tick, const ParamValue& value,
                                                  const Easing& easing);
ModelResult<void> animated_transform_remove_keyframe(AnimatedTransform& t, const ClipParam& param,
                                                     std::int64_t tick);

// tick - start, clamped to 0..=max(duration - 1, 0) (no rate check; saturating arithmetic).
std::int64_t clip_local_tick_clamped(const Clip& clip, std::int64_t tick) noexcept;

}  // namespace velmora::models
