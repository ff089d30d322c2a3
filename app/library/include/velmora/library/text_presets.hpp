#pragma once
// The text preset catalogue, thread "velmora-text-presets": every listed pack downloaded (at most
// 4 MiB), decoded strictly, the presets of all packs merged into one list for the Text page and
// kept in the registry through which a dropped "text-preset:<id>" finds its preset. Fonts are not
// bundled: every preset falls back to the default sans face.
//
// A pack's records and their strict reading are the agent's (velmora/agent/records.hpp); a font
// size the compositor cannot draw (outside 1 to 4096) fails the whole pack here as well. Texts
// shown on the tiles are cleaned for display.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/agent/records.hpp"
#include "velmora/agent/view_rows.hpp"
#include "velmora/core/json_decode.hpp"
#include "velmora/library/catalog.hpp"
#include "velmora/library/catalog_registry.hpp"
#include "velmora/library/worker_thread.hpp"

namespace velmora::library {

inline constexpr std::uint64_t kTextPresetPackLimit = 4ULL << 20;
inline constexpr float kPresetFontSizeMin = 1.0F;
inline constexpr float kPresetFontSizeMax = 4096.0F;

using agent::TextPreset;     // the pack's records (velmora/agent/records.hpp)
using agent::TextPresetRow;  // a tile of the Text page (velmora/agent/view_rows.hpp)

// The presets of one pack: decode_text_preset_catalog, then every font size must lie in 1 to
// 4096 (else the whole pack is refused with "preset <id> has a font size outside 1 to 4096").
core::Decoded<std::vector<TextPreset>> decode_text_preset_pack(std::string_view text);

using TextPresetRegistry = CatalogRegistry<TextPreset>;
using TextPresetsView = CatalogView<TextPresetRow>;

struct TextPresetsRefresh {};
using TextPresetsWorker = WorkerHandle<TextPresetsRefresh>;

WorkerSpawn<TextPresetsRefresh> spawn_text_presets_worker(CatalogWorkerEnv<TextPresetsView> env,
                                                          std::shared_ptr<TextPresetRegistry> registry);

}  // namespace velmora::library
