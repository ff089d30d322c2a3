#pragma once
// What a successful Engine::apply reports: the event of a project action, or an edit with the
// kind and id of what it changed. Both have a debug form for callers that log an outcome they did
// not expect: the variant name, then its payload in parentheses ("Edited(Created(ClipId#7))").

#include <cstdint>
#include <string>

#include "velmora/models/ids.hpp"

namespace velmora::engine {

enum class EditChangeKind : std::uint8_t {
  Created,         // ClipId
  CreatedTrack,    // TrackId
  Updated,         // ClipId
  Removed,         // ClipId
  RemovedTrack,    // TrackId
  ShiftedTrack,    // TrackId
  UpdatedTrack,    // TrackId
  CreatedMarker,   // MarkerId
  UpdatedMarker,   // MarkerId
  RemovedMarker,   // MarkerId
  UpdatedCanvas,   // no payload
  UpdatedProject,  // no payload
};

struct EditChange {
  EditChangeKind kind = EditChangeKind::UpdatedProject;
  std::uint64_t id = 0;  // the raw id of the kind the variant names; 0 without payload

  static EditChange created(models::ClipId c) { return {EditChangeKind::Created, c.value}; }
  static EditChange created_track(models::TrackId t) { return {EditChangeKind::CreatedTrack, t.value}; }
  static EditChange updated(models::ClipId c) { return {EditChangeKind::Updated, c.value}; }
  static EditChange removed(models::ClipId c) { return {EditChangeKind::Removed, c.value}; }
  static EditChange removed_track(models::TrackId t) { return {EditChangeKind::RemovedTrack, t.value}; }
  static EditChange shifted_track(models::TrackId t) { return {EditChangeKind::ShiftedTrack, t.value}; }
  static EditChange updated_track(models::TrackId t) { return {EditChangeKind::UpdatedTrack, t.value}; }
  static EditChange created_marker(models::MarkerId m) { return {EditChangeKind::CreatedMarker, m.value}; }
  static EditChange updated_marker(models::MarkerId m) { return {EditChangeKind::UpdatedMarker, m.value}; }
  static EditChange removed_marker(models::MarkerId m) { return {EditChangeKind::RemovedMarker, m.value}; }
  static EditChange updated_canvas() { return {EditChangeKind::UpdatedCanvas, 0}; }
  static EditChange updated_project() { return {EditChangeKind::UpdatedProject, 0}; }

  std::string debug() const;
  friend bool operator==(const EditChange&, const EditChange&) = default;
};

enum class EngineEventKind : std::uint8_t {
  Edited, Imported, RemovedMedia, Saved, Opened, Loaded, Relinked, Exported, SavedTemplate, AppliedTemplate
};

struct EngineEvent {
  EngineEventKind kind = EngineEventKind::Saved;
  EditChange change;        // Edited
  models::MediaId media;    // Imported, RemovedMedia, Relinked
  std::uint64_t frames = 0; // Exported

  static EngineEvent edited(EditChange c) { return {EngineEventKind::Edited, c, {}, 0}; }
  static EngineEvent imported(models::MediaId m) { return {EngineEventKind::Imported, {}, m, 0}; }
  static EngineEvent removed_media(models::MediaId m) { return {EngineEventKind::RemovedMedia, {}, m, 0}; }
  static EngineEvent relinked(models::MediaId m) { return {EngineEventKind::Relinked, {}, m, 0}; }
  static EngineEvent exported(std::uint64_t n) { return {EngineEventKind::Exported, {}, {}, n}; }
  static EngineEvent of(EngineEventKind k) { return {k, {}, {}, 0}; }

  std::string debug() const;
  friend bool operator==(const EngineEvent&, const EngineEvent&) = default;
};

}  // namespace velmora::engine
