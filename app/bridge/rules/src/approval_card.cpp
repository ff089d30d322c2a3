#include "velmora/bridge/rules/approval_card.hpp"

#include "velmora/core/display_text.hpp"

namespace velmora::bridge::rules {

std::string approval_title_text(std::string_view title) { return core::clean_display_text(title); }

std::string approval_detail_text(std::string_view detail) {
  return core::clean_display_lines(detail, kApprovalDetailShownChars);
}

}  // namespace velmora::bridge::rules
