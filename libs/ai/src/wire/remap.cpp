// Plan-replay id rewriting, driven by the id kinds of the record field tables.
#include "velmora/ai/wire/remap.hpp"

#include "velmora/ai/wire/decode.hpp"

namespace velmora::ai {

void remap_sandbox_ids(WireCommand& command, const SandboxIdMaps& maps) {
  wire_command_visit_ids(command, [&](WireIdKind kind, std::uint64_t& id) {
    const std::unordered_map<std::uint64_t, std::uint64_t>* map = nullptr;
    switch (kind) {
      case WireIdKind::Clip: map = &maps.clips; break;
      case WireIdKind::Track: map = &maps.tracks; break;
      case WireIdKind::Marker: map = &maps.markers; break;
      case WireIdKind::Media: return;  // no edit command creates media
    }
    if (auto it = map->find(id); it != map->end()) id = it->second;
  });
}

}  // namespace velmora::ai
