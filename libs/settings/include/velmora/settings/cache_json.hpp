#pragma once
// The JSON answers of the assistant's system cache tools. Objects keep their members sorted by
// key; absent optional values are left out, never written as null.

#include <string>
#include <vector>

#include "velmora/core/json.hpp"
#include "velmora/core/result.hpp"
#include "velmora/settings/cache_registry.hpp"

namespace velmora::settings {

core::Json cache_inventory_row_json(const CacheInventoryRow& row);
core::Json cache_clear_report_json(const CacheClearReport& report);
core::Json cache_relocation_report_json(const CacheRelocationReport& report);
// {"caches": [rows in the registry's order]}
core::Json system_cache_list_json(const std::vector<CacheInventoryRow>& rows);
// Compact JSON text; "could not encode system-tool response: {}" when writing fails.
core::Result<std::string, std::string> system_cache_tool_answer(const core::Json& answer);

// A path as text; bytes that are not UTF-8 become U+FFFD.
std::string path_display_text(const fs::path& path);

}  // namespace velmora::settings
