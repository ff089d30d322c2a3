#include "edit_helpers.hpp"

#include <algorithm>
#include <array>
#include <map>

#include "velmora/core/format.hpp"
#include "texts_edit.hpp"
#include "velmora/core/log.hpp"

namespace velmora::worker {

namespace {

// New-track name prefixes, in TrackKind order.
constexpr std::array<std::string_view, models::kTrackKindCount> kTrackPrefixes = {"V", "A", "T", "ST", "FX", "F", "ADJ"};

bool overlaps(const models::Clip& c, std::int64_t start, std::int64_t duration) {
  return c.timeline.start.value < start + duration && start < c.timeline.start.value + c.timeline.duration.value;
}

}  // namespace

core::RationalTime timeline_tick(const models::Project& project, std::int64_t tick) {
  return core::RationalTime{tick, project.timeline.frame_rate};
}

std::optional<models::TrackId> main_track_id(const models::Timeline& timeline) {
  for (const models::TrackId id : timeline.order) {
    const models::Track* track = models::timeline_track_by_id(timeline, id);
    if (track != nullptr && track->main) return id;
  }
  return std::nullopt;
}

core::Result<engine::EngineEvent, std::string> apply_edit_action(engine::Engine& engine, engine::Action action) {
  auto applied = engine.apply(std::move(action));
  if (!applied) return core::err(applied.error().display());
  return applied.value();
}

core::Result<models::TrackId, std::string> add_track_of_kind(engine::Engine& engine, models::TrackKind kind,
                                                             std::int64_t lane) {
  const models::Timeline& timeline = engine.project().timeline;
  std::uint64_t same_kind = 0;
  for (const models::TrackId id : timeline.order) {
    const models::Track* t = models::timeline_track_by_id(timeline, id);
    if (t != nullptr && t->kind == kind) ++same_kind;
  }
  std::string name(kTrackPrefixes[static_cast<std::size_t>(kind)]);
  name += std::to_string(same_kind + 1);
  const auto count = static_cast<std::int64_t>(timeline.order.size());
  const std::int64_t position = std::clamp<std::int64_t>(count - std::max<std::int64_t>(lane, -count), 0, count);
  auto added = apply_edit_action(
      engine, engine::Action::AddTrack{static_cast<std::size_t>(position), std::move(name), false, kind});
  if (!added) return core::err(std::move(added).error());
  const engine::EngineEvent& e = added.value();
  if (e.kind != engine::EngineEventKind::Edited || e.change.kind != engine::EditChangeKind::CreatedTrack) {
    return core::err(core::fill(texts::kUnexpectedAddTrack, {e.debug()}));
  }
  return models::TrackId(e.change.id);
}

core::Result<models::ClipId, std::string> add_clip_with_content(engine::Engine& engine, models::TrackId track,
                                                                const models::ClipSource& content,
                                                                std::int64_t duration, std::int64_t start) {
  const core::RationalTime at = timeline_tick(engine.project(), start);
  engine::Action action = [&]() -> engine::Action {
    if (const auto* media = content.media()) return engine::Action::AddClip{track, media->media, media->source, at};
    const core::Rational rate = engine.project().timeline.frame_rate;
    return engine::Action::AddGenerated{*content.generator(), track,
                                        core::TimeRange{at, core::RationalTime{std::max<std::int64_t>(duration, 1), rate}}};
  }();
  auto added = apply_edit_action(engine, std::move(action));
  if (!added) return core::err(std::move(added).error());
  const engine::EngineEvent& e = added.value();
  if (e.kind != engine::EngineEventKind::Edited || e.change.kind != engine::EditChangeKind::Created) {
    return core::err(core::fill(texts::kUnexpectedAdd, {e.debug()}));
  }
  return models::ClipId(e.change.id);
}

void remove_emptied_track(engine::Engine& engine, models::TrackId track) {
  const models::Track* t = models::timeline_track_by_id(engine.project().timeline, track);
  if (t == nullptr || !t->clips.empty() || t->pinned || t->main) return;
  auto removed = apply_edit_action(engine, engine::Action::RemoveTrack{track});
  if (!removed) {
    core::log_error(texts::kTargetEditHelpers, core::fill(texts::kRemoveEmptiedTrackFailed, {removed.error()}),
                    {{"track", track.value}});
  }
}

std::vector<models::ClipId> linked_clip_set(const models::Project& project, models::ClipId clip) {
  const models::Clip* c = models::project_clip_by_id(project, clip);
  if (c == nullptr || !c->link) return {clip};
  std::vector<models::ClipId> members;
  for (const models::TrackId id : project.timeline.order) {
    const models::Track* track = models::timeline_track_by_id(project.timeline, id);
    if (track == nullptr) continue;
    for (const models::Clip* m : models::track_clips_sorted(*track)) {
      if (m->link == c->link) members.push_back(m->id);
    }
  }
  return members;
}

core::Result<void, std::string> place_clip_block(engine::Engine& engine, const std::vector<BlockItem>& items) {
  const models::Timeline& timeline = engine.project().timeline;
  std::vector<std::int64_t> shifts{0};
  for (const BlockItem& item : items) {
    const models::Track* track = models::timeline_track_by_id(timeline, item.track);
    if (track == nullptr) continue;
    for (const auto& [id, c] : track->clips) {
      const std::int64_t shift = c.timeline.start.value + c.timeline.duration.value - item.start;
      if (shift > 0) shifts.push_back(shift);
    }
  }
  std::sort(shifts.begin(), shifts.end());
  shifts.erase(std::unique(shifts.begin(), shifts.end()), shifts.end());
  auto fits = [&](std::int64_t s) {
    return std::all_of(items.begin(), items.end(), [&](const BlockItem& item) {
      const models::Track* track = models::timeline_track_by_id(timeline, item.track);
      if (track == nullptr) return false;
      const std::int64_t duration = std::max<std::int64_t>(item.duration, 1);
      return std::none_of(track->clips.begin(), track->clips.end(),
                          [&](const auto& entry) { return overlaps(entry.second, item.start + s, duration); });
    });
  };
  const auto found = std::find_if(shifts.begin(), shifts.end(), fits);
  const std::int64_t shift = found == shifts.end() ? 0 : *found;

  std::vector<models::ClipId> added;
  added.reserve(items.size());
  for (const BlockItem& item : items) {
    auto id = add_clip_with_content(engine, item.track, item.content, item.duration, item.start + shift);
    if (!id) return core::err(std::move(id).error());
    added.push_back(id.value());
  }
  std::vector<models::LinkId> groups;
  for (const BlockItem& item : items) {
    if (item.link && std::find(groups.begin(), groups.end(), *item.link) == groups.end()) groups.push_back(*item.link);
  }
  for (const models::LinkId group : groups) {
    std::vector<models::ClipId> members;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].link == group) members.push_back(added[i]);
    }
    if (members.size() < 2) continue;
    auto linked = apply_edit_action(engine, engine::Action::LinkClips{std::move(members)});
    if (!linked) return core::err(std::move(linked).error());
  }
  return {};
}

std::int64_t media_length_ticks(const models::MediaSource& media, core::Rational timeline_rate) {
  const std::int64_t converted = core::rational_time_rescale(media.duration, timeline_rate);
  return std::max<std::int64_t>(converted, 1);
}

std::int64_t first_free_start(const models::Track& track, std::int64_t start, std::int64_t duration) {
  std::int64_t candidate = start;
  for (const models::Clip* c : models::track_clips_sorted(track)) {
    if (c->timeline.start.value >= candidate + duration) break;
    candidate = std::max(candidate, c->timeline.start.value + c->timeline.duration.value);
  }
  return candidate;
}

}  // namespace velmora::worker
