#pragma once
// What a catalogue item dropped from the library onto the timeline creates. Qt-free.
//
//   "text"                  a text clip reading "Title" in the default style
//   "solid"                 a solid colour (30, 30, 30, 255)
//   "rect", "ellipse"       a white 200 × 200 shape, no corner radius, no stroke
//   "sticker:" + id         a built-in sticker, when the id names one
//   "effect:" + anything    an effect clip; the rest is its effect id (may be empty)
//   "text-preset:" + id     a text clip styled by a loaded preset, with its animations
//   "lottie:" + id          an animated sticker of a loaded Lottie asset
//
// Anything else, or an id that names nothing loaded, is ignored with a warning: "ignoring drop
// of unknown text preset" (field preset_id), "ignoring drop of unknown lottie asset" (field
// lottie_id), "ignoring drop of unknown generator key" (field generator). Words are matched
// exactly: "Text" or " text" name nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "velmora/library/lottie_catalog.hpp"
#include "velmora/library/text_presets.hpp"
#include "velmora/models/generator.hpp"
#include "velmora/worker/command.hpp"

namespace velmora::wiring {

// The plain words, built-in stickers and effects; none for anything else.
std::optional<models::Generator> generator_from_library_payload(std::string_view payload);

// Where the dropped item lands and how long it is (timeline frames).
struct LibraryDropTarget {
  std::string track;  // empty: a new track
  std::int64_t start = 0;
  std::int64_t lane = 0;
  std::int64_t length = 0;
};

// The catalogues loaded so far; either may be absent (nothing of it loaded).
struct LoadedCatalogues {
  const library::TextPresetRegistry* text_presets = nullptr;
  const library::LottieRegistry* lottie = nullptr;
};

// The command for the preview worker, or none (logged) when the payload creates nothing.
std::optional<worker::cmd::DropGenerated> library_drop_command(std::string_view payload, const LibraryDropTarget& target,
                                                               const LoadedCatalogues& catalogues);

}  // namespace velmora::wiring
