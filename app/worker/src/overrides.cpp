// Live overrides and transform commits.

#include <algorithm>
#include <cmath>

#include "edit_helpers.hpp"
#include "velmora/core/format.hpp"
#include "handler_util.hpp"
#include "handlers_overrides.hpp"
#include "publish.hpp"
#include "text_util.hpp"
#include "texts_timeline.hpp"
#include "texts_worker.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"

namespace velmora::worker {

namespace {

constexpr std::string_view T = texts::kTargetOverrides;

float finite_clamped(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; }

bool transform_keyframed(const models::AnimatedTransform& t) {
  return t.position.is_keyframed() || t.anchor_point.is_keyframed() || t.scale.is_keyframed() ||
         t.rotation.is_keyframed() || t.opacity.is_keyframed();
}

std::string transform_text(const models::TransformValues& v) {
  return "[" + core::fmt_shortest(v.position_x) + ", " + core::fmt_shortest(v.position_y) + ", " +
         core::fmt_shortest(v.anchor_x) + ", " + core::fmt_shortest(v.anchor_y) + ", " + core::fmt_shortest(v.scale) +
         ", " + core::fmt_shortest(v.rotation) + ", " + core::fmt_shortest(v.opacity) + "]";
}

}  // namespace

void preview_apply_transform_override(engine::Engine& engine, std::string_view clip,
                                      const models::TransformValues& values) {
  auto id = parse_or_log<models::ClipId>(T, "transform override", clip);
  if (!id) return;
  engine.transform_override() = engine::TransformOverride{id->value, values};
}

void preview_apply_look_override(engine::Engine& engine, const cmd::LookOverride& c) {
  auto id = parse_or_log<models::ClipId>(T, "look override", c.clip);
  if (!id) return;
  std::optional<engine::FilterChoice> filter;
  std::string filter_id = trim_white_space(c.filter);
  if (!filter_id.empty()) filter = engine::FilterChoice{std::move(filter_id), finite_clamped(c.strength, 0.0f, 1.0f)};
  const models::ColorAdjustments adjust{
      finite_clamped(c.adjust.brightness, -1.0f, 1.0f), finite_clamped(c.adjust.contrast, -1.0f, 1.0f),
      finite_clamped(c.adjust.saturation, -1.0f, 1.0f), finite_clamped(c.adjust.exposure, -1.0f, 1.0f),
      finite_clamped(c.adjust.temperature, -1.0f, 1.0f)};
  engine.set_look_override(engine::LookOverride{*id, std::move(filter), adjust});
}

void preview_apply_generator_override(engine::Engine& engine, std::string_view clip, const models::Generator& content) {
  auto id = parse_or_log<models::ClipId>(T, "generator override", clip);
  if (!id) return;
  engine.set_preview_override(engine::GeneratorOverride{*id, content});
}

void preview_set_transform(engine::Engine& engine, const PublishContext& ctx, std::string_view clip,
                           const models::TransformValues& values, std::int64_t tick) {
  auto id = parse_or_log<models::ClipId>(T, "set-transform", clip);
  if (!id) return;
  const models::Clip* found = models::project_clip_by_id(engine.project(), *id);
  const bool keyframed = found != nullptr && transform_keyframed(found->transform);
  auto r = apply_expecting(engine, engine::Action::SetClipTransform{*id, values, timeline_tick(engine.project(), tick)});
  if (!r.applied()) {
    core::log_error(T, core::fill(texts::kSetTransformFailed, {r.text}), {{"clip_id", id->value}});
  } else {
    core::log_info(T, texts::kSetClipTransform, {{"clip_id", id->value}, {"transform", transform_text(values)}});
    if (keyframed) {
      auto posted = publish_keyframe_commit_epoch(ctx);
      if (!posted) core::log_error(T, core::fill(texts::kKeyframeEpochFailed, {posted.error()}));
    }
  }
  publish_project_projection(engine, ctx);
}

void preview_fit_fill(engine::Engine& engine, const PublishContext& ctx, const cmd::FitFill& c) {
  auto id = parse_or_log<models::ClipId>(T, "fit/fill", c.clip);
  if (!id) return;
  const models::Project& project = engine.project();
  const models::Clip* clip = models::project_clip_by_id(project, *id);
  const engine::CanvasSize canvas = engine::resolve_canvas_aspect(project);
  const auto w = static_cast<double>(canvas.width);
  const auto h = static_cast<double>(canvas.height);
  double content_w = w;
  double content_h = h;
  bool known = clip != nullptr;
  if (known) {
    if (const auto* media = clip->content.media()) {
      const models::MediaSource* source = models::project_media_by_id(project, media->media);
      known = source != nullptr;
      if (known) {
        content_w = source->width;
        content_h = source->height;
      }
    }
  }
  const double vw = known ? static_cast<double>(clip->crop.w) * content_w : 0.0;
  const double vh = known ? static_cast<double>(clip->crop.h) * content_h : 0.0;
  if (!known || !(vw > 0.0) || !(vh > 0.0) || canvas.width == 0 || canvas.height == 0) {
    core::log_error(T, texts::kFitFillDegenerate, {{"clip_id", id->value}});
    return;
  }
  const double sx = w / vw;
  const double sy = h / vh;
  const double scale = c.mode == cmd::FitMode::Fill ? std::max(sx, sy) / std::min(sx, sy) : 1.0;
  const models::TransformValues now =
      models::animated_transform_at(clip->transform, models::clip_local_tick_clamped(*clip, c.tick));
  models::TransformValues values = now;
  values.position_x = 0.0f;
  values.position_y = 0.0f;
  values.scale = static_cast<float>(scale);
  preview_set_transform(engine, ctx, c.clip, values, c.tick);
}

}  // namespace velmora::worker
