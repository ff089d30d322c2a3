#include "http/url.hpp"

#include <curl/curl.h>

#include <cctype>

namespace velmora::cloud::http {

namespace {

struct UrlHandle {
  CURLU* h = curl_url();
  UrlHandle() = default;
  UrlHandle(const UrlHandle&) = delete;
  UrlHandle& operator=(const UrlHandle&) = delete;
  ~UrlHandle() { curl_url_cleanup(h); }
};

std::optional<std::string> part(CURLU* h, CURLUPart which, unsigned flags) {
  char* out = nullptr;
  if (curl_url_get(h, which, &out, flags) != CURLUE_OK || out == nullptr) return std::nullopt;
  std::string s(out);
  curl_free(out);
  return s;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::optional<ParsedUrl> describe(CURLU* h) {
  auto url = part(h, CURLUPART_URL, 0);
  auto scheme = part(h, CURLUPART_SCHEME, 0);
  auto host = part(h, CURLUPART_HOST, 0);
  auto port = part(h, CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (!url || !scheme || !host) return std::nullopt;
  ParsedUrl out;
  out.url = *url;
  out.scheme = lower(*scheme);
  out.origin = out.scheme + "://" + lower(*host) + ":" + port.value_or("");
  return out;
}

}  // namespace

std::optional<ParsedUrl> parse_url(std::string_view url) {
  UrlHandle u;
  if (u.h == nullptr) return std::nullopt;
  // CURLU_NON_SUPPORT_SCHEME: an ftp or file URL still parses, so the caller can name the scheme
  // it refuses.
  if (curl_url_set(u.h, CURLUPART_URL, std::string(url).c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    return std::nullopt;
  }
  return describe(u.h);
}

std::optional<ParsedUrl> resolve_redirect(std::string_view base, std::string_view location) {
  UrlHandle u;
  if (u.h == nullptr) return std::nullopt;
  if (curl_url_set(u.h, CURLUPART_URL, std::string(base).c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    return std::nullopt;
  }
  if (curl_url_set(u.h, CURLUPART_URL, std::string(location).c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    return std::nullopt;
  }
  return describe(u.h);
}

}  // namespace velmora::cloud::http
