// Commands on a clip or a selection: group move, split, delete and ripple delete, reverse,
// unlink, extract audio, the main-track pack and undo/redo. Inputs are checked whole before the
// first change; multi-step edits are one history group.

#include <algorithm>
#include <set>

#include "edit_helpers.hpp"
#include "velmora/core/format.hpp"
#include "handler_util.hpp"
#include "handlers_edit.hpp"
#include "handlers_timeline.hpp"
#include "id_text.hpp"
#include "publish.hpp"
#include "sat_math.hpp"
#include "texts_timeline.hpp"
#include "velmora/core/log.hpp"

namespace velmora::worker {

namespace {

constexpr std::string_view T = texts::kTargetClipboard;

void remove_emptied_tracks(engine::Engine& engine, std::vector<models::TrackId> tracks) {
  std::sort(tracks.begin(), tracks.end());
  tracks.erase(std::unique(tracks.begin(), tracks.end()), tracks.end());
  for (const models::TrackId t : tracks) remove_emptied_track(engine, t);
}

void rollback_and_publish(engine::Engine& engine, const PublishContext& ctx) {
  engine.rollback_history_group();
  publish_project_projection(engine, ctx);
}

struct GroupItem {
  models::ClipId clip;
  models::TrackId target;
  models::TrackId from;
  std::int64_t start = 0;
};

}  // namespace

void preview_move_clip_group(engine::Engine& engine, const PublishContext& ctx, const cmd::MoveClipGroup& c) {
  const models::Project& project = engine.project();
  std::vector<GroupItem> items;
  for (const cmd::GroupMove& m : c.moves) {
    const auto clip = parse_id<models::ClipId>(m.clip);
    if (!clip) {
      core::log_error(T, texts::kGroupMoveUnparsableClip, {{"clip", m.clip}});
      return;
    }
    const auto target = parse_id<models::TrackId>(m.track);
    if (!target) {
      core::log_error(T, texts::kGroupMoveUnparsableTrack, {{"track", m.track}});
      return;
    }
    const auto from = models::timeline_track_id_of_clip(project.timeline, *clip);
    if (!from) {
      core::log_error(T, texts::kGroupMoveNotOnTimeline, {{"clip_id", clip->value}});
      return;
    }
    items.push_back(GroupItem{*clip, *target, *from, std::max<std::int64_t>(m.start, 0)});
  }
  if (items.empty()) return;
  std::int64_t park = 0;
  for (const models::TrackId id : project.timeline.order) {
    if (const models::Track* t = models::timeline_track_by_id(project.timeline, id)) park = std::max(park, models::track_end_tick(*t));
  }
  engine.begin_history_group();
  for (const GroupItem& item : items) {
    const models::Clip* clip = models::project_clip_by_id(engine.project(), item.clip);
    const std::int64_t length = clip != nullptr ? clip->timeline.duration.value : 1;
    auto parked = apply_edit_action(engine, engine::Action::MoveClip{item.clip, item.target, timeline_tick(engine.project(), park)});
    if (!parked) {
      core::log_error(T, core::fill(texts::kGroupMoveParking, {parked.error()}),
                      {{"clip_id", item.clip.value}, {"to_track", item.target.value}});
      rollback_and_publish(engine, ctx);
      return;
    }
    park = sat_add(park, length);
  }
  for (const GroupItem& item : items) {
    auto landed =
        apply_edit_action(engine, engine::Action::MoveClip{item.clip, item.target, timeline_tick(engine.project(), item.start)});
    if (!landed) {
      core::log_error(T, core::fill(texts::kGroupMoveLanding, {landed.error()}),
                      {{"clip_id", item.clip.value}, {"to_track", item.target.value}, {"start_tick", item.start}});
      rollback_and_publish(engine, ctx);
      return;
    }
  }
  std::vector<models::TrackId> former;
  for (const GroupItem& item : items) former.push_back(item.from);
  remove_emptied_tracks(engine, std::move(former));
  engine.commit_history_group();
  core::log_info(T, texts::kMovedGroup, {{"count", items.size()}});
  publish_project_projection(engine, ctx);
}

void preview_split_clip(engine::Engine& engine, const PublishContext& ctx, const cmd::SplitClip& c, bool linkage) {
  auto clip = parse_or_log<models::ClipId>(T, "split", c.clip);
  if (!clip) return;
  std::vector<models::ClipId> members;
  if (!linkage) {
    members.push_back(*clip);
  } else {
    for (const models::ClipId m : linked_clip_set(engine.project(), *clip)) {
      const models::Clip* mc = models::project_clip_by_id(engine.project(), m);
      if (mc == nullptr) continue;
      const std::int64_t s = mc->timeline.start.value;
      if (s < c.tick && c.tick < sat_add(s, mc->timeline.duration.value)) members.push_back(m);
    }
    if (members.empty()) {
      core::log_error(T, texts::kSplitOutside, {{"clip_id", clip->value}, {"at_tick", c.tick}});
      return;
    }
  }
  engine.begin_history_group();
  std::vector<models::ClipId> tails;
  for (const models::ClipId m : members) {
    auto r = apply_expecting(engine, engine::Action::SplitClip{m, timeline_tick(engine.project(), c.tick)},
                             engine::EditChangeKind::Created);
    if (r.kind == ApplyOutcome::Kind::Failed) {
      core::log_error(T, core::fill(texts::kSplitFailed, {r.text}), {{"member", m.value}, {"at_tick", c.tick}});
      engine.rollback_history_group();
      return;
    }
    if (r.kind == ApplyOutcome::Kind::Unexpected) {
      core::log_error(T, core::fill(texts::kUnexpectedSplit, {r.text}), {{"member", m.value}});
      engine.rollback_history_group();
      return;
    }
    tails.emplace_back(r.event.change.id);
  }
  if (tails.size() >= 2) {
    auto linked = apply_edit_action(engine, engine::Action::LinkClips{tails});
    if (!linked) {
      core::log_error(T, core::fill(texts::kSplitLinkFailed, {linked.error()}), {{"clip_id", clip->value}});
      engine.rollback_history_group();
      return;
    }
  }
  engine.commit_history_group();
  core::log_info(T, texts::kSplitClip, {{"clip_id", clip->value}, {"tails", tails.size()}, {"at_tick", c.tick}});
  publish_project_projection(engine, ctx);
}

void preview_delete_clips(engine::Engine& engine, const PublishContext& ctx, const std::vector<std::string>& clips,
                          bool ripple_always, bool magnet) {
  const models::Project& project = engine.project();
  const auto main = main_track_id(project.timeline);
  const std::string_view word = ripple_always ? "ripple delete" : "delete";
  struct Target {
    models::ClipId clip;
    models::TrackId track;
    std::int64_t start = 0;
  };
  std::vector<Target> targets;
  for (const std::string& text : clips) {
    auto id = parse_or_log<models::ClipId>(T, word, text);
    if (!id) return;
    const auto track = models::timeline_track_id_of_clip(project.timeline, *id);
    if (!track) {
      core::log_error(T, ripple_always ? texts::kRippleDeleteNotOnTimeline : texts::kDeleteNotOnTimeline,
                      {{"clip_id", id->value}});
      return;
    }
    const models::Clip* c = models::project_clip_by_id(project, *id);
    targets.push_back(Target{*id, *track, c != nullptr ? c->timeline.start.value : 0});
  }
  if (targets.empty()) return;
  std::stable_sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) { return a.start > b.start; });
  engine.begin_history_group();
  for (const Target& t : targets) {
    const bool ripple = ripple_always || (magnet && main && *main == t.track);
    auto removed = ripple ? apply_edit_action(engine, engine::Action::RippleDelete{t.clip})
                          : apply_edit_action(engine, engine::Action::RemoveClip{t.clip});
    if (!removed) {
      core::log_error(T, core::fill(ripple_always ? texts::kRippleDeleteFailed : texts::kRemoveClipFailed, {removed.error()}),
                      {{"clip_id", t.clip.value}});
      rollback_and_publish(engine, ctx);
      return;
    }
  }
  std::vector<models::TrackId> former;
  for (const Target& t : targets) former.push_back(t.track);
  remove_emptied_tracks(engine, std::move(former));
  engine.commit_history_group();
  core::log_info(T, ripple_always ? texts::kRippleDeletedClips : texts::kRemovedClips, {{"count", targets.size()}});
  publish_project_projection(engine, ctx);
}

void preview_reverse_clip(engine::Engine& engine, const PublishContext& ctx, const cmd::ReverseClip& c, bool linkage) {
  auto id = parse_or_log<models::ClipId>(T, "reverse", c.clip);
  if (!id) return;
  const models::Clip* clip = models::project_clip_by_id(engine.project(), *id);
  if (clip == nullptr) {
    core::log_error(T, texts::kReverseNotOnTimeline, {{"clip_id", id->value}});
    return;
  }
  if (!clip->content.is_media()) {
    core::log_error(T, texts::kReverseGenerated, {{"clip_id", id->value}});
    return;
  }
  handle_set_clip_speed(engine, ctx, cmd::SetClipSpeed{c.clip, clip->speed.num, clip->speed.den, !clip->reversed},
                        linkage);
}

void preview_unlink_clips(engine::Engine& engine, const PublishContext& ctx, const cmd::UnlinkClips& c) {
  const models::Project& project = engine.project();
  std::vector<models::LinkId> groups;
  for (const std::string& text : c.clips) {
    const auto id = parse_id<models::ClipId>(text);
    if (!id) continue;
    const models::Clip* clip = models::project_clip_by_id(project, *id);
    if (clip == nullptr || !clip->link) continue;
    if (std::find(groups.begin(), groups.end(), *clip->link) == groups.end()) groups.push_back(*clip->link);
  }
  if (groups.empty()) {
    core::log_info(T, texts::kUnlinkNothing);
    return;
  }
  std::vector<models::ClipId> members;
  for (const models::TrackId track_id : project.timeline.order) {
    const models::Track* track = models::timeline_track_by_id(project.timeline, track_id);
    if (track == nullptr) continue;
    for (const auto& [id, clip] : track->clips) {
      if (clip.link && std::find(groups.begin(), groups.end(), *clip.link) != groups.end()) members.push_back(id);
    }
  }
  engine.begin_history_group();
  for (const models::ClipId m : members) {
    auto own = apply_edit_action(engine, engine::Action::LinkClips{{m}});
    if (!own) {
      core::log_error(T, core::fill(texts::kUnlinkFailed, {own.error()}), {{"member", m.value}});
      rollback_and_publish(engine, ctx);
      return;
    }
  }
  engine.commit_history_group();
  core::log_info(T, texts::kUnlinked, {{"groups", groups.size()}, {"members", members.size()}});
  publish_project_projection(engine, ctx);
}

void preview_extract_audio(engine::Engine& engine, const PublishContext& ctx, const cmd::ExtractAudio& c) {
  auto id = parse_or_log<models::ClipId>(T, "extract audio", c.clip);
  if (!id) return;
  auto r = apply_expecting(engine, engine::Action::ExtractAudio{*id, std::nullopt}, engine::EditChangeKind::Created);
  if (r.applied()) {
    core::log_info(T, texts::kExtracted, {{"clip_id", id->value}, {"audio_clip", r.event.change.id}});
    publish_project_projection(engine, ctx);
    return;
  }
  const std::string reason = r.kind == ApplyOutcome::Kind::Unexpected ? core::fill(texts::kUnexpectedExtract, {r.text}) : r.text;
  core::log_info(T, core::fill(texts::kExtractIgnored, {reason}), {{"clip_id", id->value}});
}

void preview_pack_main_track(engine::Engine& engine, const PublishContext& ctx) {
  const auto main = main_track_id(engine.project().timeline);
  if (!main) return;
  std::vector<std::pair<std::int64_t, std::int64_t>> spans;
  for (const models::Clip* clip : models::track_clips_sorted(*models::timeline_track_by_id(engine.project().timeline, *main))) {
    spans.emplace_back(clip->timeline.start.value, clip->timeline.duration.value);
  }
  engine.begin_history_group();
  std::int64_t packed = 0;
  std::int64_t moved = 0;
  for (const auto& [s, d] : spans) {
    const std::int64_t current = sat_sub(s, moved);
    if (packed < current) {
      const models::Project& p = engine.project();
      auto shifted = apply_edit_action(
          engine, engine::Action::ShiftClips{timeline_tick(p, current), timeline_tick(p, packed - current), *main});
      if (!shifted) {
        core::log_error(T, core::fill(texts::kPackFailed, {shifted.error()}), {{"track", main->value}});
        rollback_and_publish(engine, ctx);
        return;
      }
      moved = sat_sub(s, packed);
    }
    packed = sat_add(packed, d);
  }
  engine.commit_history_group();
  publish_project_projection(engine, ctx);
}

void preview_history_step(engine::Engine& engine, const PublishContext& ctx, bool redo) {
  const bool stepped = redo ? engine.redo() : engine.undo();
  core::log_info(T, texts::kHistoryStep, {{"redo", redo}, {"stepped", stepped}});
  publish_project_projection(engine, ctx);
}

}  // namespace velmora::worker
