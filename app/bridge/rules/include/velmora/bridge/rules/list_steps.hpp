#pragma once
// The per-element steps of the lists the UI shows, each a pure transformation of one input element
// (the owning update closures walk their lists and call these).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::bridge::rules {

// "just now", "1 minute ago", "5 hours ago", "3 days ago": how long ago a draft was modified.
// `elapsed_seconds` is empty when the time cannot be computed (a modification time in the
// future); that reads "just now" too.
std::string modified_label(std::optional<std::int64_t> elapsed_seconds);

// One saved draft of the launch screen, in the order its card reads them.
struct ProjectCard {
  std::string modified_label;
  std::string name;
  std::string draft_id;
  bool operator==(const ProjectCard&) const = default;
};

ProjectCard project_card(std::string name, std::string draft_id, std::optional<std::int64_t> elapsed_seconds);

// One entry of a saved chat and the transcript row it restores to. A saved "image" entry comes
// back as a "status" row naming the attachment (the picture itself is not kept).
struct TranscriptEntry {
  std::string kind;
  std::string text;
  bool operator==(const TranscriptEntry&) const = default;
};

TranscriptEntry restored_transcript_entry(TranscriptEntry saved);

// Labels for the chat history list: a label already used by an earlier chat gets " · 2",
// " · 3", … (space, U+00B7, space, number), the first number that is still free.
std::vector<std::string> unique_chat_labels(const std::vector<std::string>& labels);

// Where one selected clip lands when the selection is dragged `lane_delta` lanes and `tick_delta`
// ticks: the lane is clamped at 0; a lane past the last track gives the empty track id.
struct SelectedClipPlace {
  std::string clip_id;
  int lane_index = 0;
  std::int64_t start_tick = 0;
};

struct ClipMoveTarget {
  std::string clip_id;
  std::string track_id;
  std::int64_t start_tick = 0;
  bool operator==(const ClipMoveTarget&) const = default;
};

ClipMoveTarget selection_move_target(const SelectedClipPlace& clip, const std::vector<std::string>& track_ids,
                                     int lane_delta, std::int64_t tick_delta);

}  // namespace velmora::bridge::rules
