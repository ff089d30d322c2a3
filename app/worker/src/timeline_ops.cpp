// Dragging a clip to another place or track, dragging a clip edge, editing generated content and
// toggling track flags. Moves and trims are one history group each.

#include <algorithm>
#include <cmath>

#include "edit_helpers.hpp"
#include "velmora/core/format.hpp"
#include "handler_util.hpp"
#include "handlers_timeline.hpp"
#include "id_text.hpp"
#include "publish.hpp"
#include "sat_math.hpp"
#include "texts_timeline.hpp"
#include "velmora/core/log.hpp"

namespace velmora::worker {

namespace {

constexpr std::string_view T = texts::kTargetTimelineOps;

engine::Action shift_action(const models::Project& p, models::TrackId track, std::int64_t from, std::int64_t delta) {
  return engine::Action::ShiftClips{timeline_tick(p, from), timeline_tick(p, delta), track};
}

engine::Action move_action(const models::Project& p, models::ClipId clip, models::TrackId track, std::int64_t start) {
  return engine::Action::MoveClip{clip, track, timeline_tick(p, start)};
}

core::Result<void, std::string> run_steps(engine::Engine& engine, std::vector<std::function<engine::Action()>> steps) {
  for (auto& step : steps) {
    auto applied = apply_edit_action(engine, step());
    if (!applied) return core::err(std::move(applied).error());
  }
  return {};
}

void insert_move(engine::Engine& engine, const PublishContext& ctx, const cmd::MoveClip& c, models::ClipId clip,
                 models::TrackId source, std::int64_t s0, std::int64_t d) {
  const auto target = parse_id<models::TrackId>(c.track);
  if (!target) {
    core::log_error(T, texts::kInsertMoveUnparsableTrack, {{"clip_id", clip.value}, {"track", c.track}});
    return;
  }
  engine.begin_history_group();
  const std::int64_t t = std::max<std::int64_t>(c.start, 0);
  const models::Project& p = engine.project();
  core::Result<void, std::string> done;
  if (*target == source) {
    const models::Track* track = models::timeline_track_by_id(p.timeline, source);
    const std::int64_t end = track != nullptr ? models::track_end_tick(*track) : 0;
    done = run_steps(engine, {[&] { return move_action(p, clip, source, end); },
                              [&] { return shift_action(p, source, s0, -d); },
                              [&] { return shift_action(p, source, t, d); },
                              [&] { return move_action(p, clip, source, t); }});
  } else {
    done = run_steps(engine, {[&] { return shift_action(p, *target, t, d); },
                              [&] { return move_action(p, clip, *target, t); }});
    if (done) remove_emptied_track(engine, source);
  }
  if (!done) {
    core::log_error(T, core::fill(texts::kInsertMoveFailed, {done.error()}),
                    {{"clip_id", clip.value}, {"to_track", target->value}, {"start_tick", t}});
    engine.rollback_history_group();
  } else {
    engine.commit_history_group();
    core::log_info(T, texts::kRippleInsertedMove, {{"clip_id", clip.value}, {"to_track", target->value}, {"start_tick", t}});
  }
  publish_project_projection(engine, ctx);
}

struct TrimEdit {
  models::ClipId clip;
  std::int64_t old_start = 0;
  std::int64_t old_duration = 0;
  std::int64_t start = 0;
  std::int64_t duration = 0;
};

core::Result<void, std::string> apply_trim(engine::Engine& engine, const TrimEdit& e, bool ripple) {
  const models::Project& p = engine.project();
  auto trim = [&](std::int64_t start) -> engine::Action {
    return engine::Action::TrimClip{e.clip, core::TimeRange{timeline_tick(p, start), timeline_tick(p, e.duration)}};
  };
  if (!ripple) return run_steps(engine, {[&] { return trim(e.start); }});
  if (models::project_clip_by_id(p, e.clip) == nullptr) return core::err(std::string(texts::kClipNotOnTimeline));
  const auto track = models::timeline_track_id_of_clip(p.timeline, e.clip);
  if (!track) return core::err(std::string(texts::kClipHasNoTrack));
  const std::int64_t delta = sat_sub(e.duration, e.old_duration);
  const std::int64_t old_end = sat_add(e.old_start, e.old_duration);
  if (e.start != e.old_start && delta <= 0) {
    return run_steps(engine, {[&] { return trim(e.start); },
                              [&] { return shift_action(p, *track, e.start, sat_sub(e.old_start, e.start)); }});
  }
  if (e.start != e.old_start) {
    return run_steps(engine, {[&] { return shift_action(p, *track, e.old_start, delta); },
                              [&] { return trim(e.old_start); }});
  }
  if (delta < 0) {
    return run_steps(engine, {[&] { return trim(e.start); }, [&] { return shift_action(p, *track, old_end, delta); }});
  }
  if (delta > 0) {
    return run_steps(engine, {[&] { return shift_action(p, *track, old_end, delta); }, [&] { return trim(e.start); }});
  }
  return run_steps(engine, {[&] { return trim(e.start); }});
}

}  // namespace

void preview_move_clip(engine::Engine& engine, const PublishContext& ctx, const cmd::MoveClip& c, bool magnet) {
  auto clip = parse_or_log<models::ClipId>(T, "move", c.clip);
  if (!clip) return;
  const models::Project& project = engine.project();
  const auto source = models::timeline_track_id_of_clip(project.timeline, *clip);
  const models::Clip* found = models::project_clip_by_id(project, *clip);
  const models::Track* source_track = source ? models::timeline_track_by_id(project.timeline, *source) : nullptr;
  if (!source || found == nullptr || source_track == nullptr) {
    core::log_error(T, texts::kMoveNotOnTimeline, {{"clip_id", clip->value}});
    return;
  }
  const std::int64_t s0 = found->timeline.start.value;
  const std::int64_t d = found->timeline.duration.value;
  const models::TrackKind kind = source_track->kind;
  const auto main = main_track_id(project.timeline);
  const bool on_main = magnet && main && *main == *source;
  if (c.insert) {
    insert_move(engine, ctx, c, *clip, *source, s0, d);
    return;
  }
  engine.begin_history_group();
  auto target = parse_id<models::TrackId>(c.track);
  if (!target) {
    auto made = add_track_of_kind(engine, kind, c.lane);
    if (!made) {
      core::log_error(T, core::fill(texts::kMoveTrackCreateFailed, {models::track_kind_name(kind), made.error()}),
                      {{"clip_id", clip->value}});
      engine.rollback_history_group();
      return;
    }
    target = made.value();
  }
  const std::int64_t start = std::max<std::int64_t>(c.start, 0);
  auto r = apply_expecting(engine, move_action(engine.project(), *clip, *target, start), engine::EditChangeKind::Updated);
  if (!r.applied()) {
    if (r.kind == ApplyOutcome::Kind::Failed) {
      core::log_error(T, core::fill(texts::kMoveClipFailed, {r.text}),
                      {{"clip_id", clip->value}, {"to_track", target->value}, {"start_tick", start}});
    } else {
      core::log_error(T, core::fill(texts::kUnexpectedMoveClip, {r.text}), {{"clip_id", clip->value}});
    }
    engine.rollback_history_group();
    publish_project_projection(engine, ctx);
    return;
  }
  if (*target != *source) {
    if (on_main) {
      auto closed = apply_edit_action(engine, shift_action(engine.project(), *main, s0, -d));
      if (!closed) {
        core::log_error(T, core::fill(texts::kMoveGapFailed, {closed.error()}), {{"clip_id", clip->value}});
        engine.rollback_history_group();
        publish_project_projection(engine, ctx);
        return;
      }
    }
    remove_emptied_track(engine, *source);
  }
  engine.commit_history_group();
  core::log_info(T, texts::kMovedClip, {{"clip_id", clip->value}, {"to_track", target->value}, {"start_tick", start}});
  publish_project_projection(engine, ctx);
}

void preview_trim_clip(engine::Engine& engine, const PublishContext& ctx, const cmd::TrimClip& c, bool linkage,
                       bool magnet) {
  auto clip = parse_or_log<models::ClipId>(T, "trim", c.clip);
  if (!clip) return;
  const models::Project& project = engine.project();
  const models::Clip* found = models::project_clip_by_id(project, *clip);
  if (found == nullptr) {
    core::log_error(T, texts::kTrimNotOnTimeline, {{"clip_id", clip->value}});
    return;
  }
  const std::int64_t u = std::max<std::int64_t>(c.start, 0);
  const std::int64_t x = std::max<std::int64_t>(c.duration, 1);
  const std::int64_t y0 = found->timeline.start.value;
  const std::int64_t z0 = found->timeline.duration.value;
  std::vector<TrimEdit> edits{{*clip, y0, z0, u, x}};
  if (linkage) {
    for (const models::ClipId member : linked_clip_set(project, *clip)) {
      const models::Clip* m = models::project_clip_by_id(project, member);
      if (member == *clip || m == nullptr) continue;
      const std::int64_t y = m->timeline.start.value;
      const std::int64_t z = m->timeline.duration.value;
      edits.push_back(TrimEdit{member, y, z, sat_add(y, sat_sub(u, y0)),
                               std::max<std::int64_t>(1, sat_add(z, sat_sub(x, z0)))});
    }
  }
  const auto main = main_track_id(project.timeline);
  const bool ripple = magnet && main && std::any_of(edits.begin(), edits.end(), [&](const TrimEdit& e) {
                        return models::timeline_track_id_of_clip(project.timeline, e.clip) == main;
                      });
  engine.begin_history_group();
  for (const TrimEdit& e : edits) {
    auto done = apply_trim(engine, e, ripple);
    if (!done) {
      engine.rollback_history_group();
      const std::string item = core::fill(texts::kTrimClipFailedItem, {models::to_string(e.clip), done.error()});
      core::log_error(T, core::fill(texts::kTrimFailed, {item}), {{"clip_id", clip->value}});
      publish_project_projection(engine, ctx);
      return;
    }
  }
  engine.commit_history_group();
  core::log_info(T, texts::kTrimmedClip,
                 {{"clip_id", clip->value}, {"start_tick", u}, {"duration_ticks", x}, {"linkage", linkage},
                  {"ripple", ripple}});
  publish_project_projection(engine, ctx);
}

std::optional<models::Generator> generator_drag_content(const models::Project& project, std::string_view clip,
                                                        float width, float height) {
  if (!std::isfinite(width) || !std::isfinite(height)) return std::nullopt;
  const auto id = parse_id<models::ClipId>(clip);
  if (!id) return std::nullopt;
  const models::Clip* c = models::project_clip_by_id(project, *id);
  if (c == nullptr) return std::nullopt;
  const models::Generator* g = c->content.generator();
  const auto* shape = g != nullptr ? g->as<models::Generator::Shape>() : nullptr;
  if (shape == nullptr) return std::nullopt;
  models::Generator::Shape resized = *shape;
  resized.width = models::Param<float>::constant(std::max(width, 1.0f));
  resized.height = models::Param<float>::constant(std::max(height, 1.0f));
  return models::Generator(std::move(resized));
}

void preview_set_generator(engine::Engine& engine, const PublishContext& ctx, const cmd::SetGenerator& c) {
  engine.set_preview_override(std::nullopt);
  auto clip = parse_or_log<models::ClipId>(T, "set-generator", c.clip);
  if (!clip) return;
  auto r = apply_expecting(engine, engine::Action::SetGenerator{*clip, c.generator});
  if (!r.applied()) {
    core::log_error(T, core::fill(texts::kSetGeneratorFailed, {r.text}), {{"clip_id", clip->value}});
    return;
  }
  core::log_info(T, texts::kUpdatedGenerated, {{"clip_id", clip->value}});
  publish_project_projection(engine, ctx);
}

void preview_set_track_flag(engine::Engine& engine, const PublishContext& ctx, const cmd::SetTrackFlag& c) {
  auto track = parse_or_log<models::TrackId>(T, "set-track-flag", c.track);
  if (!track) return;
  engine::Action action = [&]() -> engine::Action {
    switch (c.flag) {
      case cmd::TrackFlag::Muted: return engine::Action::SetTrackMuted{*track, c.value};
      case cmd::TrackFlag::Locked: return engine::Action::SetTrackLocked{*track, c.value};
      case cmd::TrackFlag::DuckSource: return engine::Action::SetTrackDuckSource{*track, c.value};
      case cmd::TrackFlag::Enabled: break;
    }
    return engine::Action::SetTrackEnabled{*track, c.value};
  }();
  auto r = apply_expecting(engine, std::move(action), engine::EditChangeKind::UpdatedTrack);
  if (r.kind == ApplyOutcome::Kind::Failed) {
    core::log_error(T, core::fill(texts::kSetTrackFlagFailed, {r.text}), {{"track_id", track->value}});
    return;
  }
  if (r.kind == ApplyOutcome::Kind::Unexpected) {
    core::log_error(T, core::fill(texts::kUnexpectedTrackFlag, {r.text}), {{"track_id", track->value}});
  } else {
    core::log_info(T, texts::kSetTrackFlag, {{"track_id", track->value}, {"value", c.value}});
  }
  publish_project_projection(engine, ctx);
}

}  // namespace velmora::worker
