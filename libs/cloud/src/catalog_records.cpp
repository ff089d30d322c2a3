#include <array>
#include <string_view>

#include "json_read.hpp"
#include "velmora/cloud/catalog.hpp"

namespace velmora::cloud {

using core::Decoded;
using core::Json;

Decoded<CatalogKind> read_catalog_kind(Json&& node) {
  static constexpr std::array<std::string_view, 6> kNames{"template", "text_preset", "sfx", "lut", "lottie", "skill"};
  auto name = json::enum_name(std::move(node));
  if (!name) return core::err(std::move(name).error());
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (*name == kNames[i]) return static_cast<CatalogKind>(i);
  }
  return CatalogKind::Other;
}

Decoded<CatalogEntry> read_catalog_entry(Json&& node) {
  CatalogEntry e;
  auto kind = core::FieldReader{"kind", true, [&e](Json&& n) -> Decoded<bool> {
                                  auto k = read_catalog_kind(std::move(n));
                                  if (!k) return core::err(std::move(k).error());
                                  e.kind = *k;
                                  return true;
                                }};
  auto tag = [](Json&& n) { return core::read_string(std::move(n)); };
  const std::array fields{json::text("id", e.id, true),
                          kind,
                          json::text("name", e.name, true),
                          json::text("category", e.category),
                          json::list("tags", e.tags, tag),
                          json::text("file_url", e.file_url, true),
                          json::opt_text("preview_url", e.preview_url),
                          json::u64("size_bytes", e.size_bytes),
                          json::text("checksum_sha256", e.checksum_sha256),
                          json::opt_u32("min_schema_version", e.min_schema_version),
                          json::text("author", e.author),
                          json::text("license", e.license),
                          json::opt_f64("duration_seconds", e.duration_seconds),
                          json::opt_u32("slot_count", e.slot_count)};
  auto r = core::read_record(std::move(node), "CatalogEntry", fields);
  if (!r) return core::err(std::move(r).error());
  return e;
}

Decoded<CatalogResponse> read_catalog_response(Json&& node) {
  CatalogResponse c;
  const std::array fields{json::list("entries", c.entries, read_catalog_entry, true)};
  auto r = core::read_record(std::move(node), "CatalogResponse", fields);
  if (!r) return core::err(std::move(r).error());
  return c;
}

}  // namespace velmora::cloud
