#pragma once
// The text preset catalogue, thread "velmora-text-presets": every listed pack downloaded (at most
// 4 MiB), decoded strictly, the presets of all packs merged into one list for the Text page and
// kept in the registry through which a dropped "text-preset:<id>" finds its preset. Fonts are not
// bundled: every preset falls back to the default sans face.
//
// A pack is one JSON object {"presets": [...]} and nothing after it. A preset needs "id",
// "name", "font_size" (1 to 4096, the sizes the compositor draws) and "fill" (four integers 0 to
// 255: red, green, blue, alpha); "category", "font_family", "sample_text" default to empty, the
// three animation ids ("animation_in", "animation_out", "animation_combo", null allowed) to none.
// A key given twice, a wrong type or a bad value fails the whole pack.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/core/json_decode.hpp"
#include "velmora/library/catalog.hpp"
#include "velmora/library/catalog_registry.hpp"
#include "velmora/library/worker_thread.hpp"

namespace velmora::library {

inline constexpr std::uint64_t kTextPresetPackLimit = 4ULL << 20;
inline constexpr float kPresetFontSizeMin = 1.0F;
inline constexpr float kPresetFontSizeMax = 4096.0F;

struct TextPreset {
  std::string id;
  std::string name;
  std::string category;
  std::string font_family;
  float font_size = 0.0F;
  std::array<std::uint8_t, 4> fill{};
  std::optional<std::string> animation_in;
  std::optional<std::string> animation_out;
  std::optional<std::string> animation_combo;
  std::string sample_text;
  friend bool operator==(const TextPreset&, const TextPreset&) = default;
};

core::Decoded<std::vector<TextPreset>> decode_text_preset_pack(std::string_view text);

struct TextPresetRow {
  std::string id;
  std::string name;
  std::string label;      // the sample text, else the name
  std::uint32_t fill = 0;  // red | green << 8 | blue << 16 | alpha << 24
  bool animated = false;
  friend bool operator==(const TextPresetRow&, const TextPresetRow&) = default;
};
TextPresetRow text_preset_row(const TextPreset& preset);

using TextPresetRegistry = CatalogRegistry<TextPreset>;
using TextPresetsView = CatalogView<TextPresetRow>;

struct TextPresetsRefresh {};
using TextPresetsWorker = WorkerHandle<TextPresetsRefresh>;

WorkerSpawn<TextPresetsRefresh> spawn_text_presets_worker(CatalogWorkerEnv<TextPresetsView> env,
                                                          std::shared_ptr<TextPresetRegistry> registry);

}  // namespace velmora::library
