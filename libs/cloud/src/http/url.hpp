#pragma once
// URL checks for the agent: which scheme a URL has, where it points (its origin), and where a
// redirect leads. Parsing is libcurl's URL parser, the same one that makes the request.

#include <optional>
#include <string>
#include <string_view>

namespace velmora::cloud::http {

struct ParsedUrl {
  std::string url;     // normalised by the parser
  std::string scheme;  // lower case
  std::string origin;  // scheme://host:port, lower case, with the default port filled in
};

// Absent when the text is no absolute URL.
std::optional<ParsedUrl> parse_url(std::string_view url);
// `location` (absolute or relative) resolved against `base`; absent when it does not resolve.
std::optional<ParsedUrl> resolve_redirect(std::string_view base, std::string_view location);

inline bool scheme_is_web(std::string_view scheme) { return scheme == "http" || scheme == "https"; }

}  // namespace velmora::cloud::http
