#include "velmora/models/error.hpp"

#include "velmora/core/format.hpp"

#include <cstdio>
#include <string>
#include <type_traits>

namespace velmora::models {

std::string debug_string(const ProjectSchema& schema) {
  std::string out = "ProjectSchema { version: " + std::to_string(schema.version) +
                    ", kind: " + core::debug_quoted(schema.kind) + ", extensions: [";
  for (std::size_t i = 0; i < schema.extensions.size(); ++i) {
    if (i > 0) out += ", ";
    out += core::debug_quoted(schema.extensions[i]);
  }
  out += "] }";
  return out;
}

ModelError ModelError::from_time_error(const core::TimeError& e) {
  if (const auto* m = e.as_rate_mismatch()) return RateMismatch{m->expected, m->got};
  return TimeOverflow{};
}

std::string ModelError::display() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, UnsupportedSchema>) {
          return "unsupported project schema (found " + debug_string(v.found) + ", expected " +
                 debug_string(v.expected) + ")";
        } else if constexpr (std::is_same_v<V, InvalidProjectFile>) {
          return "invalid project file: " + v.message;
        } else if constexpr (std::is_same_v<V, TrackNotFound>) {
          return "unknown track: " + to_string(v.id);
        } else if constexpr (std::is_same_v<V, MediaNotFound>) {
          return "unknown media: " + to_string(v.id);
        } else if constexpr (std::is_same_v<V, ClipNotFound>) {
          return "unknown clip: " + to_string(v.id);
        } else if constexpr (std::is_same_v<V, DuplicateClipId>) {
          return "clip id " + to_string(v.id) + " already exists on the timeline";
        } else if constexpr (std::is_same_v<V, MarkerNotFound>) {
          return "unknown marker: " + to_string(v.id);
        } else if constexpr (std::is_same_v<V, ClipOverlap>) {
          return "clip overlaps an existing clip on " + to_string(v.track);
        } else if constexpr (std::is_same_v<V, TrackCannotHoldClip>) {
          return "track " + to_string(v.track) + " (" + std::string(track_kind_name(v.kind)) +
                 ") cannot hold this clip";
        } else if constexpr (std::is_same_v<V, MediaInUse>) {
          return "media " + to_string(v.id) + " is still referenced by one or more clips";
        } else if constexpr (std::is_same_v<V, SourceOutOfBounds>) {
          return "source range is outside the media bounds";
        } else if constexpr (std::is_same_v<V, InvalidTimeRange>) {
          return "invalid time range (negative or zero duration where positive required)";
        } else if constexpr (std::is_same_v<V, InvalidTransform>) {
          return "invalid transform: " + v.message;
        } else if constexpr (std::is_same_v<V, InvalidParameter>) {
          return "invalid parameter: " + v.message;
        } else if constexpr (std::is_same_v<V, RateMismatch>) {
          return "rate mismatch: expected " + core::debug_string(v.expected) + ", got " +
                 core::debug_string(v.got);
        } else if constexpr (std::is_same_v<V, TimeOverflow>) {
          return "time arithmetic overflow";
        } else if constexpr (std::is_same_v<V, SlotMediaMismatch>) {
          return "template slot " + to_string(v.slot) + " accepts " +
                 std::string(slot_media_display_name(v.accepts)) + " but " +
                 std::string(media_kind_name(v.supplied)) + " media was supplied";
        } else if constexpr (std::is_same_v<V, SlotTooShort>) {
          return "media supplied for template slot " + to_string(v.slot) +
                 " cannot cover its locked duration";
        } else if constexpr (std::is_same_v<V, SlotRetimed>) {
          return "template slot " + to_string(v.slot) +
                 " is speed-ramped or reversed; filling it is not supported";
        } else {
          static_assert(std::is_same_v<V, SlotCountMismatch>);
          return std::to_string(v.supplied) + " picks supplied for a template with " +
                 std::to_string(v.slots) + " fill slots";
        }
      },
      value_);
}

}  // namespace velmora::models
