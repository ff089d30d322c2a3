#pragma once
// The five asset catalogues (LUTs, sound effects, Lottie stickers, templates, text preset packs),
// fetched with entity-tag revalidation and kept on disk:
//
//   <catalog cache>/catalogs/<file>    "<ETag as sent, line feeds removed>\n<body as received>"
//
// A fetch sends "If-None-Match" with a stored tag, serves the stored list on 304, stores a fresh
// answer (through "<name>.tmp" and a rename), and serves the stored list when the service
// cannot be reached or answers 400 and above. A 2xx answer that does not decode is an error even
// when a stored list exists.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "velmora/core/json.hpp"
#include "velmora/core/json_decode.hpp"
#include "velmora/core/result.hpp"
#include "velmora/cloud/client.hpp"

namespace velmora::cloud {

enum class CatalogKind : std::uint8_t { Template, TextPreset, Sfx, Lut, Lottie, Skill, Other };

struct CatalogEntry {
  std::string id;                                 // required
  CatalogKind kind = CatalogKind::Other;          // required; unknown names read as Other
  std::string name;                               // required
  std::string category;
  std::vector<std::string> tags;
  std::string file_url;                           // required
  std::optional<std::string> preview_url;         // string or null
  std::uint64_t size_bytes = 0;
  std::string checksum_sha256;                    // 64 lowercase hex digits, or empty
  std::optional<std::uint32_t> min_schema_version;
  std::string author;
  std::string license;
  std::optional<double> duration_seconds;
  std::optional<std::uint32_t> slot_count;
};

struct CatalogResponse {
  std::vector<CatalogEntry> entries;  // required, in the service's order
};

core::Decoded<CatalogKind> read_catalog_kind(core::Json&& node);
core::Decoded<CatalogEntry> read_catalog_entry(core::Json&& node);
core::Decoded<CatalogResponse> read_catalog_response(core::Json&& node);

// The catalogue at base_url + `path`, cached as "catalogs/<cache_file>" under the client's
// catalogue cache (nothing on disk when the client has none).
core::Result<CatalogResponse, CloudError> cloud_fetch_catalog(CloudClient& client, const std::string& path,
                                                              const std::string& cache_file);

core::Result<CatalogResponse, CloudError> cloud_fetch_text_presets(CloudClient& client);  // /v1/assets/text-presets
core::Result<CatalogResponse, CloudError> cloud_fetch_sfx(CloudClient& client);           // /v1/assets/sfx
core::Result<CatalogResponse, CloudError> cloud_fetch_luts(CloudClient& client);          // /v1/assets/luts
core::Result<CatalogResponse, CloudError> cloud_fetch_lottie(CloudClient& client);        // /v1/assets/lottie
core::Result<CatalogResponse, CloudError> cloud_fetch_templates(CloudClient& client);     // /v1/templates

}  // namespace velmora::cloud
