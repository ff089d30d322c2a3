#pragma once
// Live overrides during a drag (shown by the renderer only: no history, no revision, nothing
// published), transform commits with their fit/fill form, and the inspector's keyframe commands.

#include <cstdint>
#include <string_view>

#include "velmora/core/time.hpp"
#include "velmora/engine/engine.hpp"
#include "velmora/worker/command.hpp"
#include "velmora/worker/preview_ui.hpp"

namespace velmora::worker {

void preview_apply_transform_override(engine::Engine& engine, std::string_view clip,
                                      const models::TransformValues& values);
void preview_apply_look_override(engine::Engine& engine, const cmd::LookOverride& c);
void preview_apply_generator_override(engine::Engine& engine, std::string_view clip, const models::Generator& content);

void preview_set_transform(engine::Engine& engine, const PublishContext& ctx, std::string_view clip,
                           const models::TransformValues& values, std::int64_t tick);
void preview_fit_fill(engine::Engine& engine, const PublishContext& ctx, const cmd::FitFill& c);
void preview_set_param_keyframe(engine::Engine& engine, const PublishContext& ctx, const cmd::SetParamKeyframe& c);
void preview_remove_param_keyframe(engine::Engine& engine, const PublishContext& ctx, const cmd::RemoveParamKeyframe& c);
void preview_retime_keyframes(engine::Engine& engine, const PublishContext& ctx, const cmd::RetimeKeyframes& c);
void preview_remove_keyframes_at_tick(engine::Engine& engine, const PublishContext& ctx, const cmd::RemoveKeyframes& c);

// The position, scale, rotation and opacity keyframes at exactly this clip-local tick (anchor
// point keyframes are not collected).
struct KeyframeAt {
  models::ClipParamKind param;
  models::ParamValue value;
  models::Easing easing;
};
std::vector<KeyframeAt> keyframes_at_tick(const models::AnimatedTransform& transform, std::int64_t local_tick);

}  // namespace velmora::worker
