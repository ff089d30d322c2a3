// Copy, paste and duplicate of clip blocks; paste and duplicate are one undo step each.

#include "clipboard.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "edit_helpers.hpp"
#include "velmora/core/format.hpp"
#include "handler_util.hpp"
#include "id_text.hpp"
#include "publish.hpp"
#include "sat_math.hpp"
#include "texts_timeline.hpp"
#include "velmora/core/log.hpp"

namespace velmora::worker {

namespace {

constexpr std::string_view T = texts::kTargetClipboard;

struct Copied {
  ClipboardEntry entry;
  std::int64_t start = 0;
};

// The clip's start nearest to t (earlier wins a tie), replaced by the track end only when
// strictly nearer; an empty track gives its end, 0.
std::int64_t ripple_insertion_point(const models::Track& track, std::int64_t t) {
  std::optional<std::int64_t> best;
  for (const models::Clip* c : models::track_clips_sorted(track)) {
    const std::int64_t s = c->timeline.start.value;
    if (!best || std::llabs(sat_sub(s, t)) < std::llabs(sat_sub(*best, t))) best = s;
  }
  const std::int64_t end = models::track_end_tick(track);
  if (!best || std::llabs(sat_sub(end, t)) < std::llabs(sat_sub(*best, t))) return end;
  return *best;
}

// Ripple-shifts the main track at `at` by `d` and adds the content there.
core::Result<models::ClipId, std::string> ripple_add(engine::Engine& engine, models::TrackId main,
                                                     const models::ClipSource& content, std::int64_t at,
                                                     std::int64_t d) {
  const models::Project& p = engine.project();
  auto shifted = apply_edit_action(engine, engine::Action::ShiftClips{timeline_tick(p, at), timeline_tick(p, d), main});
  if (!shifted) return core::err(std::move(shifted).error());
  return add_clip_with_content(engine, main, content, d, at);
}

void finish_group(engine::Engine& engine, bool ok) {
  if (ok) {
    engine.commit_history_group();
  } else {
    engine.rollback_history_group();
  }
}

}  // namespace

std::optional<ClipboardBlock> clipboard_copy_block(const models::Project& project, const std::vector<std::string>& clips) {
  std::vector<Copied> copied;
  for (const std::string& text : clips) {
    const auto id = parse_id<models::ClipId>(text);
    if (!id) continue;
    const auto track_id = models::timeline_track_id_of_clip(project.timeline, *id);
    if (!track_id) continue;
    const models::Track* track = models::timeline_track_by_id(project.timeline, *track_id);
    const models::Clip* clip = models::project_clip_by_id(project, *id);
    if (track == nullptr || clip == nullptr) continue;
    copied.push_back(Copied{ClipboardEntry{clip->link, clip->content, *track_id, clip->timeline.duration.value, 0, track->kind},
                            clip->timeline.start.value});
  }
  if (copied.empty()) return std::nullopt;
  std::stable_sort(copied.begin(), copied.end(), [](const Copied& a, const Copied& b) { return a.start < b.start; });
  ClipboardBlock block;
  block.origin = copied.front().start;
  for (Copied& c : copied) {
    c.entry.offset = sat_sub(c.start, block.origin);
    block.entries.push_back(std::move(c.entry));
  }
  return block;
}

void clipboard_paste_block(engine::Engine& engine, const PublishContext& ctx, const ClipboardBlock& block,
                           std::int64_t tick, bool magnet) {
  engine.begin_history_group();
  std::map<models::TrackId, models::TrackId> targets;
  for (const ClipboardEntry& e : block.entries) {
    if (targets.contains(e.track)) continue;
    if (models::timeline_track_by_id(engine.project().timeline, e.track) != nullptr) {
      targets.emplace(e.track, e.track);
      continue;
    }
    auto made = add_track_of_kind(engine, e.track_kind, 0);
    if (!made) {
      core::log_error(T, core::fill(texts::kPasteTrackFailed, {models::track_kind_name(e.track_kind), made.error()}));
      engine.rollback_history_group();
      return;
    }
    targets.emplace(e.track, made.value());
  }
  const std::int64_t t = std::max<std::int64_t>(tick, 0);
  const auto main = main_track_id(engine.project().timeline);
  if (block.entries.size() == 1 && magnet && main && targets.at(block.entries.front().track) == *main) {
    const ClipboardEntry& e = block.entries.front();
    const std::int64_t p = ripple_insertion_point(*models::timeline_track_by_id(engine.project().timeline, *main), t);
    const std::int64_t d = std::max<std::int64_t>(e.duration, 1);
    auto added = ripple_add(engine, *main, e.content, p, d);
    finish_group(engine, added.has_value());
    if (added) {
      core::log_info(T, texts::kRipplePasted, {{"clip_id", added.value().value}, {"track", main->value}, {"start_tick", p}});
    } else {
      core::log_error(T, core::fill(texts::kPasteFailed, {added.error()}), {{"track", main->value}, {"start_tick", p}});
    }
  } else {
    std::vector<BlockItem> items;
    for (const ClipboardEntry& e : block.entries) {
      items.push_back(BlockItem{targets.at(e.track), sat_add(t, e.offset), e.content, e.duration, e.link});
    }
    auto placed = place_clip_block(engine, items);
    finish_group(engine, placed.has_value());
    if (placed) {
      core::log_info(T, texts::kPastedBlock, {{"count", block.entries.size()}, {"tick", tick}});
    } else {
      core::log_error(T, core::fill(texts::kPasteFailed, {placed.error()}), {{"tick", tick}});
    }
  }
  publish_project_projection(engine, ctx);
}

namespace {

void duplicate_one(engine::Engine& engine, const PublishContext& ctx, const std::string& text, bool magnet) {
  auto id = parse_or_log<models::ClipId>(T, "duplicate", text);
  if (!id) return;
  const models::Project& project = engine.project();
  const auto track_id = models::timeline_track_id_of_clip(project.timeline, *id);
  const models::Clip* clip = models::project_clip_by_id(project, *id);
  const models::Track* track = track_id ? models::timeline_track_by_id(project.timeline, *track_id) : nullptr;
  if (clip == nullptr || track == nullptr) {
    core::log_error(T, texts::kDuplicateNotOnTimeline, {{"clip_id", id->value}});
    return;
  }
  const models::ClipSource content = clip->content;
  const std::int64_t d = std::max<std::int64_t>(clip->timeline.duration.value, 1);
  std::int64_t p = sat_add(clip->timeline.start.value, clip->timeline.duration.value);
  const auto main = main_track_id(project.timeline);
  if (magnet && main && *main == *track_id) {
    engine.begin_history_group();
    auto added = ripple_add(engine, *main, content, p, d);
    finish_group(engine, added.has_value());
    if (added) {
      core::log_info(T, texts::kRippleDuplicated,
                     {{"clip_id", id->value}, {"copy_id", added.value().value}, {"track", main->value}, {"start_tick", p}});
    } else {
      core::log_error(T, core::fill(texts::kDuplicateFailed, {added.error()}), {{"clip_id", id->value}, {"start_tick", p}});
    }
    publish_project_projection(engine, ctx);
    return;
  }
  p = first_free_start(*track, p, d);
  const models::TrackId on = *track_id;
  auto added = add_clip_with_content(engine, on, content, d, p);
  if (!added) {
    core::log_error(T, core::fill(texts::kDuplicateFailed, {added.error()}), {{"clip_id", id->value}, {"start_tick", p}});
    return;
  }
  core::log_info(T, texts::kDuplicated,
                 {{"clip_id", id->value}, {"copy_id", added.value().value}, {"track", on.value}, {"start_tick", p}});
  publish_project_projection(engine, ctx);
}

}  // namespace

void clipboard_duplicate(engine::Engine& engine, const PublishContext& ctx, const std::vector<std::string>& clips,
                         bool magnet) {
  if (clips.size() == 1) {
    duplicate_one(engine, ctx, clips.front(), magnet);
    return;
  }
  auto block = clipboard_copy_block(engine.project(), clips);
  if (!block) {
    core::log_info(T, texts::kDuplicateNoClips);
    return;
  }
  std::int64_t extent = 0;
  for (const ClipboardEntry& e : block->entries) {
    extent = std::max(extent, sat_add(e.offset, std::max<std::int64_t>(e.duration, 1)));
  }
  std::vector<BlockItem> items;
  for (const ClipboardEntry& e : block->entries) {
    items.push_back(BlockItem{e.track, sat_add(sat_add(block->origin, extent), e.offset), e.content, e.duration, e.link});
  }
  engine.begin_history_group();
  auto placed = place_clip_block(engine, items);
  finish_group(engine, placed.has_value());
  if (placed) {
    core::log_info(T, texts::kDuplicatedBlock, {{"count", block->entries.size()}});
  } else {
    core::log_error(T, core::fill(texts::kDuplicateFailed, {placed.error()}));
  }
  publish_project_projection(engine, ctx);
}

}  // namespace velmora::worker
