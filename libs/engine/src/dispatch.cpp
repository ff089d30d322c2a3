// Routing of every action to its arm: snapshot edits of one clip, the structural edits wrapped in
// the transition guard, removals by applying their step, refusals, and the project actions.

#include <algorithm>

#include "arms.hpp"
#include "texts.hpp"

#include "velmora/models/edits/edits.hpp"
#include "velmora/models/timeline.hpp"

namespace velmora::engine {

using models::ModelError;

namespace {

template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// A clip edit undone by a whole copy of the clip taken before it.
template <class Op>
EngineResult<StepPtr> snapshot_edit(EditContext& ctx, models::ClipId clip, Op&& op) {
  const models::Clip* current = models::project_clip_by_id(ctx.project, clip);
  if (current == nullptr) return core::err(ModelError::ClipNotFound{clip});
  models::Clip copy = *current;
  auto result = op();
  if (!result) return core::err(std::move(result).error());
  return StepPtr(std::make_unique<RestoreClipStep>(std::move(copy)));
}

// Runs an arm that may invalidate transitions; when transitions had to be dropped, its step is
// paired with one that restores them.
template <class Arm>
EngineResult<ArmOutcome> guarded(EditContext& ctx, Arm&& arm) {
  std::optional<models::TransitionSnapshot> snapshot;
  if (models::timeline_has_transitions(ctx.project)) snapshot = models::timeline_snapshot_track_transitions(ctx.project);
  EngineResult<ArmOutcome> outcome = arm();
  if (!outcome) return outcome;
  if (snapshot && models::timeline_prune_transitions(ctx.project)) {
    std::vector<StepPtr> members;
    members.push_back(std::move(outcome.value().step));
    members.push_back(std::make_unique<TransitionsStep>(std::move(*snapshot)));
    outcome.value().step = std::make_unique<CompoundStep>(std::move(members));
  }
  return outcome;
}

EngineResult<ArmOutcome> as_outcome(EngineResult<StepPtr> step) {
  if (!step) return core::err(std::move(step).error());
  return ArmOutcome{std::move(step).value(), 0};
}

EngineResult<DispatchOutcome> edited(EngineResult<StepPtr> step, EditChange change) {
  if (!step) return core::err(std::move(step).error());
  return DispatchOutcome{EngineEvent::edited(change), std::move(step).value()};
}

// An arm outcome whose change names the id the arm created.
template <class Make>
EngineResult<DispatchOutcome> edited_created(EngineResult<ArmOutcome> outcome, Make make_change) {
  if (!outcome) return core::err(std::move(outcome).error());
  const EditChange change = make_change(outcome.value().created);
  return DispatchOutcome{EngineEvent::edited(change), std::move(outcome.value().step)};
}

EngineResult<DispatchOutcome> project(EngineResult<ProjectOutcome> outcome) {
  if (!outcome) return core::err(std::move(outcome).error());
  return DispatchOutcome{outcome.value().event, std::move(outcome.value().step)};
}

EngineResult<StepPtr> apply_new(StepPtr step, EditContext& ctx) { return apply_step(std::move(step), ctx); }

EditChange created_clip(std::uint64_t id) { return EditChange::created(models::ClipId{id}); }

}  // namespace

EngineResult<DispatchOutcome> engine_dispatch(Action action, EditContext& ctx, MediaProbe& probe) {
  using A = Action;
  models::Project& p = ctx.project;
  return std::visit(
      Overloaded{
          [&](A::AddTrack& a) -> EngineResult<DispatchOutcome> {
            auto id = models::id_allocate<models::TrackId>();
            if (!id) return core::err(std::move(id).error());
            models::Track track;
            track.id = id.value();
            track.kind = a.kind;
            track.name = std::move(a.name);
            track.pinned = a.pinned;
            if (a.index) {
              models::timeline_insert_track_at(p.timeline, std::move(track), *a.index);
            } else {
              models::timeline_add_track(p.timeline, std::move(track));
            }
            return DispatchOutcome{EngineEvent::edited(EditChange::created_track(id.value())),
                                   std::make_unique<RemoveTrackStep>(id.value())};
          },
          [&](A::AddClip& a) -> EngineResult<DispatchOutcome> {
            auto id = models::project_insert_media_clip(p, a.track, a.media, a.source, a.start);
            if (!id) return core::err(std::move(id).error());
            return DispatchOutcome{EngineEvent::edited(EditChange::created(id.value())),
                                   std::make_unique<RemoveClipStep>(id.value())};
          },
          [&](A::ExtractAudio& a) { return edited_created(arm_extract_audio(ctx, a.clip, a.track), created_clip); },
          [&](A::DuplicateClip& a) {
            return edited_created(guarded(ctx, [&]() -> EngineResult<ArmOutcome> {
                                    auto id = models::project_duplicate_clip(p, a.clip, a.track, a.start);
                                    if (!id) return core::err(std::move(id).error());
                                    return ArmOutcome{std::make_unique<RemoveClipStep>(id.value()), id.value().value};
                                  }),
                                  created_clip);
          },
          [&](A::FreezeFrame& a) {
            return edited_created(guarded(ctx, [&] { return arm_freeze_frame(ctx, a.clip, a.at, a.duration); }),
                                  created_clip);
          },
          [&](A::AddGenerated& a) -> EngineResult<DispatchOutcome> {
            auto id = models::project_add_generated_clip(p, a.track, std::move(a.generator), a.range);
            if (!id) return core::err(std::move(id).error());
            return DispatchOutcome{EngineEvent::edited(EditChange::created(id.value())),
                                   std::make_unique<RemoveClipStep>(id.value())};
          },
          [&](A::SetGenerator& a) {
            return edited(snapshot_edit(ctx, a.clip, [&] { return models::project_set_generator(p, a.clip, std::move(a.generator)); }),
                          EditChange::updated(a.clip));
          },
          [&](A::ReplaceClipMedia& a) {
            return edited(snapshot_edit(ctx, a.clip, [&] { return models::project_replace_clip_media(p, a.clip, a.media, a.source); }),
                          EditChange::updated(a.clip));
          },
          [&](A::SetClipReplaceable& a) {
            return edited(snapshot_edit(ctx, a.clip, [&] { return models::project_set_clip_replaceable(p, a.clip, std::move(a.slot)); }),
                          EditChange::updated(a.clip));
          },
          [&](A::SetTextEditable& a) {
            return edited(snapshot_edit(ctx, a.clip, [&] { return models::project_set_text_editable(p, a.clip, a.editable); }),
                          EditChange::updated(a.clip));
          },
          [&](A::SetClipTransform& a) {
            return edited(snapshot_edit(ctx, a.clip, [&] { return models::project_set_clip_transform(p, a.clip, a.values, a.tick); }),
                          EditChange::updated(a.clip));
          },
          [&](A::SetParamKeyframe& a) {
            return edited(snapshot_edit(ctx, a.clip,
                                        [&] { return models::project_set_param_keyframe(p, a.clip, a.param, a.tick, a.value, a.easing); }),
                          EditChange::updated(a.clip));
          },
          [&](A::RemoveParamKeyframe& a) {
            return edited(snapshot_edit(ctx, a.clip, [&] { return models::project_remove_param_keyframe(p, a.clip, a.param, a.tick); }),
                          EditChange::updated(a.clip));
          },
          [&](A::SetParamConstant& a) {
            return edited(snapshot_edit(ctx, a.clip, [&] { return models::project_set_param_constant(p, a.clip, a.param, a.value); }),
                          EditChange::updated(a.clip));
          },
          [&](A::SetClipSpeed& a) {
            return edited(snapshot_edit(ctx, a.clip, [&] { return models::project_set_clip_speed(p, a.clip, a.num, a.den, a.reversed); }),
                          EditChange::updated(a.clip));
          },
          [&](A::SetSpeedCurve& a) {
            return edited(snapshot_edit(ctx, a.clip, [&] { return models::project_set_clip_speed_curve(p, a.clip, std::move(a.curve)); }),
                          EditChange::updated(a.clip));
          },
          [&](A::SetClipPitch& a) {
            return edited(snapshot_edit(ctx, a.clip, [&] { return models::project_set_clip_pitch_lock(p, a.clip, a.preserve_pitch); }),
                          EditChange::updated(a.clip));
          },
          [&](A::SetClipCrop& a) {
            return edited(snapshot_edit(ctx, a.clip, [&] { return models::project_set_clip_crop(p, a.clip, a.crop, a.flip_h, a.flip_v); }),
                          EditChange::updated(a.clip));
          },
          [&](A::SetClipAudio& a) {
            return edited(snapshot_edit(ctx, a.clip,
                                        [&] { return models::project_set_clip_audio(p, a.clip, a.volume, a.fade_in, a.fade_out); }),
                          EditChange::updated(a.clip));
          },
          [&](A::SetDenoise& a) {
            return edited(snapshot_edit(ctx, a.clip, [&] { return models::project_set_clip_denoise(p, a.clip, a.denoise); }),
                          EditChange::updated(a.clip));
          },
          [&](A::SetClipMask& a) {
            return edited(snapshot_edit(ctx, a.clip, [&] { return models::project_set_clip_mask(p, a.clip, std::move(a.mask)); }),
                          EditChange::updated(a.clip));
          },
          [&](A::SetClipChroma& a) {
            return edited(snapshot_edit(ctx, a.clip, [&] { return models::project_set_clip_chroma_key(p, a.clip, a.key); }),
                          EditChange::updated(a.clip));
          },
          [&](A::SetClipStabilize& a) {
            return edited(snapshot_edit(ctx, a.clip, [&] { return models::project_set_clip_stabilize(p, a.clip, a.level); }),
                          EditChange::updated(a.clip));
          },
          [&](A::SetClipFilter& a) {
            return edited(snapshot_edit(ctx, a.clip, [&] { return models::project_set_clip_filter(p, a.clip, std::move(a.filter)); }),
                          EditChange::updated(a.clip));
          },
          [&](A::SetClipLut& a) {
            return edited(snapshot_edit(ctx, a.clip, [&] { return models::project_set_clip_lut(p, a.clip, std::move(a.lut)); }),
                          EditChange::updated(a.clip));
          },
          [&](A::SetClipAdjustments& a) {
            return edited(snapshot_edit(ctx, a.clip, [&] { return models::project_set_clip_adjustments(p, a.clip, a.adjust); }),
                          EditChange::updated(a.clip));
          },
          [&](A::SetClipAnimation& a) {
            return edited(snapshot_edit(ctx, a.clip,
                                        [&] { return models::project_set_clip_animation(p, a.clip, a.slot, std::move(a.animation)); }),
                          EditChange::updated(a.clip));
          },
          [&](A::SetAudioRole& a) {
            return edited(snapshot_edit(ctx, a.clip, [&] { return models::project_set_clip_audio_role(p, a.clip, a.role); }),
                          EditChange::updated(a.clip));
          },
          [&](A::AddEffect& a) {
            return edited(snapshot_edit(ctx, a.clip, [&] { return models::project_add_effect(p, a.clip, a.effect_id); }),
                          EditChange::updated(a.clip));
          },
          [&](A::RemoveEffect& a) {
            return edited(snapshot_edit(ctx, a.clip, [&] { return models::project_remove_effect(p, a.clip, a.index); }),
                          EditChange::updated(a.clip));
          },
          [&](A::MoveEffect& a) {
            return edited(snapshot_edit(ctx, a.clip, [&] { return models::project_move_effect(p, a.clip, a.from, a.to); }),
                          EditChange::updated(a.clip));
          },
          [&](A::SetEffectParam& a) {
            return edited(snapshot_edit(ctx, a.clip,
                                        [&] { return models::project_set_effect_param(p, a.clip, a.effect_index, a.param_index, a.value); }),
                          EditChange::updated(a.clip));
          },
          [&](A::AddTransition& a) {
            auto snapshot = models::timeline_snapshot_track_transitions(p);
            auto added = models::project_add_transition(p, a.clip, a.transition_id);
            if (!added) return EngineResult<DispatchOutcome>(core::err(EngineError(std::move(added).error())));
            return edited(StepPtr(std::make_unique<TransitionsStep>(std::move(snapshot))), EditChange::updated(a.clip));
          },
          [&](A::RemoveTransition& a) {
            auto snapshot = models::timeline_snapshot_track_transitions(p);
            auto removed = models::project_remove_transition(p, a.clip);
            if (!removed) return EngineResult<DispatchOutcome>(core::err(EngineError(std::move(removed).error())));
            return edited(StepPtr(std::make_unique<TransitionsStep>(std::move(snapshot))), EditChange::updated(a.clip));
          },
          [&](A::SetTransition& a) {
            auto snapshot = models::timeline_snapshot_track_transitions(p);
            auto set = models::project_set_transition_duration(p, a.clip, a.duration);
            if (!set) return EngineResult<DispatchOutcome>(core::err(EngineError(std::move(set).error())));
            return edited(StepPtr(std::make_unique<TransitionsStep>(std::move(snapshot))), EditChange::updated(a.clip));
          },
          [&](A::SplitClip& a) {
            return edited_created(guarded(ctx, [&] { return arm_split_clip(ctx, a.clip, a.at); }), created_clip);
          },
          [&](A::TrimClip& a) -> EngineResult<DispatchOutcome> {
            auto outcome = guarded(ctx, [&] {
              return as_outcome(snapshot_edit(ctx, a.clip, [&] { return models::project_trim_clip(p, a.clip, a.range); }));
            });
            if (!outcome) return core::err(std::move(outcome).error());
            return DispatchOutcome{EngineEvent::edited(EditChange::updated(a.clip)), std::move(outcome.value().step)};
          },
          [&](A::MoveClip& a) -> EngineResult<DispatchOutcome> {
            auto outcome = guarded(ctx, [&] { return as_outcome(arm_move_clip(ctx, a.clip, a.track, a.start)); });
            if (!outcome) return core::err(std::move(outcome).error());
            return DispatchOutcome{EngineEvent::edited(EditChange::updated(a.clip)), std::move(outcome.value().step)};
          },
          [&](A::RemoveClip& a) -> EngineResult<DispatchOutcome> {
            auto outcome = guarded(ctx, [&] { return as_outcome(apply_new(std::make_unique<RemoveClipStep>(a.clip), ctx)); });
            if (!outcome) return core::err(std::move(outcome).error());
            return DispatchOutcome{EngineEvent::edited(EditChange::removed(a.clip)), std::move(outcome.value().step)};
          },
          [&](A::RemoveTrack& a) -> EngineResult<DispatchOutcome> {
            auto outcome = guarded(ctx, [&] { return as_outcome(apply_new(std::make_unique<RemoveTrackStep>(a.track), ctx)); });
            if (!outcome) return core::err(std::move(outcome).error());
            return DispatchOutcome{EngineEvent::edited(EditChange::removed_track(a.track)), std::move(outcome.value().step)};
          },
          [&](A::MoveTrack& a) -> EngineResult<DispatchOutcome> {
            const auto& order = p.timeline.order;
            const auto it = std::find(order.begin(), order.end(), a.track);
            if (it == order.end()) return core::err(ModelError::TrackNotFound{a.track});
            const auto position = static_cast<std::uint64_t>(it - order.begin());
            auto moved = models::timeline_move_track_to_index(p.timeline, a.track, a.index);
            if (!moved) return core::err(std::move(moved).error());
            return DispatchOutcome{EngineEvent::edited(EditChange::updated_track(a.track)),
                                   std::make_unique<MoveTrackStep>(a.track, position, a.index)};
          },
          [&](A::SetTrackName& a) {
            return edited(apply_new(std::make_unique<TrackNameStep>(std::move(a.name), a.track), ctx),
                          EditChange::updated_track(a.track));
          },
          [&](A::SetTrackEnabled& a) {
            return edited(arm_track_flags(ctx, a.track, TrackFlags{a.flag, {}, {}, {}}), EditChange::updated_track(a.track));
          },
          [&](A::SetTrackMuted& a) {
            return edited(arm_track_flags(ctx, a.track, TrackFlags{{}, a.flag, {}, {}}), EditChange::updated_track(a.track));
          },
          [&](A::SetTrackLocked& a) {
            return edited(arm_track_flags(ctx, a.track, TrackFlags{{}, {}, a.flag, {}}), EditChange::updated_track(a.track));
          },
          [&](A::SetTrackDuckSource& a) {
            return edited(arm_track_flags(ctx, a.track, TrackFlags{{}, {}, {}, a.flag}), EditChange::updated_track(a.track));
          },
          [&](A::RippleDelete& a) -> EngineResult<DispatchOutcome> {
            auto outcome = guarded(ctx, [&] { return as_outcome(arm_ripple_delete(ctx, a.clip)); });
            if (!outcome) return core::err(std::move(outcome).error());
            return DispatchOutcome{EngineEvent::edited(EditChange::removed(a.clip)), std::move(outcome.value().step)};
          },
          [&](A::ShiftClips& a) -> EngineResult<DispatchOutcome> {
            auto outcome = guarded(ctx, [&] { return as_outcome(arm_shift_clips(ctx, a.from, a.delta, a.track)); });
            if (!outcome) return core::err(std::move(outcome).error());
            return DispatchOutcome{EngineEvent::edited(EditChange::shifted_track(a.track)), std::move(outcome.value().step)};
          },
          [&](A::RippleInsert& a) {
            return edited_created(guarded(ctx, [&] { return arm_ripple_insert(ctx, a.track, a.media, a.source, a.at); }),
                                  created_clip);
          },
          [&](A::LinkClips& a) -> EngineResult<DispatchOutcome> {
            if (a.clips.empty()) return core::err(ModelError::InvalidTimeRange{});
            return edited(arm_link_clips(ctx, a.clips), EditChange::updated(a.clips.front()));
          },
          [&](A::UnlinkClips& a) -> EngineResult<DispatchOutcome> {
            if (a.clips.empty()) return core::err(ModelError::InvalidTimeRange{});
            return edited(arm_unlink_clips(ctx, a.clips), EditChange::updated(a.clips.front()));
          },
          [&](A::DuckUnderVoice&) -> EngineResult<DispatchOutcome> {
            return core::err(EngineError::Unsupported{std::string(texts::kDuckingUnsupported)});
          },
          [&](A::DetectBeats&) -> EngineResult<DispatchOutcome> {
            return core::err(EngineError::Unsupported{std::string(texts::kBeatDetectionUnsupported)});
          },
          [&](A::ClearClipBeats& a) {
            auto previous = models::project_set_clip_beats(p, a.clip, {});
            if (!previous) return EngineResult<DispatchOutcome>(core::err(EngineError(std::move(previous).error())));
            return edited(StepPtr(std::make_unique<ClipBeatsStep>(std::move(previous).value(), a.clip)),
                          EditChange::updated(a.clip));
          },
          [&](A::AddMarker& a) -> EngineResult<DispatchOutcome> {
            const auto color = a.color.value_or(static_cast<models::MarkerColor>(p.timeline.markers.size() % 8));
            auto id = models::id_allocate<models::MarkerId>();
            if (!id) return core::err(std::move(id).error());
            auto inserted = models::timeline_insert_marker(p.timeline, models::Marker{id.value(), a.tick, std::move(a.name), color});
            if (!inserted) return core::err(std::move(inserted).error());
            return DispatchOutcome{EngineEvent::edited(EditChange::created_marker(inserted.value())),
                                   std::make_unique<RemoveMarkerStep>(inserted.value())};
          },
          [&](A::RemoveMarker& a) {
            return edited(apply_new(std::make_unique<RemoveMarkerStep>(a.marker), ctx), EditChange::removed_marker(a.marker));
          },
          [&](A::SetMarker& a) {
            return edited(apply_new(std::make_unique<MarkerFieldsStep>(std::move(a.name), a.marker, a.tick, a.color), ctx),
                          EditChange::updated_marker(a.marker));
          },
          [&](A::RenameProject& a) {
            return edited(apply_new(std::make_unique<ProjectNameStep>(std::move(a.name)), ctx), EditChange::updated_project());
          },
          [&](A::SetCanvas& a) {
            return edited(apply_new(std::make_unique<CanvasStep>(a.canvas), ctx), EditChange::updated_canvas());
          },
          // --- project actions ---
          [&](A::ImportMedia& a) { return project(arm_import_media(ctx, probe, a.path)); },
          [&](A::RemoveMedia& a) -> EngineResult<DispatchOutcome> {
            auto step = apply_new(std::make_unique<RemoveMediaStep>(a.media), ctx);
            if (!step) return core::err(std::move(step).error());
            return DispatchOutcome{EngineEvent::removed_media(a.media), std::move(step).value()};
          },
          [&](A::SaveProject& a) { return project(arm_save_project(ctx, std::move(a.path))); },
          [&](A::OpenProject& a) { return project(arm_open_project(ctx, std::move(a.path), true)); },
          [&](A::LoadProject& a) { return project(arm_open_project(ctx, std::move(a.path), false)); },
          [&](A::RelinkMedia& a) { return project(arm_relink_media(ctx, probe, a.media, a.path)); },
          [&](A::Export&) -> EngineResult<DispatchOutcome> {
            return core::err(EngineError::Export{std::string(texts::kExportNotDispatched)});
          },
          [&](A::SaveTemplate& a) { return project(arm_save_template(ctx, std::move(a.meta), a.path)); },
          [&](A::ApplyTemplate& a) { return project(arm_apply_template(ctx, probe, a.path, std::move(a.picks))); },
      },
      action.value);
}

}  // namespace velmora::engine
