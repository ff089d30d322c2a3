// Sound-effect row texts and the import request.

#include <cctype>
#include <cmath>

#include "velmora/library/sfx.hpp"

namespace velmora::library {

std::optional<SfxRequest> sfx_import_request(std::int32_t row, std::string id) {
  if (row < 0) return std::nullopt;
  return SfxRequest(SfxImport{static_cast<std::size_t>(row), std::move(id)});
}

std::string sfx_duration_text(std::optional<double> seconds) {
  if (!seconds || !std::isfinite(*seconds)) return "";
  const long long s = std::llround(*seconds);
  const long long rest = s % 60;
  return std::to_string(s / 60) + ":" + (rest >= 0 && rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string sfx_subtitle(const std::string& license, const std::string& author) {
  if (!license.empty() && !author.empty()) return license + " \u00b7 " + author;
  return license.empty() ? author : license;
}

std::optional<std::string> url_file_extension(std::string_view url) {
  url = url.substr(0, url.find_first_of("?#"));
  const std::size_t dot = url.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string ext(url.substr(dot + 1));
  if (ext.empty() || ext.size() > 4) return std::nullopt;
  for (char& c : ext) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 || std::isalnum(u) == 0) return std::nullopt;
    c = static_cast<char>(std::tolower(u));
  }
  return ext;
}

}  // namespace velmora::library
