// Row conversions for the UI's list models.

#include "velmora/agent/view_rows.hpp"

#include <algorithm>
#include <limits>

#include "velmora/cloud/stock_worker.hpp"
#include "velmora/core/utf8.hpp"
#include "velmora/models/catalogue.hpp"
#include "velmora/models/text_style.hpp"

namespace velmora::agent {

namespace {

std::int32_t clamp_i32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void transcript_append_streamed_text(std::vector<TranscriptEntry>& transcript, std::string_view role,
                                     std::string_view delta) {
  if (!transcript.empty() && transcript.back().kind == role) {
    transcript.back().text.append(delta);
  } else {
    transcript.push_back({std::string(role), std::string(delta)});
  }
}

TextPresetRow text_preset_row(const TextPreset& p) {
  return TextPresetRow{p.id, p.name, p.sample_text.empty() ? p.name : p.sample_text, p.fill,
                       p.animation_in || p.animation_out || p.animation_combo};
}

StockRow stock_item_row(const cloud::StockItem& item) {
  // The detail is the stock page's own ("1:05", "1920×1080"), so both lists read alike.
  return StockRow{models::text_case_apply(models::TextCase::Lower,
                                          std::string(cloud::stock_provider_name(item.provider)) + ":" + item.id),
                  cloud::stock_row_source(item).detail, item.author};
}

std::optional<TransitionRow> transition_row(const models::Timeline& timeline, const models::Transition& transition) {
  const models::Clip* clip = models::timeline_clip_by_id(timeline, transition.left);
  if (clip == nullptr) return std::nullopt;
  const std::int64_t start = clip->timeline.start.value;
  const std::int64_t duration = clip->timeline.duration.value;
  const std::int64_t cut = duration > 0 && start > std::numeric_limits<std::int64_t>::max() - duration
                               ? std::numeric_limits<std::int64_t>::max()
                               : start + duration;
  const models::TransitionDef* def = models::transition_def_by_id(transition.transition_id);
  return TransitionRow{def != nullptr ? std::string(def->name) : transition.transition_id, std::to_string(transition.left.value),
                       transition.transition_id, clamp_i32(cut), clamp_i32(transition.duration)};
}

std::optional<std::pair<std::string, std::string>> text_preset_animation_slot(std::string_view slot,
                                                                              const std::optional<std::string>& id) {
  if (!id || id->empty()) return std::nullopt;
  return std::make_pair(std::string(slot), *id);
}

}  // namespace velmora::agent
