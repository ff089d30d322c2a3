#include "velmora/bridge/rules/list_steps.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <set>
#include <utility>

#include "texts.hpp"
#include "velmora/core/format.hpp"

namespace velmora::bridge::rules {
namespace {

// The units of the relative time, largest first: seconds per unit and its two texts.
struct TimeUnit {
  std::int64_t seconds;
  std::string_view one;
  std::string_view many;
};
constexpr std::array kTimeUnits{
    TimeUnit{86400, texts::kOneDayAgo, texts::kDaysAgo},
    TimeUnit{3600, texts::kOneHourAgo, texts::kHoursAgo},
    TimeUnit{60, texts::kOneMinuteAgo, texts::kMinutesAgo},
};

}  // namespace

std::string modified_label(std::optional<std::int64_t> elapsed_seconds) {
  if (elapsed_seconds) {
    for (const TimeUnit& unit : kTimeUnits) {
      if (*elapsed_seconds < unit.seconds) continue;
      const std::int64_t n = *elapsed_seconds / unit.seconds;
      return n == 1 ? std::string(unit.one) : core::fill(unit.many, {std::to_string(n)});
    }
  }
  return std::string(texts::kJustNow);
}

ProjectCard project_card(std::string name, std::string draft_id, std::optional<std::int64_t> elapsed_seconds) {
  return ProjectCard{modified_label(elapsed_seconds), std::move(name), std::move(draft_id)};
}

TranscriptEntry restored_transcript_entry(TranscriptEntry saved) {
  if (saved.kind != "image") return saved;
  std::string text = saved.text.empty() ? std::string(texts::kImageRestored)
                                        : core::fill(texts::kImageRestoredWithText, {saved.text});
  return TranscriptEntry{"status", std::move(text)};
}

std::vector<std::string> unique_chat_labels(const std::vector<std::string>& labels) {
  std::set<std::string, std::less<>> used;
  std::vector<std::string> out;
  out.reserve(labels.size());
  for (const std::string& label : labels) {
    std::string chosen = label;
    for (std::size_t n = 2; used.contains(chosen); ++n) {
      chosen = core::fill(texts::kNumberedChatLabel, {label, std::to_string(n)});
    }
    used.insert(chosen);
    out.push_back(std::move(chosen));
  }
  return out;
}

ClipMoveTarget selection_move_target(const SelectedClipPlace& clip, const std::vector<std::string>& track_ids,
                                     int lane_delta, std::int64_t tick_delta) {
  const std::int64_t lane = std::max<std::int64_t>(0, std::int64_t{clip.lane_index} + lane_delta);
  const auto index = static_cast<std::size_t>(lane);
  std::string track = index < track_ids.size() ? track_ids[index] : std::string();
  return ClipMoveTarget{clip.clip_id, std::move(track), clip.start_tick + tick_delta};
}

}  // namespace velmora::bridge::rules
