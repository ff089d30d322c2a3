// Where clips dropped from the library land: on the target track when it fits, else the empty
// main track (video) or a new track. Each drop is one undo step.

#include <algorithm>

#include "edit_helpers.hpp"
#include "velmora/core/format.hpp"
#include "handler_util.hpp"
#include "handlers_timeline.hpp"
#include "id_text.hpp"
#include "publish.hpp"
#include "texts_project.hpp"
#include "texts_timeline.hpp"
#include "velmora/core/log.hpp"
#include "velmora/models/catalogue.hpp"

namespace velmora::worker {

namespace {

constexpr std::string_view T = texts::kTargetClipPlace;

models::TrackKind generator_track_kind(const models::Generator& g) {
  switch (g.kind()) {
    case models::GeneratorKind::Text: return models::TrackKind::Text;
    case models::GeneratorKind::Effect: return models::TrackKind::Effect;
    case models::GeneratorKind::Filter: return models::TrackKind::Filter;
    case models::GeneratorKind::Adjustment: return models::TrackKind::Adjustment;
    case models::GeneratorKind::SolidColor:
    case models::GeneratorKind::Shape:
    case models::GeneratorKind::Sticker:
    case models::GeneratorKind::Lottie: break;
  }
  return models::TrackKind::Sticker;
}

// The track the text names, when it parses, exists and has the kind.
const models::Track* target_of_kind(const models::Project& project, std::string_view text, models::TrackKind kind) {
  const auto id = parse_id<models::TrackId>(text);
  if (!id) return nullptr;
  const models::Track* track = models::timeline_track_by_id(project.timeline, *id);
  return track != nullptr && track->kind == kind ? track : nullptr;
}

core::TimeRange whole_source(const models::MediaSource& media) {
  return core::TimeRange{core::RationalTime{0, media.duration.rate}, media.duration};
}

std::optional<models::AnimationSlot> preset_slot(std::string_view text) {
  if (text == "in") return models::AnimationSlot::In;
  if (text == "out") return models::AnimationSlot::Out;
  if (text == "combo") return models::AnimationSlot::Combo;
  return std::nullopt;
}

bool ripple_drop(engine::Engine& engine, const PublishContext& ctx, const cmd::DropLibraryMedia& c,
                 const models::MediaSource& media, std::int64_t start) {
  const models::Track* track = target_of_kind(engine.project(), c.track, models::TrackKind::Video);
  if (track == nullptr) return false;
  const models::TrackId track_id = track->id;
  engine.begin_history_group();
  auto r = apply_expecting(engine,
                           engine::Action::RippleInsert{track_id, media.id, whole_source(media),
                                                        timeline_tick(engine.project(), start)},
                           engine::EditChangeKind::Created);
  if (r.applied()) {
    engine.commit_history_group();
    core::log_info(T, texts::kRippleInserted,
                   {{"clip", r.event.change.id}, {"lane", track_id.value}, {"media_id", media.id.value}, {"at", start}});
  } else if (r.kind == ApplyOutcome::Kind::Unexpected) {
    core::log_error(T, core::fill(texts::kUnexpectedRippleInsert, {r.text}), {{"media_id", media.id.value}});
    engine.rollback_history_group();
  } else {
    core::log_error(T, core::fill(texts::kRippleInsertFailed, {r.text}),
                    {{"media_id", media.id.value}, {"lane", track_id.value}, {"start_tick", start}});
    engine.rollback_history_group();
  }
  publish_project_projection(engine, ctx);
  return true;
}

}  // namespace

void drop_library_media(engine::Engine& engine, const PublishContext& ctx, const cmd::DropLibraryMedia& c) {
  auto media_id = parse_or_log<models::MediaId>(T, "drop", c.media);
  if (!media_id) return;
  const models::MediaSource* found = models::project_media_by_id(engine.project(), *media_id);
  if (found == nullptr) {
    core::log_error(T, texts::kDropNotInPool, {{"media_id", media_id->value}});
    return;
  }
  const models::MediaSource media = *found;
  const std::int64_t duration = media_length_ticks(media, engine.project().timeline.frame_rate);
  const models::TrackKind kind =
      media.width == 0 && media.has_audio ? models::TrackKind::Audio : models::TrackKind::Video;
  const std::int64_t desired = std::max<std::int64_t>(c.start, 0);
  if (c.ripple && kind == models::TrackKind::Video && ripple_drop(engine, ctx, c, media, desired)) return;

  engine.begin_history_group();
  std::int64_t start = desired;
  std::optional<models::TrackId> track;
  const models::Project& project = engine.project();
  if (const models::Track* target = target_of_kind(project, c.track, kind)) {
    track = target->id;
    start = first_free_start(*target, desired, duration);
  } else if (const auto main = main_track_id(project.timeline);
             kind == models::TrackKind::Video && main &&
             models::timeline_track_by_id(project.timeline, *main)->clips.empty()) {
    track = main;
  } else {
    auto made = add_track_of_kind(engine, kind, c.lane);
    if (!made) {
      core::log_error(T, core::fill(texts::kDropTrackFailed, {models::track_kind_name(kind), made.error()}),
                      {{"media_id", media.id.value}});
      engine.rollback_history_group();
      return;
    }
    track = made.value();
  }
  auto r = apply_expecting(engine,
                           engine::Action::AddClip{*track, media.id, whole_source(media), timeline_tick(engine.project(), start)},
                           engine::EditChangeKind::Created);
  if (r.applied()) {
    engine.commit_history_group();
    core::log_info(T, texts::kAddedFromDrop,
                   {{"clip", r.event.change.id}, {"track_id", track->value}, {"media_id", media.id.value},
                    {"start_tick", start}, {"desired", desired}});
  } else if (r.kind == ApplyOutcome::Kind::Unexpected) {
    core::log_error(T, core::fill(texts::kUnexpectedAddClip, {r.text}), {{"media_id", media.id.value}});
    engine.rollback_history_group();
  } else {
    core::log_error(T, core::fill(texts::kAddClipFailed, {r.text}),
                    {{"media_id", media.id.value}, {"track_id", track->value}, {"start_tick", start}});
    engine.rollback_history_group();
  }
  publish_project_projection(engine, ctx);
}

void drop_generated_item(engine::Engine& engine, const PublishContext& ctx, const cmd::DropGenerated& c) {
  const models::TrackKind kind = generator_track_kind(c.generator);
  engine.begin_history_group();
  const std::int64_t duration = std::max<std::int64_t>(c.duration, 1);
  std::int64_t start = std::max<std::int64_t>(c.start, 0);
  models::TrackId track;
  if (const models::Track* target = target_of_kind(engine.project(), c.track, kind)) {
    track = target->id;
    start = first_free_start(*target, start, duration);
  } else {
    auto made = add_track_of_kind(engine, kind, c.lane);
    if (!made) {
      core::log_error(T, core::fill(texts::kGeneratedTrackFailed, {models::track_kind_name(kind), made.error()}),
                      {{"generator", models::generator_kind_name(c.generator.kind())}});
      engine.rollback_history_group();
      return;
    }
    track = made.value();
  }
  auto clip = add_clip_with_content(engine, track, models::ClipSource(c.generator), duration, start);
  if (!clip) {
    core::log_error(T, core::fill(texts::kAddGeneratedFailed, {clip.error()}), {{"track_id", track.value}, {"start_tick", start}});
    engine.rollback_history_group();
    publish_project_projection(engine, ctx);
    return;
  }
  const models::ClipId id = clip.value();
  if (c.effect) {
    auto added = apply_edit_action(engine, engine::Action::AddEffect{id, *c.effect});
    if (!added) {
      core::log_error(T, core::fill(texts::kDropEffectFailed, {added.error()}), {{"clip", id.value}, {"effect_id", *c.effect}});
      engine.rollback_history_group();
      publish_project_projection(engine, ctx);
      return;
    }
  }
  for (const cmd::AnimationPreset& preset : c.animations) {
    const auto slot = preset_slot(preset.slot);
    if (!slot) {
      core::log_warn(T, texts::kPresetUnknownSlot, {{"slot", preset.slot}});
      continue;
    }
    if (models::animation_def_by_id(preset.animation) == nullptr) {
      core::log_warn(T, texts::kPresetUnknownId, {{"animation_id", preset.animation}});
      continue;
    }
    auto set = apply_edit_action(engine, engine::Action::SetClipAnimation{id, *slot, models::AnimationRef{preset.animation}});
    if (!set) {
      core::log_warn(T, core::fill(texts::kPresetSkipped, {set.error()}), {{"clip", id.value}, {"animation_id", preset.animation}});
    }
  }
  engine.commit_history_group();
  core::log_info(T, texts::kAddedGenerated, {{"clip", id.value}, {"track_id", track.value}, {"start_tick", start}});
  publish_project_projection(engine, ctx);
}

void rename_project(engine::Engine& engine, const PublishContext& ctx, const cmd::RenameProject& c) {
  if (engine.project().name == c.name) return;
  auto renamed = apply_edit_action(engine, engine::Action::RenameProject{c.name});
  if (!renamed) {
    core::log_error(T, core::fill(texts::kRenameFailed, {renamed.error()}));
    return;
  }
  publish_project_projection(engine, ctx);
}

}  // namespace velmora::worker
