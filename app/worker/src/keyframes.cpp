// The inspector's keyframe commands: one parameter's keyframe set or removed, and every
// transform keyframe at a tick moved or removed (one undo step each).

#include "edit_helpers.hpp"
#include "velmora/core/format.hpp"
#include "handler_util.hpp"
#include "handlers_overrides.hpp"
#include "publish.hpp"
#include "sat_math.hpp"
#include "texts_timeline.hpp"
#include "velmora/core/log.hpp"

namespace velmora::worker {

namespace {

constexpr std::string_view T = texts::kTargetOverrides;

bool two_component(models::ClipParamKind k) {
  return k == models::ClipParamKind::Position || k == models::ClipParamKind::AnchorPoint;
}

template <class V>
void collect(std::vector<KeyframeAt>& out, models::ClipParamKind kind, const models::Param<V>& param,
             std::int64_t local) {
  for (const auto& k : param.keyframe_list()) {
    if (k.tick != local) continue;
    if constexpr (std::is_same_v<V, models::Vec2>) {
      out.push_back(KeyframeAt{kind, models::ParamValue::vec2(k.value.x, k.value.y), k.easing});
    } else {
      out.push_back(KeyframeAt{kind, models::ParamValue::scalar(k.value), k.easing});
    }
  }
}

}  // namespace

std::vector<KeyframeAt> keyframes_at_tick(const models::AnimatedTransform& transform, std::int64_t local_tick) {
  std::vector<KeyframeAt> out;
  collect(out, models::ClipParamKind::Position, transform.position, local_tick);
  collect(out, models::ClipParamKind::Scale, transform.scale, local_tick);
  collect(out, models::ClipParamKind::Rotation, transform.rotation, local_tick);
  collect(out, models::ClipParamKind::Opacity, transform.opacity, local_tick);
  return out;
}

void preview_set_param_keyframe(engine::Engine& engine, const PublishContext& ctx, const cmd::SetParamKeyframe& c) {
  auto id = parse_or_log<models::ClipId>(T, "set-param-keyframe", c.clip);
  if (!id) return;
  const models::ParamValue value =
      two_component(c.param) ? models::ParamValue::vec2(c.x, c.y) : models::ParamValue::scalar(c.x);
  const std::string_view param = models::clip_param_kind_name(c.param);
  auto r = apply_expecting(engine, engine::Action::SetParamKeyframe{*id, models::ClipParam::of(c.param),
                                                                    timeline_tick(engine.project(), c.tick), value,
                                                                    c.easing});
  if (!r.applied()) {
    core::log_error(T, core::fill(texts::kSetParamKeyframeFailed, {r.text}), {{"clip_id", id->value}, {"param", param}});
    return;
  }
  core::log_info(T, texts::kSetParamKeyframe, {{"clip_id", id->value}, {"param", param}, {"tick", c.tick}});
  publish_project_projection(engine, ctx);
}

void preview_remove_param_keyframe(engine::Engine& engine, const PublishContext& ctx,
                                   const cmd::RemoveParamKeyframe& c) {
  auto id = parse_or_log<models::ClipId>(T, "remove-param-keyframe", c.clip);
  if (!id) return;
  const std::string_view param = models::clip_param_kind_name(c.param);
  auto r = apply_expecting(engine, engine::Action::RemoveParamKeyframe{*id, models::ClipParam::of(c.param),
                                                                       timeline_tick(engine.project(), c.tick)});
  if (!r.applied()) {
    core::log_error(T, core::fill(texts::kRemoveParamKeyframeFailed, {r.text}), {{"clip_id", id->value}, {"param", param}});
    return;
  }
  core::log_info(T, texts::kRemovedParamKeyframe, {{"clip_id", id->value}, {"param", param}, {"tick", c.tick}});
  publish_project_projection(engine, ctx);
}

void preview_retime_keyframes(engine::Engine& engine, const PublishContext& ctx, const cmd::RetimeKeyframes& c) {
  auto id = parse_or_log<models::ClipId>(T, "retime-keyframes", c.clip);
  if (!id) return;
  if (c.from == c.to) return;
  const models::Clip* clip = models::project_clip_by_id(engine.project(), *id);
  if (clip == nullptr) {
    core::log_error(T, texts::kRetimeNotOnTimeline, {{"clip_id", id->value}});
    return;
  }
  const auto found = keyframes_at_tick(clip->transform, sat_sub(c.from, clip->timeline.start.value));
  if (found.empty()) {
    core::log_error(T, texts::kRetimeNoKeyframes, {{"clip_id", id->value}, {"from_tick", c.from}});
    return;
  }
  engine.begin_history_group();
  for (const KeyframeAt& k : found) {
    const models::ClipParam param = models::ClipParam::of(k.param);
    const std::string_view name = models::clip_param_kind_name(k.param);
    auto removed = apply_edit_action(engine, engine::Action::RemoveParamKeyframe{*id, param, timeline_tick(engine.project(), c.from)});
    if (!removed) {
      core::log_error(T, core::fill(texts::kRetimeRemoveFailed, {removed.error()}), {{"clip_id", id->value}, {"param", name}});
      engine.rollback_history_group();
      return;
    }
    auto set = apply_edit_action(
        engine, engine::Action::SetParamKeyframe{*id, param, timeline_tick(engine.project(), c.to), k.value, k.easing});
    if (!set) {
      core::log_error(T, core::fill(texts::kRetimeSetFailed, {set.error()}), {{"clip_id", id->value}, {"param", name}});
      engine.rollback_history_group();
      return;
    }
  }
  engine.commit_history_group();
  core::log_info(T, texts::kRetimedKeyframes, {{"clip_id", id->value}, {"from_tick", c.from}, {"to_tick", c.to}});
  publish_project_projection(engine, ctx);
}

void preview_remove_keyframes_at_tick(engine::Engine& engine, const PublishContext& ctx, const cmd::RemoveKeyframes& c) {
  auto id = parse_or_log<models::ClipId>(T, "remove-keyframes", c.clip);
  if (!id) return;
  const models::Clip* clip = models::project_clip_by_id(engine.project(), *id);
  if (clip == nullptr) {
    core::log_error(T, texts::kRemoveKfNotOnTimeline, {{"clip_id", id->value}});
    return;
  }
  const auto found = keyframes_at_tick(clip->transform, sat_sub(c.tick, clip->timeline.start.value));
  if (found.empty()) {
    core::log_error(T, texts::kRemoveKfNone, {{"clip_id", id->value}, {"tick", c.tick}});
    return;
  }
  engine.begin_history_group();
  for (const KeyframeAt& k : found) {
    auto removed = apply_edit_action(
        engine, engine::Action::RemoveParamKeyframe{*id, models::ClipParam::of(k.param), timeline_tick(engine.project(), c.tick)});
    if (!removed) {
      core::log_error(T, core::fill(texts::kRemoveKfFailed, {removed.error()}),
                      {{"clip_id", id->value}, {"param", models::clip_param_kind_name(k.param)}});
      engine.rollback_history_group();
      return;
    }
  }
  engine.commit_history_group();
  core::log_info(T, texts::kRemovedKeyframesAt, {{"clip_id", id->value}, {"tick", c.tick}});
  publish_project_projection(engine, ctx);
}

}  // namespace velmora::worker
