// The LUT catalogue's entry step and thread.

#include "catalog_refresh.hpp"
#include "velmora/core/display_text.hpp"
#include "velmora/cloud/download.hpp"
#include "velmora/cloud/service_urls.hpp"
#include "velmora/library/lut_catalog.hpp"

namespace velmora::library {

namespace {

constexpr std::string_view T = texts::kTargetLuts;

const CatalogSpec kSpec{CatalogNoun::Lut, T, "/v1/assets/luts", "luts.json", settings::CacheId::Luts,
                        texts::kLutNoDiskPath, texts::kLutUiFailed};

CatalogContent<LutRow, fs::path> lut_entries(const std::vector<cloud::CatalogEntry>& entries, const fs::path& folder,
                                             const core::CancelToken& stop) {
  CatalogContent<LutRow, fs::path> out;
  for (const cloud::CatalogEntry& e : entries) {
    if (!catalog_id_names_a_file(e.id)) continue;
    const fs::path path = folder / (e.id + ".cube");
    if (!(is_plain_file(path) && worker::file_checksum_matches(path, e.checksum_sha256))) {
      if (auto got = cloud::cloud_download_to_file(e.file_url, path, stop, nullptr); !got) {
        core::log_warn(T, core::fill(texts::kLutDownloadSkipped, {cloud::cloud_error_fmt(got.error())}), {{"asset", e.id}});
        continue;
      }
      if (!worker::file_checksum_matches(path, e.checksum_sha256)) {
        core::log_warn(T, texts::kLutChecksumMismatch, {{"asset", e.id}});
        std::error_code ignored;
        fs::remove(path, ignored);
        continue;
      }
    }
    out.registry[e.id] = path;
    out.rows.push_back(LutRow{e.id, core::clean_display_text(e.name)});
  }
  return out;
}

}  // namespace

WorkerSpawn<LutRefresh> spawn_lut_catalog_worker(CatalogWorkerEnv<LutCatalogView> env,
                                                 std::shared_ptr<LutRegistry> registry) {
  return spawn_worker<LutRefresh>(
      std::string(texts::kLutsThreadName),
      [env = std::move(env), registry = std::move(registry)](core::Receiver<LutRefresh> rx,
                                                             const core::CancelToken& stop) mutable {
        const std::string base = env.api_base ? env.api_base() : cloud::cloud_api_base_url();
        while (next_request(rx, stop)) {
          catalog_refresh<LutCatalogView, LutRow, fs::path>(
              env, base, kSpec, *registry, [&stop](const auto& entries, const LayoutFolders& folders) {
                return lut_entries(entries, *folders.assets, stop);
              });
        }
      });
}

}  // namespace velmora::library
