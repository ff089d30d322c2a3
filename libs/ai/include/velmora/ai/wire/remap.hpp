#pragma once
// Plan replay: the commands the agent applied to its sandbox copy are replayed onto the open
// project, where the objects the plan creates may get other ids. `remap_sandbox_ids` rewrites a
// recorded command's clip, track and marker ids through the maps built up during the replay.

#include <cstdint>
#include <unordered_map>

#include "velmora/ai/wire/commands.hpp"

namespace velmora::ai {

// Sandbox-created id → editor-created id, per kind, for one plan replay.
struct SandboxIdMaps {
  std::unordered_map<std::uint64_t, std::uint64_t> clips;
  std::unordered_map<std::uint64_t, std::uint64_t> tracks;
  std::unordered_map<std::uint64_t, std::uint64_t> markers;
};

// Rewrites every clip, track and marker id of the command that has an entry in its kind's map
// (id lists element by element, in place); ids without an entry, and media ids always, stay.
void remap_sandbox_ids(WireCommand& command, const SandboxIdMaps& maps);

}  // namespace velmora::ai
