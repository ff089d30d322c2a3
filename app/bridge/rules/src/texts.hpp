#pragma once
// Every fixed text of the UI's list-building steps, as whole sentences whose "{}" are filled in
// order by core::fill.

#include <string_view>

namespace velmora::bridge::rules::texts {

// How long ago a draft was modified.
inline constexpr std::string_view kJustNow = R"(just now)";
inline constexpr std::string_view kOneMinuteAgo = R"(1 minute ago)";
inline constexpr std::string_view kMinutesAgo = R"({} minutes ago)";
inline constexpr std::string_view kOneHourAgo = R"(1 hour ago)";
inline constexpr std::string_view kHoursAgo = R"({} hours ago)";
inline constexpr std::string_view kOneDayAgo = R"(1 day ago)";
inline constexpr std::string_view kDaysAgo = R"({} days ago)";

// A saved image entry restored into the transcript (the picture itself is not kept).
inline constexpr std::string_view kImageRestored = R"(Image attachment from the previous session.)";
inline constexpr std::string_view kImageRestoredWithText = R"(Image attachment from the previous session: {})";

// A chat label that an earlier chat already uses: the label, U+00B7 and a number.
inline constexpr std::string_view kNumberedChatLabel = R"({} · {})";

}  // namespace velmora::bridge::rules::texts
