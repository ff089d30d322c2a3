// Library payloads into generated clips.

#include "velmora/wiring/library_drop.hpp"

#include "velmora/core/log.hpp"
#include "velmora/models/catalogue.hpp"
#include "velmora/worker/text_helpers.hpp"
#include "wiring_texts.hpp"

namespace velmora::wiring {

namespace {

constexpr std::string_view kTextPresetPrefix = "text-preset:";
constexpr std::string_view kLottiePrefix = "lottie:";
constexpr std::string_view kStickerPrefix = "sticker:";
constexpr std::string_view kEffectPrefix = "effect:";

models::Generator shape(models::Shape kind) {
  models::Generator::Shape s;
  s.shape = kind;
  s.width = models::Param<float>::constant(200.0F);
  s.height = models::Param<float>::constant(200.0F);
  return s;
}

std::optional<worker::cmd::DropGenerated> logged_refusal(std::string_view message, std::string_view field, std::string_view value) {
  core::log_warn(texts::kTarget, message, {{field, value}});
  return std::nullopt;
}

std::vector<worker::cmd::AnimationPreset> preset_animations(const library::TextPreset& preset) {
  std::vector<worker::cmd::AnimationPreset> out;
  if (preset.animation_in) out.push_back({"in", *preset.animation_in});
  if (preset.animation_out) out.push_back({"out", *preset.animation_out});
  if (preset.animation_combo) out.push_back({"combo", *preset.animation_combo});
  return out;
}

}  // namespace

std::optional<models::Generator> generator_from_library_payload(std::string_view payload) {
  if (payload == "text") return models::Generator::Text{"Title", models::TextStyle{}};
  if (payload == "solid") return models::Generator::SolidColor{models::Rgba{30, 30, 30, 255}};
  if (payload == "rect") return shape(models::Shape::Rectangle{});
  if (payload == "ellipse") return shape(models::Shape::Ellipse{});
  if (payload.starts_with(kStickerPrefix)) {
    const std::string_view id = payload.substr(kStickerPrefix.size());
    if (models::sticker_def_by_id(id) == nullptr) return std::nullopt;
    return models::Generator::Sticker{std::string(id)};
  }
  if (payload.starts_with(kEffectPrefix)) return models::Generator::Effect{};
  return std::nullopt;
}

std::optional<worker::cmd::DropGenerated> library_drop_command(std::string_view payload, const LibraryDropTarget& target,
                                                               const LoadedCatalogues& catalogues) {
  worker::cmd::DropGenerated drop;
  drop.track = target.track;
  drop.start = target.start;
  drop.duration = target.length;
  drop.lane = target.lane;
  if (payload.starts_with(kEffectPrefix)) drop.effect = std::string(payload.substr(kEffectPrefix.size()));

  if (payload.starts_with(kTextPresetPrefix)) {
    const std::string id(payload.substr(kTextPresetPrefix.size()));
    const auto preset = catalogues.text_presets ? catalogues.text_presets->find(id) : std::nullopt;
    if (!preset) return logged_refusal(texts::kLogUnknownTextPreset, "preset_id", id);
    drop.generator = worker::text_generator_from_preset(worker::TextPresetStyle{
        preset->sample_text, preset->font_family, preset->font_size,
        models::Rgba{preset->fill[0], preset->fill[1], preset->fill[2], preset->fill[3]}});
    drop.animations = preset_animations(*preset);
    return drop;
  }
  if (payload.starts_with(kLottiePrefix)) {
    const std::string id(payload.substr(kLottiePrefix.size()));
    const auto asset = catalogues.lottie ? catalogues.lottie->find(id) : std::nullopt;
    if (!asset) return logged_refusal(texts::kLogUnknownLottie, "lottie_id", id);
    drop.generator = models::Generator::Lottie{asset->path.string(), asset->width, asset->height};
    return drop;
  }
  auto generator = generator_from_library_payload(payload);
  if (!generator) return logged_refusal(texts::kLogUnknownGenerator, "generator", payload);
  drop.generator = std::move(*generator);
  return drop;
}

}  // namespace velmora::wiring
