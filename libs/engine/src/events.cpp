#include "velmora/engine/events.hpp"

#include <array>
#include <string_view>

namespace velmora::engine {
namespace {

struct ChangeRow {
  std::string_view name;
  models::IdKind id_kind;
  bool has_payload;
};

// One row per EditChangeKind, in declaration order.
constexpr std::array<ChangeRow, 12> kChangeRows{{
    {"Created", models::IdKind::Clip, true},
    {"CreatedTrack", models::IdKind::Track, true},
    {"Updated", models::IdKind::Clip, true},
    {"Removed", models::IdKind::Clip, true},
    {"RemovedTrack", models::IdKind::Track, true},
    {"ShiftedTrack", models::IdKind::Track, true},
    {"UpdatedTrack", models::IdKind::Track, true},
    {"CreatedMarker", models::IdKind::Marker, true},
    {"UpdatedMarker", models::IdKind::Marker, true},
    {"RemovedMarker", models::IdKind::Marker, true},
    {"UpdatedCanvas", models::IdKind::Clip, false},
    {"UpdatedProject", models::IdKind::Clip, false},
}};

constexpr std::array<std::string_view, 10> kEventNames{
    "Edited", "Imported", "RemovedMedia", "Saved", "Opened", "Loaded", "Relinked", "Exported", "SavedTemplate",
    "AppliedTemplate"};

}  // namespace

std::string EditChange::debug() const {
  const ChangeRow& row = kChangeRows[static_cast<std::size_t>(kind)];
  std::string out(row.name);
  if (row.has_payload) out += "(" + models::id_display(row.id_kind, id) + ")";
  return out;
}

std::string EngineEvent::debug() const {
  std::string out(kEventNames[static_cast<std::size_t>(kind)]);
  switch (kind) {
    case EngineEventKind::Edited:
      out += "(" + change.debug() + ")";
      break;
    case EngineEventKind::Imported:
    case EngineEventKind::RemovedMedia:
    case EngineEventKind::Relinked:
      out += "(" + models::to_string(media) + ")";
      break;
    case EngineEventKind::Exported:
      out += "(" + std::to_string(frames) + ")";
      break;
    default:
      break;
  }
  return out;
}

}  // namespace velmora::engine
