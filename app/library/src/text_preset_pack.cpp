// The font-size bound on top of the pack's strict reading.

#include "texts_catalog.hpp"
#include "velmora/core/format.hpp"
#include "velmora/library/text_presets.hpp"

namespace velmora::library {

core::Decoded<std::vector<TextPreset>> decode_text_preset_pack(std::string_view text) {
  auto pack = agent::decode_text_preset_catalog(text);
  if (!pack) return core::err(std::move(pack).error());
  // A size the compositor cannot draw is refused rather than clamped out of sight.
  for (const TextPreset& p : pack->presets) {
    if (!(p.font_size >= kPresetFontSizeMin && p.font_size <= kPresetFontSizeMax)) {
      return core::err(core::fill(texts::kPresetFontSize,
                                  {p.id, core::fmt_shortest(kPresetFontSizeMin), core::fmt_shortest(kPresetFontSizeMax)}));
    }
  }
  return std::move(pack->presets);
}

}  // namespace velmora::library
