// Template names, folders, card texts and the pick dialog's texts.

#include <cmath>

#include "texts_catalog.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/hash.hpp"
#include "velmora/library/templates.hpp"

namespace velmora::library {

std::string template_safe_name(std::string_view id) {
  std::string kept;
  for (const char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.';
    if (ok) kept += c;
  }
  const std::size_t first = kept.find_first_not_of('.');
  if (first == std::string::npos) return "unnamed";
  const std::size_t last = kept.find_last_not_of('.');
  return kept.substr(first, last - first + 1);
}

std::string template_install_name(std::string_view id) {
  return template_safe_name(id) + "-" + core::hex16(core::fnv1a_64(id)).substr(8);
}

std::string template_meta_text(std::optional<double> duration_seconds, std::optional<std::uint32_t> slot_count) {
  std::string out;
  if (duration_seconds && std::isfinite(*duration_seconds)) {
    out = core::format_minutes_seconds(std::llround(*duration_seconds));
  }
  if (slot_count && *slot_count != 0) {
    if (!out.empty()) out += " \u00b7 ";
    out += *slot_count == 1 ? std::string("1 clip") : std::to_string(*slot_count) + " clips";
  }
  return out;
}

std::string template_pick_dialog_title(std::size_t slot_count) {
  if (slot_count == 1) return std::string(texts::kTemplatePickOne);
  return core::fill(texts::kTemplatePickMany, {std::to_string(slot_count)});
}

const std::vector<std::string>& template_pick_extensions() {
  static const std::vector<std::string> kExtensions{"mp4", "mov", "mkv", "webm", "m4v", "png", "jpg", "jpeg", "webp"};
  return kExtensions;
}

std::optional<TemplatesRequest> use_template_request(std::int32_t row, std::string id) {
  if (row < 0) return std::nullopt;
  return TemplatesRequest(UseTemplate{static_cast<std::size_t>(row), std::move(id)});
}

core::Result<std::pair<std::filesystem::path, std::filesystem::path>, std::string> template_cache_paths(
    const settings::StorageLayout& layout, const std::string& install_name) {
  auto root = settings::storage_layout_cache_dir(layout, settings::CacheId::Templates);
  if (!root) return core::err(std::string(texts::kTemplateNoDiskPath));
  std::filesystem::path folder = *root / install_name;
  std::filesystem::path file = folder / "template.velmorat";
  return std::make_pair(std::move(folder), std::move(file));
}

}  // namespace velmora::library
