#pragma once
// The steps most handlers share: apply an action with its failure as text, make a track of a
// kind, add a clip with some content, drop a track an edit emptied, find a clip's link group,
// and place a block of copied clips where it fits. None of them publishes or renders.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "velmora/core/result.hpp"
#include "velmora/core/time.hpp"
#include "velmora/engine/engine.hpp"
#include "velmora/models/project.hpp"

namespace velmora::worker {

// A tick at the project's timeline rate.
core::RationalTime timeline_tick(const models::Project& project, std::int64_t tick);
// The first track in display order whose main flag is set.
std::optional<models::TrackId> main_track_id(const models::Timeline& timeline);

// Engine::apply with the error as its display text.
core::Result<engine::EngineEvent, std::string> apply_edit_action(engine::Engine& engine, engine::Action action);
// Names the track "<prefix><n + 1>" (n tracks of the kind exist: "V1", "A3") and puts it at
// position (track count − lane), clamped to the order.
core::Result<models::TrackId, std::string> add_track_of_kind(engine::Engine& engine, models::TrackKind kind,
                                                             std::int64_t lane);
// Media content: its source range decides the length; generated content: `duration` (≥ 1).
core::Result<models::ClipId, std::string> add_clip_with_content(engine::Engine& engine, models::TrackId track,
                                                                const models::ClipSource& content,
                                                                std::int64_t duration, std::int64_t start);
// Removes the track when it exists, holds no clips and is neither pinned nor main.
void remove_emptied_track(engine::Engine& engine, models::TrackId track);
// Every clip sharing the clip's link group (tracks in display order, each by start), or the
// clip alone when it has none or does not exist.
std::vector<models::ClipId> linked_clip_set(const models::Project& project, models::ClipId clip);

// One clip of a block to place (paste, duplicate).
struct BlockItem {
  models::TrackId track;
  std::int64_t start = 0;
  models::ClipSource content;
  std::int64_t duration = 0;
  std::optional<models::LinkId> link;
};
// Shifts the whole block right by the smallest amount at which no item overlaps a clip on its
// track, adds the clips, and links copies of one link group to each other.
core::Result<void, std::string> place_clip_block(engine::Engine& engine, const std::vector<BlockItem>& items);

// A media's length in timeline ticks (the rate conversion), at least 1.
std::int64_t media_length_ticks(const models::MediaSource& media, core::Rational timeline_rate);
// The earliest start at or after `start` where `duration` ticks fit between the track's clips.
std::int64_t first_free_start(const models::Track& track, std::int64_t start, std::int64_t duration);

}  // namespace velmora::worker
