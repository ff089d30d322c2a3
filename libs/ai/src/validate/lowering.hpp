#pragma once
// Small helpers shared by the lowering files.

#include <utility>

#include "checks.hpp"
#include "lower.hpp"
#include "texts.hpp"
#include "velmora/ai/validate/model_values.hpp"
#include "velmora/ai/wire/value_checks.hpp"
#include "velmora/engine/action.hpp"

namespace velmora::ai::validate_detail {

using Action = engine::Action;

template <class V>
Validated edit(V&& v) {
  return Action(std::forward<V>(v));
}

inline Validated refuse(std::string text) { return core::err(std::move(text)); }

template <class T>
Validated refuse(Checked<T>&& failed) {
  return core::err(std::move(failed).error());
}

inline models::ClipId clip_id(std::uint64_t v) { return models::ClipId(v); }
inline models::TrackId track_id(std::uint64_t v) { return models::TrackId(v); }

}  // namespace velmora::ai::validate_detail
