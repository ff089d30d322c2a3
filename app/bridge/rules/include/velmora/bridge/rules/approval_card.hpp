#pragma once
// What the tool approval card shows and when it must stay in sight. The request's title and the
// summary of the call's arguments come from the model's tool call, so both are cleaned before the
// card shows them: control characters and the bidirectional embedding, override and isolate
// characters become U+FFFD (arguments cannot hide or reorder what the user approves). The title
// is one line; the arguments keep their line breaks and indentation.

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::bridge::rules {

// Longer than any summary the approval gate composes; a runaway one ends in "…".
inline constexpr std::size_t kApprovalDetailShownChars = 4000;

std::string approval_title_text(std::string_view title);
std::string approval_detail_text(std::string_view detail);

// Whether the assistant panel is shown: as the user asked, except that a waiting approval keeps
// it shown (an answer the user cannot see would hold the assistant until it is cancelled).
constexpr bool assistant_panel_shown(bool user_wants_it, bool approval_pending) noexcept {
  return user_wants_it || approval_pending;
}

}  // namespace velmora::bridge::rules
