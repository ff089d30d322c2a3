// Canvas settings and a clip's look: LUT, crop and flips, colour adjustments, colour filter and
// animations. Values are brought into range here; the engine decides what it accepts.

#include <algorithm>
#include <cmath>

#include "velmora/core/format.hpp"
#include "handler_util.hpp"
#include "handlers_edit.hpp"
#include "publish.hpp"
#include "text_util.hpp"
#include "texts_edit.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"

namespace velmora::worker {

namespace {

constexpr std::string_view T = texts::kTargetClipLook;
constexpr std::uint32_t kLastAspectCode = 5;

// Finite values clamped into lo..hi; infinities and NaN become 0.
float finite_clamped(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; }

std::string lut_debug(const std::optional<models::Lut>& lut) {
  if (!lut) return "None";
  return "Some(Lut { path: " + core::debug_quoted(lut->path) + ", intensity: " + core::fmt_debug(lut->intensity) + " })";
}

std::string filter_debug(const std::optional<models::Filter>& filter) {
  if (!filter) return "None";
  return "Some(Filter { id: " + core::debug_quoted(filter->id) + ", intensity: " + core::fmt_debug(filter->intensity) + " })";
}

std::string adjust_debug(const models::ColorAdjustments& a) {
  return "ColorAdjustments { brightness: " + core::fmt_debug(a.brightness) + ", contrast: " + core::fmt_debug(a.contrast) +
         ", saturation: " + core::fmt_debug(a.saturation) + ", exposure: " + core::fmt_debug(a.exposure) +
         ", temperature: " + core::fmt_debug(a.temperature) + " }";
}

std::optional<models::AnimationSlot> animation_slot(std::string_view text) {
  if (text == "in") return models::AnimationSlot::In;
  if (text == "out") return models::AnimationSlot::Out;
  if (text == "combo") return models::AnimationSlot::Combo;
  return std::nullopt;
}

}  // namespace

void handle_set_canvas(engine::Engine& engine, const PublishContext& ctx, const cmd::SetCanvas& c) {
  const auto aspect = static_cast<models::CanvasAspect>(c.aspect > kLastAspectCode ? 0 : c.aspect);
  auto r = apply_expecting(engine, engine::Action::SetCanvas{models::CanvasSettings{aspect, c.background}});
  if (!r.applied()) {
    core::log_error(T, core::fill(texts::kSetCanvasFailed, {r.text}));
    return;
  }
  const std::string background = "[" + std::to_string(c.background.r) + ", " + std::to_string(c.background.g) + ", " +
                                 std::to_string(c.background.b) + "]";
  core::log_info(T, texts::kSetCanvas, {{"aspect", models::canvas_aspect_name(aspect)}, {"background", background}});
  publish_project_projection(engine, ctx);
}

void handle_set_clip_lut(engine::Engine& engine, const PublishContext& ctx, const cmd::SetClipLut& c) {
  auto id = parse_or_log<models::ClipId>(T, "set-clip-lut", c.clip);
  if (!id) return;
  std::optional<models::Lut> lut;
  if (!c.lut.empty()) lut = models::Lut{c.lut, std::clamp(c.strength, 0.0f, 1.0f)};
  const std::string debug = lut_debug(lut);
  auto r = apply_expecting(engine, engine::Action::SetClipLut{*id, std::move(lut)});
  if (!r.applied()) {
    core::log_error(T, core::fill(texts::kSetClipLutFailed, {r.text}),
                    {{"clip_id", id->value}, {"path", c.lut}, {"intensity", c.strength}});
    return;
  }
  core::log_info(T, texts::kSetClipLut, {{"clip_id", id->value}, {"lut", debug}});
  publish_project_projection(engine, ctx);
}

void handle_set_clip_crop(engine::Engine& engine, const PublishContext& ctx, const cmd::SetClipCrop& c) {
  auto id = parse_or_log<models::ClipId>(T, "set-clip-crop", c.clip);
  if (!id) return;
  auto r = apply_expecting(engine, engine::Action::SetClipCrop{*id, c.crop, c.flip_h, c.flip_v});
  if (!r.applied()) {
    core::log_error(T, core::fill(texts::kSetClipCropFailed, {r.text}), {{"clip_id", id->value}});
    return;
  }
  core::log_info(T, texts::kSetClipCrop,
                 {{"clip_id", id->value}, {"x", c.crop.x}, {"y", c.crop.y}, {"w", c.crop.w}, {"h", c.crop.h},
                  {"flip_h", c.flip_h}, {"flip_v", c.flip_v}});
  publish_project_projection(engine, ctx);
}

void handle_set_clip_adjust(engine::Engine& engine, const PublishContext& ctx, const cmd::SetClipAdjust& c) {
  // The look shown during a slider drag ends here, whatever follows.
  engine.set_look_override(std::nullopt);
  auto id = parse_or_log<models::ClipId>(T, "set-clip-adjust", c.clip);
  if (!id) return;
  const models::ColorAdjustments adjust{
      finite_clamped(c.adjust.brightness, -1.0f, 1.0f), finite_clamped(c.adjust.contrast, -1.0f, 1.0f),
      finite_clamped(c.adjust.saturation, -1.0f, 1.0f), finite_clamped(c.adjust.exposure, -1.0f, 1.0f),
      finite_clamped(c.adjust.temperature, -1.0f, 1.0f)};
  auto r = apply_expecting(engine, engine::Action::SetClipAdjustments{*id, adjust});
  if (!r.applied()) {
    core::log_error(T, core::fill(texts::kSetClipAdjustFailed, {r.text}), {{"clip_id", id->value}, {"adjust", adjust_debug(adjust)}});
    return;
  }
  core::log_info(T, texts::kSetClipAdjust, {{"clip_id", id->value}, {"adjust", adjust_debug(adjust)}});
  publish_project_projection(engine, ctx);
}

void handle_set_clip_filter(engine::Engine& engine, const PublishContext& ctx, const cmd::SetClipFilter& c) {
  engine.set_look_override(std::nullopt);
  auto id = parse_or_log<models::ClipId>(T, "set-clip-filter", c.clip);
  if (!id) return;
  std::optional<models::Filter> filter;
  std::string filter_id = trim_white_space(c.filter);
  if (!filter_id.empty()) filter = models::Filter{std::move(filter_id), finite_clamped(c.strength, 0.0f, 1.0f)};
  const std::string debug = filter_debug(filter);
  auto r = apply_expecting(engine, engine::Action::SetClipFilter{*id, std::move(filter)});
  if (!r.applied()) {
    core::log_error(T, core::fill(texts::kSetClipFilterFailed, {r.text}),
                    {{"clip_id", id->value}, {"filter_id", c.filter}, {"intensity", c.strength}});
    return;
  }
  core::log_info(T, texts::kSetClipFilter, {{"clip_id", id->value}, {"filter", debug}});
  publish_project_projection(engine, ctx);
}

void handle_set_clip_animation(engine::Engine& engine, const PublishContext& ctx, const cmd::SetClipAnimation& c) {
  auto id = parse_or_log<models::ClipId>(T, "set-clip-animation", c.clip);
  if (!id) return;
  const auto slot = animation_slot(c.slot);
  if (!slot) {
    core::log_error(T, texts::kUnknownSlot, {{"slot", c.slot}});
    return;
  }
  std::optional<models::AnimationRef> animation;
  if (!c.animation.empty()) animation = models::AnimationRef{c.animation};
  auto r = apply_expecting(engine, engine::Action::SetClipAnimation{*id, *slot, std::move(animation)});
  if (!r.applied()) {
    core::log_error(T, core::fill(texts::kSetClipAnimationFailed, {r.text}),
                    {{"clip_id", id->value}, {"slot", c.slot}, {"animation_id", c.animation}});
    return;
  }
  core::log_info(T, texts::kSetClipAnimation, {{"clip_id", id->value}, {"slot", c.slot}, {"animation_id", c.animation}});
  publish_project_projection(engine, ctx);
}

}  // namespace velmora::worker
