#pragma once
// The fixed texts of the cloud library: transport descriptions, refusals, log lines and the
// messages the account and stock views show. Each is used exactly as written.

#include <string_view>

namespace velmora::cloud::texts {

// ---- transport ----
inline constexpr std::string_view kInvalidUrl = R"(invalid URL)";
inline constexpr std::string_view kUnsupportedScheme = R"(only http and https URLs are fetched)";
inline constexpr std::string_view kRedirectNotWeb = R"(redirect to a URL that is not http or https)";
inline constexpr std::string_view kTooManyRedirects = R"(too many redirects)";
inline constexpr std::string_view kDeadlinePassed = R"(operation timed out: the deadline of the call passed)";
inline constexpr std::string_view kNoStatus = R"(no HTTP status received)";
inline constexpr std::string_view kBodyTooLarge = R"(body is larger than 10485760 bytes)";
inline constexpr std::string_view kInvalidUtf8 = R"(stream did not contain valid UTF-8)";
inline constexpr std::string_view kUnreadableErrorBody = R"(<unreadable error body>)";

}  // namespace velmora::cloud::texts
