#pragma once
// Small pure conversions from the program's records to the rows the UI's list models show. Each
// is called by one neighbour (the streamed transcript, the
// text-preset catalogue, the stock worker, the timeline view, the library drop handler).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "velmora/agent/chat_store.hpp"
#include "velmora/agent/records.hpp"
#include "velmora/models/timeline.hpp"
#include "velmora/cloud/records.hpp"

namespace velmora::agent {

// Extends the last row when its kind is exactly `role`, else appends a row.
void transcript_append_streamed_text(std::vector<TranscriptEntry>& transcript, std::string_view role,
                                     std::string_view delta);

struct TextPresetRow {
  std::string id;
  std::string name;
  std::string preview;  // the sample text, else the name
  std::array<std::uint8_t, 4> fill{};
  bool animated = false;
  friend bool operator==(const TextPresetRow&, const TextPresetRow&) = default;
};
TextPresetRow text_preset_row(const TextPreset& preset);

struct StockRow {
  std::string key;     // "provider:id", lower case
  std::string detail;  // "1:05", "1920×1080" or empty
  std::string author;  // shown under the tile
  friend bool operator==(const StockRow&, const StockRow&) = default;
};
StockRow stock_item_row(const cloud::StockItem& item);

struct TransitionRow {
  std::string name;
  std::string clip_id;
  std::string transition_id;
  std::int32_t at_tick = 0;
  std::int32_t duration = 0;
  friend bool operator==(const TransitionRow&, const TransitionRow&) = default;
};
// None when the clip the transition follows is gone.
std::optional<TransitionRow> transition_row(const models::Timeline& timeline, const models::Transition& transition);

// (slot, animation id) when the id is present and not empty.
std::optional<std::pair<std::string, std::string>> text_preset_animation_slot(std::string_view slot,
                                                                              const std::optional<std::string>& id);

}  // namespace velmora::agent
