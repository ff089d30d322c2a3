// Using a template: checking it is supported, installing it when it is not installed as the
// catalogue now lists it, and handing over to the pick flow.

#include "catalog_refresh.hpp"
#include "templates_state.hpp"
#include "velmora/cloud/client.hpp"
#include "velmora/cloud/download.hpp"
#include "velmora/core/atomic_file.hpp"
#include "velmora/models/templates/bundle.hpp"
#include "velmora/models/templates/template.hpp"

namespace velmora::library {

namespace {

constexpr std::string_view T = texts::kTargetTemplates;
constexpr std::uint32_t kNewestTemplateSchema = 2;
// Beside the installed template: what it was installed from, so a changed entry installs again.
constexpr const char* kInstallStamp = ".velmora-install";

std::string lower(std::string s) {
  for (char& c : s) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return s;
}

std::string install_stamp(const cloud::CatalogEntry& e) { return lower(e.checksum_sha256) + "\n" + e.file_url + "\n"; }

bool installed_as_listed(const fs::path& folder, const fs::path& file, const cloud::CatalogEntry& e) {
  if (!is_plain_file(file)) return false;
  auto stamp = core::read_regular_file(folder / kInstallStamp, 64 * 1024, false);
  return stamp && *stamp == install_stamp(e);
}

struct Bundle {
  cloud::DownloadPermit permit;
  bool fresh = false;
};

// The bundle in the download cache: a cached copy whose digest still matches, else downloaded.
core::Result<Bundle, std::string> obtain_bundle(TemplatesState& st, const cloud::CatalogEntry& e, const std::string& name,
                                                std::size_t row) {
  const std::string key = "templates/" + name + ".velmorab";
  auto permit = cloud::download_cache_begin_download(*st.env.cache, key);
  if (!permit) return core::err(cloud::cloud_error_fmt(permit.error()));
  const fs::path dest = permit->destination();
  if (cloud::download_cache_lookup(*st.env.cache, key)) {
    if (worker::file_checksum_matches(dest, e.checksum_sha256)) return Bundle{std::move(*permit), false};
    std::error_code ignored;
    fs::remove(dest, ignored);
  }
  templates_post_card(st, row, e.id, [row](TemplatesView& v) { v.set_card_state(row, "downloading"); });
  cloud::DownloadProgress progress{[&st, row, id = e.id](float f) {
                                     templates_post_card(st, row, id, [row, f](TemplatesView& v) { v.set_card_progress(row, f); });
                                   },
                                   0.0F};
  if (auto got = cloud::cloud_download_to_file(e.file_url, dest, st.stop, &progress); !got) {
    return core::err(cloud::cloud_error_fmt(got.error()));
  }
  if (!e.checksum_sha256.empty()) {
    auto digest = cloud::sha256_file_hex(dest);
    if (!digest) return core::err(cloud::cloud_error_fmt(digest.error()));
    if (!worker::file_checksum_matches(dest, e.checksum_sha256)) {
      std::error_code ignored;
      fs::remove(dest, ignored);
      return core::err(core::fill(texts::kTemplateChecksumMismatch, {e.id, e.checksum_sha256, *digest}));
    }
  }
  return Bundle{std::move(*permit), true};
}

// Unpacks into the template's folder; an older install is moved aside first and put back when
// the new one fails, so a failed update leaves the template as it was.
models::ModelResult<models::Template> install(const fs::path& bundle, const fs::path& folder, const cloud::CatalogEntry& e) {
  std::error_code ec;
  fs::create_directories(folder.parent_path(), ec);
  const fs::path aside = folder.parent_path() / ("." + folder.filename().string() + ".replaced");
  fs::remove_all(aside, ec);
  const bool had_old = fs::exists(folder, ec);
  if (had_old) fs::rename(folder, aside, ec);
  auto installed = models::template_bundle_import(bundle, folder);
  if (!installed) {
    fs::remove_all(folder, ec);
    if (had_old) fs::rename(aside, folder, ec);
    return installed;
  }
  fs::remove_all(aside, ec);
  (void)core::atomic_write_file(folder / kInstallStamp, install_stamp(e));
  return installed;
}

void post_pick_flow(TemplatesState& st, TemplatePick pick) {
  TemplatesView* view = st.env.view;
  auto posted = st.env.poster ? st.env.poster->post([view, pick = std::move(pick)]() mutable {
    if (view != nullptr) view->run_pick_flow(std::move(pick));
  })
                              : core::Result<void, std::string>(core::err(std::string(core::kNoUiEventLoopText)));
  if (!posted) core::log_warn(T, core::fill(texts::kPickFlowUiFailed, {posted.error()}));
}

}  // namespace

void use_template(TemplatesState& st, const UseTemplate& request) {
  if (request.row >= st.entries.size()) return;
  const cloud::CatalogEntry e = st.entries[request.row];
  const std::size_t row = request.row;
  if (e.id != request.id) {
    core::log_warn(T, core::fill(texts::kTemplateRowMoved, {std::to_string(row), request.id}));
    return;
  }
  auto card = [&st, row, id = e.id](std::string state) {
    templates_post_card(st, row, id, [row, state = std::move(state)](TemplatesView& v) { v.set_card_state(row, state); });
  };
  if (e.min_schema_version && *e.min_schema_version > kNewestTemplateSchema) return card("unsupported");
  const std::string name = template_install_name(e.id);
  std::optional<models::ModelResult<models::Template>> loaded;
  {
    const auto guard = settings::storage_layout_read(*st.env.layout);
    auto paths = template_cache_paths(guard.layout, name);
    if (!paths) {
      core::log_warn(T, paths.error());
      return card("failed");
    }
    if (installed_as_listed(paths->first, paths->second, e)) loaded = models::template_load_from_file(paths->second);
  }
  if (!loaded) {
    auto bundle = obtain_bundle(st, e, name, row);
    if (!bundle) {
      core::log_warn(T, core::fill(texts::kTemplateBundleFailed, {bundle.error()}));
      return card("failed");
    }
    card("installing");
    {
      // The layout is looked up again: it may have moved during the download.
      const auto guard = settings::storage_layout_read(*st.env.layout);
      auto paths = template_cache_paths(guard.layout, name);
      if (!paths) {
        core::log_warn(T, paths.error());
        return card("failed");
      }
      loaded = install(bundle->permit.destination(), paths->first, e);
    }
    const bool fresh = bundle->fresh;
    cloud::download_cache_end_download(std::move(bundle->permit));
    if (fresh) cloud::download_cache_evict_to_quota(*st.env.cache);
  }
  if (!*loaded) {
    core::log_warn(T, core::fill(texts::kTemplateInstallFailed, {e.id, loaded->error().display()}));
    return card("failed");
  }
  const std::size_t slots = models::template_slot_count(**loaded);
  core::log_info(T, texts::kTemplateInstalled, {{"id", e.id}, {"slots", slots}});
  card("picking");
  post_pick_flow(st, TemplatePick{e.id, name, row, slots, TemplateApplyEnv{st.env.layout, st.env.preview, st.env.apply_threads}});
}

}  // namespace velmora::library
