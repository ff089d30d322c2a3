#include "velmora/settings/cache_json.hpp"

#include <exception>

#include "text_util.hpp"
#include "velmora/core/utf8.hpp"

namespace velmora::settings {

std::string path_display_text(const fs::path& path) { return core::utf8_lossy(path.native()); }

core::Json cache_inventory_row_json(const CacheInventoryRow& row) {
  core::Json j = core::Json::object();
  j["cache_id"] = std::string(cache_id_as_str(row.cache_id));
  j["label"] = row.label;
  j["kind"] = row.on_disk ? "disk" : "memory";
  j["tier"] = std::string(cache_tier_as_str(row.tier));
  if (row.path) j["path"] = path_display_text(*row.path);
  j["bytes"] = row.bytes;
  j["entries"] = row.entries;
  j["files"] = row.files;
  return j;
}

core::Json cache_clear_report_json(const CacheClearReport& report) {
  core::Json j = core::Json::object();
  j["cache_id"] = std::string(cache_id_as_str(report.cache_id));
  j["removed_bytes"] = report.removed_bytes;
  j["removed_entries"] = report.removed_entries;
  j["removed_files"] = report.removed_files;
  if (report.cache) j["cache"] = cache_inventory_row_json(*report.cache);
  return j;
}

core::Json cache_relocation_report_json(const CacheRelocationReport& report) {
  core::Json j = core::Json::object();
  j["cache_id"] = std::string(cache_id_as_str(report.cache_id));
  j["old_path"] = path_display_text(report.old_path);
  j["new_path"] = path_display_text(report.new_path);
  j["bytes"] = report.bytes;
  j["files"] = report.files;
  j["used_copy_fallback"] = report.used_copy_fallback;
  if (report.cleanup_warning) j["cleanup_warning"] = *report.cleanup_warning;
  j["generation"] = report.generation;
  if (report.cache) j["cache"] = cache_inventory_row_json(*report.cache);
  return j;
}

core::Json system_cache_list_json(const std::vector<CacheInventoryRow>& rows) {
  core::Json caches = core::Json::array();
  for (const auto& row : rows) caches.push_back(cache_inventory_row_json(row));
  core::Json j = core::Json::object();
  j["caches"] = std::move(caches);
  return j;
}

core::Result<std::string, std::string> system_cache_tool_answer(const core::Json& answer) {
  try {
    return core::json_write_compact(answer);
  } catch (const std::exception& e) {
    return core::err("could not encode system-tool response: " + std::string(e.what()));
  }
}

}  // namespace velmora::settings
