// The text preset catalogue's pack step and thread.

#include "catalog_refresh.hpp"
#include "velmora/cloud/download.hpp"
#include "velmora/cloud/service_urls.hpp"
#include "velmora/core/atomic_file.hpp"
#include "velmora/core/display_text.hpp"
#include "velmora/library/text_presets.hpp"

namespace velmora::library {

namespace {

constexpr std::string_view T = texts::kTargetTextPresets;

const CatalogSpec kSpec{CatalogNoun::Preset, T, "/v1/assets/text-presets", "text-presets.json", std::nullopt, {},
                        texts::kTextPresetsUiFailed};

// One pack: downloaded over the one pack file (read whole, at most 4 MiB) and decoded.
core::Result<std::vector<TextPreset>, std::string> fetch_pack(const cloud::CatalogEntry& e, const fs::path& file,
                                                             const core::CancelToken& stop) {
  std::error_code ignored;
  fs::remove(file, ignored);
  if (auto got = cloud::cloud_download_to_file(e.file_url, file, stop, nullptr); !got) {
    return core::err(cloud::cloud_error_fmt(got.error()));
  }
  auto bytes = core::read_regular_file(file, kTextPresetPackLimit, false);
  if (!bytes) return core::err(bytes.error().display());
  return decode_text_preset_pack(*bytes);
}

CatalogContent<TextPresetRow, TextPreset> preset_entries(const std::vector<cloud::CatalogEntry>& entries,
                                                         const fs::path& catalog, const core::CancelToken& stop) {
  std::vector<TextPreset> merged;
  for (const cloud::CatalogEntry& e : entries) {
    auto pack = fetch_pack(e, catalog / "text-preset-pack.json", stop);
    if (!pack) {
      core::log_warn(T, core::fill(texts::kPackSkipped, {pack.error()}), {{"pack", e.id}});
      continue;
    }
    for (TextPreset& p : *pack) merged.push_back(std::move(p));
  }
  CatalogContent<TextPresetRow, TextPreset> out;
  for (TextPreset& p : merged) {
    if (!p.font_family.empty()) {
      core::log_warn(T, texts::kPresetFontNotBundled, {{"preset", p.id}, {"font", p.font_family}});
      p.font_family.clear();
    }
    out.registry[p.id] = p;  // a later preset with the same id wins
    TextPresetRow row = agent::text_preset_row(p);
    row.name = core::clean_display_text(row.name);
    row.preview = core::clean_display_text(row.preview);
    out.rows.push_back(std::move(row));
  }
  return out;
}

}  // namespace

WorkerSpawn<TextPresetsRefresh> spawn_text_presets_worker(CatalogWorkerEnv<TextPresetsView> env,
                                                          std::shared_ptr<TextPresetRegistry> registry) {
  return spawn_worker<TextPresetsRefresh>(
      std::string(texts::kTextPresetsThreadName),
      [env = std::move(env), registry = std::move(registry)](core::Receiver<TextPresetsRefresh> rx,
                                                             const core::CancelToken& stop) mutable {
        const std::string base = env.api_base ? env.api_base() : cloud::cloud_api_base_url();
        while (next_request(rx, stop)) {
          catalog_refresh<TextPresetsView, TextPresetRow, TextPreset>(
              env, base, kSpec, *registry, [&stop](const auto& entries, const LayoutFolders& folders) {
                return preset_entries(entries, *folders.catalog, stop);
              });
        }
      });
}

}  // namespace velmora::library
