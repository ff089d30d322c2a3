#include "velmora/models/ids.hpp"

#include <array>
#include <atomic>
#include <limits>

#include "model/id_counters.hpp"
#include "velmora/models/error.hpp"

namespace velmora::models {
namespace {

constexpr std::uint64_t kCounterMax = std::numeric_limits<std::uint64_t>::max();

// One counter per kind, starting at 1. Relaxed ordering: nothing else is published through them.
std::array<std::atomic<std::uint64_t>, kIdKindCount>& counters() noexcept {
  static std::array<std::atomic<std::uint64_t>, kIdKindCount> c{1, 1, 1, 1, 1, 1, 1};
  return c;
}

std::atomic<std::uint64_t>& counter(IdKind kind) noexcept { return counters()[static_cast<std::size_t>(kind)]; }

// Draws the counter's value and increments it, unless the counter has reached 2^64 - 1: that
// value may be an id read from a file (observing saturates there), so it is never handed out.
bool id_allocate_raw(IdKind kind, std::uint64_t& out) noexcept {
  auto& c = counter(kind);
  std::uint64_t cur = c.load(std::memory_order_relaxed);
  while (cur != kCounterMax) {
    if (c.compare_exchange_weak(cur, cur + 1, std::memory_order_relaxed)) {
      out = cur;
      return true;
    }
  }
  return false;
}

}  // namespace

std::string_view id_kind_name(IdKind kind) noexcept {
  switch (kind) {
    case IdKind::Clip: return "ClipId";
    case IdKind::Media: return "MediaId";
    case IdKind::Track: return "TrackId";
    case IdKind::Marker: return "MarkerId";
    case IdKind::Link: return "LinkId";
    case IdKind::Project: return "ProjectId";
    case IdKind::Template: return "TemplateId";
  }
  return "Id";
}

std::string id_display(IdKind kind, std::uint64_t value) {
  std::string out(id_kind_name(kind));
  out += '#';
  out += std::to_string(value);
  return out;
}

void id_observe_raw(IdKind kind, std::uint64_t value) noexcept {
  const std::uint64_t floor = value == kCounterMax ? kCounterMax : value + 1;
  auto& c = counter(kind);
  std::uint64_t cur = c.load(std::memory_order_relaxed);
  while (cur < floor && !c.compare_exchange_weak(cur, floor, std::memory_order_relaxed)) {
  }
}

template <class IdT>
core::Result<IdT, ModelError> id_allocate() {
  std::uint64_t v = 0;
  if (!id_allocate_raw(IdT::kind, v)) {
    return core::err(ModelError::invalid_parameter("identifier space exhausted for " +
                                                   std::string(id_kind_name(IdT::kind))));
  }
  return IdT(v);
}

template core::Result<ClipId, ModelError> id_allocate<ClipId>();
template core::Result<MediaId, ModelError> id_allocate<MediaId>();
template core::Result<TrackId, ModelError> id_allocate<TrackId>();
template core::Result<MarkerId, ModelError> id_allocate<MarkerId>();
template core::Result<LinkId, ModelError> id_allocate<LinkId>();
template core::Result<ProjectId, ModelError> id_allocate<ProjectId>();
template core::Result<TemplateId, ModelError> id_allocate<TemplateId>();

namespace detail {

std::uint64_t id_counter_peek(IdKind kind) noexcept { return counter(kind).load(std::memory_order_relaxed); }
void id_counter_store(IdKind kind, std::uint64_t value) noexcept {
  counter(kind).store(value, std::memory_order_relaxed);
}

}  // namespace detail
}  // namespace velmora::models
