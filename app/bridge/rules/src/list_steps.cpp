#include "velmora/bridge/rules/list_steps.hpp"

#include <algorithm>
#include <cstddef>
#include <set>
#include <utility>

namespace velmora::bridge::rules {
namespace {

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86400;

constexpr std::string_view kImageRestoredText = "Image attachment from the previous session.";
constexpr std::string_view kImageRestoredPrefix = "Image attachment from the previous session: ";
constexpr std::string_view kChatLabelSeparator = " \u00B7 ";

}  // namespace

std::string modified_label(std::optional<std::int64_t> elapsed_seconds) {
  if (!elapsed_seconds || *elapsed_seconds < kMinute) return "just now";
  const std::int64_t e = *elapsed_seconds;
  const auto [n, unit] = e < kHour ? std::pair{e / kMinute, "minute"}
                         : e < kDay ? std::pair{e / kHour, "hour"}
                                    : std::pair{e / kDay, "day"};
  if (n == 1) return std::string("1 ") + unit + " ago";
  return std::to_string(n) + " " + unit + "s ago";
}

ProjectCard project_card(std::string name, std::string draft_id, std::optional<std::int64_t> elapsed_seconds) {
  return ProjectCard{modified_label(elapsed_seconds), std::move(name), std::move(draft_id)};
}

TranscriptEntry restored_transcript_entry(TranscriptEntry saved) {
  if (saved.kind != "image") return saved;
  std::string text = saved.text.empty() ? std::string(kImageRestoredText)
                                        : std::string(kImageRestoredPrefix) + saved.text;
  return TranscriptEntry{"status", std::move(text)};
}

std::vector<std::string> unique_chat_labels(const std::vector<std::string>& labels) {
  std::set<std::string, std::less<>> used;
  std::vector<std::string> out;
  out.reserve(labels.size());
  for (const std::string& label : labels) {
    std::string chosen = label;
    for (std::size_t n = 2; used.contains(chosen); ++n) {
      chosen = label + std::string(kChatLabelSeparator) + std::to_string(n);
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
