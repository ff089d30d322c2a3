#pragma once
// The pattern every edit handler follows: parse the ids first (a failure logs "<word> ignored:
// unparsable <kind> id" with the raw text and stops), apply the edit, then log the outcome and
// publish when the project changed.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/engine/engine.hpp"
#include "velmora/models/ids.hpp"

namespace velmora::worker {

enum class IdKindWord : std::uint8_t { Clip, Marker, Track, Media };

// Parses `text`; on failure logs at ERROR `<word> ignored: unparsable <kind> id` with the field
// named `field` ("clip", "marker", "track", "media") holding the text.
template <class IdT>
std::optional<IdT> parse_or_log(std::string_view target, std::string_view word, std::string_view text);

// One Engine::apply, sorted into what the handlers log: applied (of the expected change when one
// is given), another event (`text` = its debug form) or an error (`text` = its display text).
struct ApplyOutcome {
  enum class Kind : std::uint8_t { Applied, Unexpected, Failed };
  Kind kind = Kind::Applied;
  std::string text;
  engine::EngineEvent event;
  bool applied() const noexcept { return kind == Kind::Applied; }
};
ApplyOutcome apply_expecting(engine::Engine& engine, engine::Action action,
                             std::optional<engine::EditChangeKind> expect = std::nullopt);

// Applies one action per target inside one history group; the first failure rolls the group back.
// Nothing on success, else the failing target and the error's text.
struct GroupFailure {
  models::ClipId target;
  std::string text;
};
std::optional<GroupFailure> apply_to_each(engine::Engine& engine, const std::vector<models::ClipId>& targets,
                                          const std::function<engine::Action(models::ClipId)>& make);

}  // namespace velmora::worker
