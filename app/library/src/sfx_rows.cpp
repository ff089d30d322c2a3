// Sound-effect row texts and the import request.

#include <cmath>

#include "velmora/core/format.hpp"

#include "velmora/library/sfx.hpp"

namespace velmora::library {

std::optional<SfxRequest> sfx_import_request(std::int32_t row, std::string id) {
  if (row < 0) return std::nullopt;
  return SfxRequest(SfxImport{static_cast<std::size_t>(row), std::move(id)});
}

std::string sfx_duration_text(std::optional<double> seconds) {
  if (!seconds || !std::isfinite(*seconds)) return "";
  return core::format_minutes_seconds(std::llround(*seconds));
}

std::string sfx_subtitle(const std::string& license, const std::string& author) {
  if (!license.empty() && !author.empty()) return license + " \u00b7 " + author;
  return license.empty() ? author : license;
}

}  // namespace velmora::library
