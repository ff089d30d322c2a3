#pragma once
// One-line English summaries of accepted edit commands, such as
// "moved clip 12 to 4.00s on track 3" or "set clip 7 volume 80%, fade in 0.50s". Objects are
// named by their bare ids, times are seconds with two decimals, proportions percentages; only
// the fields a command sets are mentioned. Pure; never fails; never empty.

#include <optional>
#include <string>

#include "velmora/ai/agent/host.hpp"
#include "velmora/ai/wire/commands.hpp"

namespace velmora::ai {

// `created`: what the applied edit created (" (new clip 31)", " (track 4)", " (marker 2)");
// absent after a validation only.
std::string agent_change_summary(const WireCommand& command,
                                 const std::optional<ActionOutcome>& created);

}  // namespace velmora::ai
