// The sound-effect thread: refreshes and imports, one at a time in arrival order.

#include "catalog_refresh.hpp"
#include "velmora/core/display_text.hpp"
#include "velmora/cloud/download.hpp"
#include "velmora/cloud/service_urls.hpp"
#include "velmora/library/sfx.hpp"
#include "velmora/settings/ui_updates.hpp"

namespace velmora::library {

namespace {

constexpr std::string_view T = texts::kTargetSfx;

struct SfxState {
  SfxWorkerEnv env;
  std::string base_url;
  std::vector<cloud::CatalogEntry> entries;
  const core::CancelToken& stop;
};

void post(SfxState& st, std::function<void(SoundEffectsView&)> update) {
  SoundEffectsView* view = st.env.catalog.view;
  settings::post_sfx_ui_update(st.env.catalog.poster.get(), [view, update = std::move(update)] {
    if (view != nullptr) update(*view);
  });
}

// Applied only while the row at `index` still holds `id`.
void post_row(SfxState& st, std::size_t index, const std::string& id, std::function<void(SoundEffectsView&)> update) {
  post(st, [index, id, update = std::move(update)](SoundEffectsView& v) {
    if (v.row_id(index) == id) update(v);
  });
}

void row_state(SfxState& st, std::size_t index, const std::string& id, std::string state) {
  post_row(st, index, id, [index, state = std::move(state)](SoundEffectsView& v) { v.set_row_state(index, state); });
}

void refresh(SfxState& st) {
  const LayoutFolders folders = layout_folders(*st.env.catalog.layout, std::nullopt);
  auto status = [&st](std::string_view state, std::string message) {
    post(st, [s = std::string(state), m = std::move(message)](SoundEffectsView& v) { v.set_catalog_status(s, m); });
  };
  if (!folders.catalog) return status(kCatalogError, std::string(texts::kCatalogNoDiskPath));
  status(kCatalogLoading, "");
  cloud::CloudClient client = cloud::cloud_client_new(st.base_url, *folders.catalog);
  auto fetched = cloud::cloud_fetch_catalog(client, "/v1/assets/sfx", "sfx.json");
  if (!fetched) return status(kCatalogError, catalog_error_message(CatalogNoun::Sfx, fetched.error()));
  st.entries = std::move(fetched->entries);
  std::vector<SfxRow> rows;
  for (const cloud::CatalogEntry& e : st.entries) {
    rows.push_back(SfxRow{e.id, core::clean_display_text(e.name), sfx_duration_text(e.duration_seconds),
                          core::clean_display_text(sfx_subtitle(e.license, e.author))});
  }
  const std::string state(rows.empty() ? kCatalogEmpty : kCatalogResults);
  post(st, [rows = std::move(rows), state](SoundEffectsView& v) mutable { v.set_catalog_rows(std::move(rows), state); });
}

// After the file is in place: protected from eviction, then handed to the project.
bool protect_and_import(SfxState& st, const SfxImport& r, const fs::path& file) {
  if (auto p = cloud::download_cache_protect_path(*st.env.cache, file); !p) {
    core::log_warn(T, core::fill(texts::kSfxProtectFailed, {cloud::cloud_error_fmt(p.error())}));
    row_state(st, r.row, r.id, "failed");
    return false;
  }
  auto imported = st.env.import_media ? st.env.import_media(file, st.stop)
                                      : core::Result<void, std::string>(core::err(std::string(core::kNoUiEventLoopText)));
  if (!imported) {
    core::log_warn(T, core::fill(texts::kSfxImportFailed, {imported.error()}));
    row_state(st, r.row, r.id, "failed");
    return false;
  }
  row_state(st, r.row, r.id, "imported");
  return true;
}

void import(SfxState& st, const SfxImport& r) {
  if (r.row >= st.entries.size()) return;
  const cloud::CatalogEntry entry = st.entries[r.row];
  if (entry.id != r.id) {
    core::log_warn(T, core::fill(texts::kSfxRowMoved, {std::to_string(r.row), r.id}));
    return;
  }
  const std::string key = "sfx/" + entry.id + "." + cloud::url_file_extension(entry.file_url).value_or("wav");
  auto permit = cloud::download_cache_begin_download(*st.env.cache, key);
  if (!permit) {
    core::log_warn(T, core::fill(texts::kSfxCachePathFailed, {cloud::cloud_error_fmt(permit.error())}));
    row_state(st, r.row, r.id, "failed");
    return;
  }
  const fs::path dest = permit->destination();
  if (is_plain_file(dest)) {
    if (worker::file_checksum_matches(dest, entry.checksum_sha256)) {
      protect_and_import(st, r, dest);
      return;
    }
    std::error_code ignored;
    fs::remove(dest, ignored);
  }
  row_state(st, r.row, r.id, "downloading");
  cloud::DownloadProgress progress{[&st, &r](float f) {
                                     post_row(st, r.row, r.id, [index = r.row, f](SoundEffectsView& v) {
                                       v.set_row_progress(index, f);
                                     });
                                   },
                                   0.0F};
  if (auto got = cloud::cloud_download_to_file(entry.file_url, dest, st.stop, &progress); !got) {
    core::log_warn(T, core::fill(texts::kSfxDownloadFailed, {cloud::cloud_error_fmt(got.error())}));
    row_state(st, r.row, r.id, "failed");
    return;
  }
  if (!worker::file_checksum_matches(dest, entry.checksum_sha256)) {
    core::log_warn(T, texts::kSfxChecksumMismatch, {{"asset", entry.id}});
    std::error_code ignored;
    fs::remove(dest, ignored);
    row_state(st, r.row, r.id, "failed");
    return;
  }
  core::log_info(T, core::fill(texts::kSfxImportFromTo, {entry.file_url, dest.string()}));
  const bool imported = protect_and_import(st, r, dest);
  cloud::download_cache_end_download(std::move(*permit));
  if (imported) cloud::download_cache_evict_to_quota(*st.env.cache);
}

}  // namespace

WorkerSpawn<SfxRequest> spawn_sfx_worker(SfxWorkerEnv env) {
  return spawn_worker<SfxRequest>(
      std::string(texts::kSfxThreadName),
      [env = std::move(env)](core::Receiver<SfxRequest> rx, const core::CancelToken& stop) mutable {
        SfxState st{std::move(env), {}, {}, stop};
        st.base_url = st.env.catalog.api_base ? st.env.catalog.api_base() : cloud::cloud_api_base_url();
        while (auto r = next_request(rx, stop)) {
          if (std::holds_alternative<SfxRefresh>(*r)) {
            refresh(st);
          } else {
            import(st, std::get<SfxImport>(*r));
          }
        }
      });
}

}  // namespace velmora::library
