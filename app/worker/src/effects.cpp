// Effects and transitions of a clip: one engine action per command, published on success.

#include "velmora/core/format.hpp"
#include "handler_util.hpp"
#include "handlers_edit.hpp"
#include "publish.hpp"
#include "texts_edit.hpp"
#include "velmora/core/log.hpp"
#include "velmora/models/catalogue.hpp"

namespace velmora::worker {

namespace {

constexpr std::string_view T = texts::kTargetEffects;

// The parameter's position in the catalogue definition of the clip's effect at `index`.
std::optional<std::size_t> effect_param_index(const models::Project& project, models::ClipId clip, std::uint32_t index,
                                              std::string_view name) {
  const models::Clip* c = models::project_clip_by_id(project, clip);
  if (c == nullptr || index >= c->effects.size()) return std::nullopt;
  const models::EffectDef* def = models::effect_def_by_id(c->effects[index].effect_id);
  if (def == nullptr) return std::nullopt;
  for (std::size_t i = 0; i < def->params.size(); ++i) {
    if (def->params[i].name == name) return i;
  }
  return std::nullopt;
}

}  // namespace

void handle_add_effect(engine::Engine& engine, const PublishContext& ctx, const cmd::AddEffect& c) {
  auto id = parse_or_log<models::ClipId>(T, "add-effect", c.clip);
  if (!id) return;
  auto r = apply_expecting(engine, engine::Action::AddEffect{*id, c.effect});
  if (!r.applied()) {
    core::log_error(T, core::fill(texts::kAddEffectFailed, {r.text}), {{"clip_id", id->value}, {"effect_id", c.effect}});
    return;
  }
  core::log_info(T, texts::kAddedEffect, {{"clip_id", id->value}, {"effect_id", c.effect}});
  publish_project_projection(engine, ctx);
}

void handle_remove_effect(engine::Engine& engine, const PublishContext& ctx, const cmd::RemoveEffect& c) {
  auto id = parse_or_log<models::ClipId>(T, "remove-effect", c.clip);
  if (!id) return;
  auto r = apply_expecting(engine, engine::Action::RemoveEffect{*id, c.index});
  if (!r.applied()) {
    core::log_error(T, core::fill(texts::kRemoveEffectFailed, {r.text}), {{"clip_id", id->value}, {"index", c.index}});
    return;
  }
  core::log_info(T, texts::kRemovedEffect, {{"clip_id", id->value}, {"index", c.index}});
  publish_project_projection(engine, ctx);
}

void handle_set_effect_param(engine::Engine& engine, const PublishContext& ctx, const cmd::SetEffectParam& c) {
  auto id = parse_or_log<models::ClipId>(T, "set-effect-param", c.clip);
  if (!id) return;
  const auto param = effect_param_index(engine.project(), *id, c.index, c.param);
  if (!param) {
    core::log_error(T, texts::kUnknownParam, {{"clip_id", id->value}, {"index", c.index}, {"param", c.param}});
    return;
  }
  auto r = apply_expecting(engine, engine::Action::SetEffectParam{*id, c.index, *param, c.value});
  if (!r.applied()) {
    core::log_error(T, core::fill(texts::kSetEffectParamFailed, {r.text}),
                    {{"clip_id", id->value}, {"index", c.index}, {"param", c.param}, {"value", c.value}});
    return;
  }
  core::log_info(T, texts::kSetEffectParam,
                 {{"clip_id", id->value}, {"index", c.index}, {"param", c.param}, {"value", c.value}});
  publish_project_projection(engine, ctx);
}

void handle_add_transition(engine::Engine& engine, const PublishContext& ctx, const cmd::AddTransition& c) {
  auto id = parse_or_log<models::ClipId>(T, "add-transition", c.clip);
  if (!id) return;
  auto r = apply_expecting(engine, engine::Action::AddTransition{*id, c.transition});
  if (!r.applied()) {
    core::log_error(T, core::fill(texts::kAddTransitionFailed, {r.text}),
                    {{"clip_id", id->value}, {"transition_id", c.transition}});
    return;
  }
  core::log_info(T, texts::kAddedTransition, {{"clip_id", id->value}, {"transition_id", c.transition}});
  publish_project_projection(engine, ctx);
}

void handle_remove_transition(engine::Engine& engine, const PublishContext& ctx, const cmd::RemoveTransition& c) {
  auto id = parse_or_log<models::ClipId>(T, "remove-transition", c.clip);
  if (!id) return;
  auto r = apply_expecting(engine, engine::Action::RemoveTransition{*id});
  if (!r.applied()) {
    core::log_error(T, core::fill(texts::kRemoveTransitionFailed, {r.text}), {{"clip_id", id->value}});
    return;
  }
  core::log_info(T, texts::kRemovedTransition, {{"clip_id", id->value}});
  publish_project_projection(engine, ctx);
}

void handle_set_transition(engine::Engine& engine, const PublishContext& ctx, const cmd::SetTransition& c) {
  auto id = parse_or_log<models::ClipId>(T, "set-transition", c.clip);
  if (!id) return;
  auto r = apply_expecting(engine, engine::Action::SetTransition{*id, c.duration});
  if (!r.applied()) {
    core::log_error(T, core::fill(texts::kSetTransitionFailed, {r.text}), {{"clip_id", id->value}, {"duration", c.duration}});
    return;
  }
  core::log_info(T, texts::kSetTransitionDuration, {{"clip_id", id->value}, {"duration", c.duration}});
  publish_project_projection(engine, ctx);
}

}  // namespace velmora::worker
