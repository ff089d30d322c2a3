// The built-in catalogues: one table of rows each.
#include "velmora/models/catalogue.hpp"

#include <array>

#include "model/sticker_images.hpp"

namespace velmora::models {
namespace {

constexpr std::array<TransitionDef, 8> kTransitions{{
    {"crossfade", "Cross Fade"},
    {"dip_to_black", "Dip to Black"},
    {"dip_to_white", "Dip to White"},
    {"wipe_left", "Wipe Left"},
    {"wipe_right", "Wipe Right"},
    {"wipe_up", "Wipe Up"},
    {"wipe_down", "Wipe Down"},
    {"slide", "Slide"},
}};

constexpr std::array<FilterDef, 10> kFilters{{
    {"vivid", "Vivid"},
    {"warm", "Warm"},
    {"cool", "Cool"},
    {"mono", "Mono"},
    {"fade", "Fade"},
    {"chrome", "Chrome"},
    {"noir", "Noir"},
    {"sunset", "Sunset"},
    {"forest", "Forest"},
    {"berry", "Berry"},
}};

constexpr AnimationSlot In = AnimationSlot::In;
constexpr AnimationSlot Out = AnimationSlot::Out;
constexpr AnimationSlot Combo = AnimationSlot::Combo;

constexpr std::array<AnimationDef, 21> kAnimations{{
    {"fade_in", "Fade in", In, false},
    {"slide_up", "Slide up", In, false},
    {"zoom_in", "Zoom in", In, false},
    {"spin_in", "Spin in", In, false},
    {"bounce", "Bounce", In, false},
    {"fade_out", "Fade out", Out, false},
    {"slide_down", "Slide down", Out, false},
    {"zoom_out", "Zoom out", Out, false},
    {"spin_out", "Spin out", Out, false},
    {"drop", "Drop", Out, false},
    {"pulse", "Pulse", Combo, false},
    {"rock", "Rock", Combo, false},
    {"swing", "Swing", Combo, false},
    {"flicker", "Flicker", Combo, false},
    {"breathe", "Breathe", Combo, false},
    {"typewriter", "Typewriter", Combo, true},
    {"text_fade", "Fade", Combo, true},
    {"text_bounce", "Bounce", Combo, true},
    {"text_slide", "Slide", Combo, true},
    {"pop", "Pop", Combo, true},
    {"wave", "Wave", Combo, true},
}};

const std::array<TextEffectDef, 6> kTextEffects{{
    {"neon", "Neon", TextShadow{{57, 255, 20, 200}, 0.35f, 0.0f}, TextStroke{{57, 255, 20, 255}, 4.0f}, std::nullopt},
    {"shadow", "Shadow", TextShadow{{0, 0, 0, 230}, 0.15f, 8.0f}, std::nullopt, std::nullopt},
    {"outline", "Outline", std::nullopt, TextStroke{{0, 0, 0, 255}, 8.0f}, std::nullopt},
    {"glow", "Glow", TextShadow{{255, 255, 255, 220}, 0.4f, 0.0f}, std::nullopt, std::nullopt},
    {"retro", "Retro", TextShadow{{120, 40, 160, 255}, 0.05f, 10.0f}, TextStroke{{255, 140, 60, 255}, 5.0f},
     std::nullopt},
    {"chrome", "Chrome", TextShadow{{40, 60, 90, 200}, 0.2f, 6.0f}, TextStroke{{230, 230, 240, 255}, 3.0f},
     std::nullopt},
}};

constexpr std::array<EffectParamDef, 1> kBlurParams{{{"radius", "Radius", 4.0f, 0.0f, 64.0f}}};
constexpr std::array<EffectParamDef, 1> kVignetteParams{{{"amount", "Amount", 0.6f, 0.0f, 1.0f}}};
constexpr std::array<EffectParamDef, 1> kSharpenParams{{{"amount", "Amount", 0.5f, 0.0f, 3.0f}}};
constexpr std::array<EffectParamDef, 1> kPixelateParams{{{"size", "Cell Size", 8.0f, 1.0f, 256.0f}}};
constexpr std::array<EffectParamDef, 2> kGlitchParams{
    {{"amount", "Amount", 0.5f, 0.0f, 1.0f}, {"seed", "Seed", 0.0f, 0.0f, 1000.0f}}};
constexpr std::array<EffectParamDef, 1> kChromaticParams{{{"amount", "Amount", 0.4f, 0.0f, 1.0f}}};
constexpr std::array<EffectParamDef, 2> kGrainParams{
    {{"amount", "Amount", 0.3f, 0.0f, 1.0f}, {"seed", "Seed", 0.0f, 0.0f, 1000.0f}}};
constexpr std::array<EffectParamDef, 2> kGlowParams{
    {{"threshold", "Threshold", 0.7f, 0.0f, 1.0f}, {"intensity", "Intensity", 0.8f, 0.0f, 4.0f}}};
constexpr std::array<EffectParamDef, 1> kZoomBlurParams{{{"amount", "Amount", 0.5f, 0.0f, 1.0f}}};
constexpr std::array<EffectParamDef, 1> kMirrorParams{{{"mode", "Mode", 0.0f, 0.0f, 3.0f}}};

constexpr std::array<EffectDef, 10> kEffects{{
    {"gaussian_blur", "Gaussian Blur", kBlurParams},
    {"vignette", "Vignette", kVignetteParams},
    {"sharpen", "Sharpen", kSharpenParams},
    {"pixelate", "Pixelate", kPixelateParams},
    {"glitch", "Glitch", kGlitchParams},
    {"chromatic_aberration", "Chromatic Aberration", kChromaticParams},
    {"grain", "Film Grain", kGrainParams},
    {"glow", "Glow", kGlowParams},
    {"zoom_blur", "Zoom Blur", kZoomBlurParams},
    {"mirror", "Mirror", kMirrorParams},
}};

struct StickerRow {
  std::string_view id;
  std::string_view name;
  std::uint32_t size;
  bool animated;
};

constexpr std::array<StickerRow, detail::kStickerImageCount> kStickerRows{{
    {"heart", "Heart", 256, false},
    {"star", "Star", 256, false},
    {"smiley", "Smiley", 256, false},
    {"bolt", "Lightning Bolt", 256, false},
    {"bubble", "Speech Bubble", 256, false},
    {"flower", "Flower", 256, false},
    {"star_spin", "Spinning Star", 128, true},
    {"heart_beat", "Beating Heart", 128, true},
}};

const std::array<StickerDef, detail::kStickerImageCount>& stickers() noexcept {
  static const std::array<StickerDef, detail::kStickerImageCount> table = [] {
    std::array<StickerDef, detail::kStickerImageCount> t{};
    for (std::size_t i = 0; i < t.size(); ++i) {
      const StickerRow& r = kStickerRows[i];
      t[i] = StickerDef{r.id, r.name, detail::sticker_image(i), r.size, r.size, r.animated};
    }
    return t;
  }();
  return table;
}

template <class Row, std::size_t N>
const Row* find_by_id(const std::array<Row, N>& rows, std::string_view id) noexcept {
  for (const Row& r : rows) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

}  // namespace

std::span<const TransitionDef> transition_defs() noexcept { return kTransitions; }
std::span<const FilterDef> filter_defs() noexcept { return kFilters; }
std::span<const AnimationDef> animation_defs() noexcept { return kAnimations; }
std::span<const TextEffectDef> text_effect_defs() noexcept { return kTextEffects; }
std::span<const EffectDef> effect_defs() noexcept { return kEffects; }
std::span<const StickerDef> sticker_defs() noexcept { return stickers(); }

const TransitionDef* transition_def_by_id(std::string_view id) noexcept { return find_by_id(kTransitions, id); }
const FilterDef* filter_def_by_id(std::string_view id) noexcept { return find_by_id(kFilters, id); }
const AnimationDef* animation_def_by_id(std::string_view id) noexcept { return find_by_id(kAnimations, id); }
const TextEffectDef* text_effect_def_by_id(std::string_view id) noexcept { return find_by_id(kTextEffects, id); }
const EffectDef* effect_def_by_id(std::string_view id) noexcept { return find_by_id(kEffects, id); }
const StickerDef* sticker_def_by_id(std::string_view id) noexcept { return find_by_id(stickers(), id); }

}  // namespace velmora::models
