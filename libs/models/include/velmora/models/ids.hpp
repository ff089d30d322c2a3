#pragma once
// Identifiers of the edit document: one distinct unsigned 64-bit id type per kind of record.
//
// Ids are drawn from one process-wide counter per kind (starting at 1), so ids are unique within
// a running program even across several open projects, and `id_observe` raises a counter past
// every id read from a file so later draws never collide with loaded ids. An id of one kind is
// never accepted where another kind is expected.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "velmora/core/result.hpp"

namespace velmora::models {

class ModelError;

enum class IdKind : std::uint8_t { Clip, Media, Track, Marker, Link, Project, Template };
inline constexpr std::size_t kIdKindCount = 7;

// The kind's display name: "ClipId", "MediaId", "TrackId", "MarkerId", "LinkId", "ProjectId",
// "TemplateId".
std::string_view id_kind_name(IdKind kind) noexcept;

template <IdKind K>
struct Id {
  static constexpr IdKind kind = K;
  std::uint64_t value = 0;

  constexpr Id() noexcept = default;
  constexpr explicit Id(std::uint64_t v) noexcept : value(v) {}
  friend constexpr bool operator==(Id, Id) noexcept = default;
  friend constexpr auto operator<=>(Id, Id) noexcept = default;
};

using ClipId = Id<IdKind::Clip>;
using MediaId = Id<IdKind::Media>;
using TrackId = Id<IdKind::Track>;
using MarkerId = Id<IdKind::Marker>;
using LinkId = Id<IdKind::Link>;
using ProjectId = Id<IdKind::Project>;
using TemplateId = Id<IdKind::Template>;

// Display form: the kind's name, '#', the number in decimal ("ClipId#17").
std::string id_display(IdKind kind, std::uint64_t value);
template <IdKind K>
std::string to_string(Id<K> id) {
  return id_display(K, id.value);
}

// Draws the next fresh id of a kind (atomic, lock-free, any thread). The counter never wraps:
// once it reaches 2^64 - 1 (only possible after reading such an id from a file) drawing refuses
// with InvalidParameter "identifier space exhausted for <Kind>" rather than hand out an id that
// may be in use.
// Instantiated for the seven id types; include error.hpp to use the result.
template <class IdT>
[[nodiscard]] core::Result<IdT, ModelError> id_allocate();

// Raises the kind's counter to at least value + 1 (saturating at 2^64 - 1); never lowers it.
// Called for every id read while deserializing model records.
void id_observe_raw(IdKind kind, std::uint64_t value) noexcept;
template <IdKind K>
void id_observe(Id<K> id) noexcept {
  id_observe_raw(K, id.value);
}


}  // namespace velmora::models

template <velmora::models::IdKind K>
struct std::hash<velmora::models::Id<K>> {
  std::size_t operator()(velmora::models::Id<K> id) const noexcept {
    // Multiply by a fixed odd constant, then rotate: a fast, well-spread hash of a 64-bit id.
    const std::uint64_t x = id.value * 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>((x << 26) | (x >> 38));
  }
};
