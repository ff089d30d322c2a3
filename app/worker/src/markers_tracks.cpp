// Markers and tracks: one engine action per command, published on success.

#include <algorithm>
#include <array>

#include "edit_helpers.hpp"
#include "velmora/core/format.hpp"
#include "handler_util.hpp"
#include "handlers_edit.hpp"
#include "publish.hpp"
#include "text_util.hpp"
#include "texts_edit.hpp"
#include "velmora/core/log.hpp"

namespace velmora::worker {

namespace {

constexpr std::string_view T = texts::kTargetMarkersTracks;

// Exact, case-sensitive names in MarkerColor order.
constexpr std::array<std::string_view, 8> kMarkerColours = {"teal", "blue", "purple", "pink",
                                                            "red",  "orange", "yellow", "green"};

std::optional<models::MarkerColor> marker_color_from_name(std::string_view name) {
  const auto it = std::find(kMarkerColours.begin(), kMarkerColours.end(), name);
  if (it == kMarkerColours.end()) return std::nullopt;
  return static_cast<models::MarkerColor>(it - kMarkerColours.begin());
}

core::RationalTime marker_position(std::int64_t tick, core::Rational rate) {
  return core::RationalTime{std::max<std::int64_t>(tick, 0), rate};
}

}  // namespace

void handle_add_marker(engine::Engine& engine, const PublishContext& ctx, const cmd::AddMarker& c, core::Rational rate) {
  auto r = apply_expecting(engine,
                           engine::Action::AddMarker{marker_position(c.tick, rate), c.name, marker_color_from_name(c.colour)},
                           engine::EditChangeKind::CreatedMarker);
  if (r.kind == ApplyOutcome::Kind::Failed) {
    core::log_error(T, core::fill(texts::kAddMarkerFailed, {r.text}), {{"at_tick", c.tick}});
  } else if (r.kind == ApplyOutcome::Kind::Unexpected) {
    core::log_error(T, core::fill(texts::kUnexpectedAddMarker, {r.text}), {{"at_tick", c.tick}});
  } else {
    core::log_info(T, texts::kAddedMarker, {{"id", r.event.change.id}, {"at_tick", c.tick}});
    publish_project_projection(engine, ctx);
  }
}

void handle_set_marker(engine::Engine& engine, const PublishContext& ctx, const cmd::SetMarker& c, core::Rational rate) {
  auto id = parse_or_log<models::MarkerId>(T, "set-marker", c.marker);
  if (!id) return;
  auto colour = marker_color_from_name(c.colour);
  if (!colour) {
    // No colour named: the marker keeps its own (an unknown marker is the engine's to refuse).
    const models::Marker* m = models::timeline_marker_by_id(engine.project().timeline, *id);
    colour = m != nullptr ? m->color : models::MarkerColor::Teal;
  }
  auto r = apply_expecting(engine, engine::Action::SetMarker{*id, marker_position(c.tick, rate), c.name, *colour});
  if (!r.applied()) {
    core::log_error(T, core::fill(texts::kSetMarkerFailed, {r.text}), {{"marker_id", id->value}});
    return;
  }
  core::log_info(T, texts::kUpdatedMarker, {{"marker_id", id->value}, {"at_tick", c.tick}});
  publish_project_projection(engine, ctx);
}

void handle_remove_marker(engine::Engine& engine, const PublishContext& ctx, const cmd::RemoveMarker& c) {
  auto id = parse_or_log<models::MarkerId>(T, "remove-marker", c.marker);
  if (!id) return;
  auto r = apply_expecting(engine, engine::Action::RemoveMarker{*id});
  if (!r.applied()) {
    core::log_error(T, core::fill(texts::kRemoveMarkerFailed, {r.text}), {{"marker_id", id->value}});
    return;
  }
  core::log_info(T, texts::kRemovedMarker, {{"marker_id", id->value}});
  publish_project_projection(engine, ctx);
}

void handle_set_track_name(engine::Engine& engine, const PublishContext& ctx, const cmd::SetTrackName& c) {
  auto id = parse_or_log<models::TrackId>(T, "set-track-name", c.track);
  if (!id) return;
  std::string name = trim_white_space(c.name);
  if (name.empty()) return;
  auto r = apply_expecting(engine, engine::Action::SetTrackName{*id, name});
  if (!r.applied()) {
    core::log_error(T, core::fill(texts::kRenameTrackFailed, {r.text}), {{"track_id", id->value}});
    return;
  }
  core::log_info(T, texts::kRenamedTrack, {{"track_id", id->value}, {"name", name}});
  publish_project_projection(engine, ctx);
}

void handle_move_track(engine::Engine& engine, const PublishContext& ctx, const cmd::MoveTrack& c) {
  auto id = parse_or_log<models::TrackId>(T, "move-track", c.track);
  if (!id) return;
  auto r = apply_expecting(engine, engine::Action::MoveTrack{*id, static_cast<std::size_t>(c.index)});
  if (!r.applied()) {
    core::log_error(T, core::fill(texts::kMoveTrackFailed, {r.text}), {{"track_id", id->value}, {"index", c.index}});
    return;
  }
  core::log_info(T, texts::kMovedTrack, {{"track_id", id->value}, {"index", c.index}});
  publish_project_projection(engine, ctx);
}

void handle_remove_track(engine::Engine& engine, const PublishContext& ctx, const cmd::RemoveTrack& c) {
  auto id = parse_or_log<models::TrackId>(T, "remove-track", c.track);
  if (!id) return;
  if (main_track_id(engine.project().timeline) == *id) {
    core::log_info(T, texts::kMainTrackPermanent, {{"track_id", id->value}});
    return;
  }
  auto r = apply_expecting(engine, engine::Action::RemoveTrack{*id});
  if (!r.applied()) {
    core::log_error(T, core::fill(texts::kRemoveTrackFailed, {r.text}), {{"track_id", id->value}});
    return;
  }
  core::log_info(T, texts::kRemovedTrack, {{"track_id", id->value}});
  publish_project_projection(engine, ctx);
}

}  // namespace velmora::worker
