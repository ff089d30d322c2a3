// The templates thread: the gallery's refresh, the preview queue, and the loop that lets
// requests overtake queued previews.

#include "bounded_picture.hpp"
#include "catalog_refresh.hpp"
#include "templates_state.hpp"
#include "velmora/core/display_text.hpp"
#include "velmora/cloud/download.hpp"
#include "velmora/cloud/service_urls.hpp"
#include "velmora/settings/ui_updates.hpp"

namespace velmora::library {

namespace {

constexpr std::string_view T = texts::kTargetTemplates;

void handle(TemplatesState& st, const TemplatesRequest& r) {
  if (const auto* refresh = std::get_if<TemplatesRefresh>(&r)) {
    templates_refresh(st, refresh->category);
  } else {
    use_template(st, std::get<UseTemplate>(r));
  }
}

}  // namespace

void templates_post(TemplatesState& st, std::function<void(TemplatesView&)> update) {
  TemplatesView* view = st.env.view;
  settings::post_templates_ui_update(st.env.poster.get(), [view, update = std::move(update)] {
    if (view != nullptr) update(*view);
  });
}

void templates_post_card(TemplatesState& st, std::size_t row, const std::string& id,
                         std::function<void(TemplatesView&)> update) {
  templates_post(st, [row, id, update = std::move(update)](TemplatesView& v) {
    if (v.card_id(row) == id) update(v);
  });
}

void templates_refresh(TemplatesState& st, const std::string& category) {
  st.previews.clear();
  auto status = [&st](std::string_view state, std::string message) {
    templates_post(st, [s = std::string(state), m = std::move(message)](TemplatesView& v) { v.set_gallery_status(s, m); });
  };
  const LayoutFolders folders = layout_folders(*st.env.layout, std::nullopt);
  if (!folders.catalog) {
    st.entries.clear();
    return status(kCatalogError, std::string(texts::kCatalogNoDiskPath));
  }
  status(kCatalogLoading, "");
  cloud::CloudClient client = cloud::cloud_client_new(st.api_base, *folders.catalog);
  auto fetched = cloud::cloud_fetch_catalog(client, "/v1/templates", "templates.json");
  if (!fetched) {
    st.entries.clear();
    return status(kCatalogError, catalog_error_message(CatalogNoun::Template, fetched.error()));
  }
  st.entries.clear();
  for (cloud::CatalogEntry& e : fetched->entries) {
    if (category == "all" || e.category == category) st.entries.push_back(std::move(e));
  }
  std::vector<TemplateCardRow> rows;
  for (const cloud::CatalogEntry& e : st.entries) {
    rows.push_back(TemplateCardRow{e.id, core::clean_display_text(e.name), core::clean_display_text(e.category),
                                   template_meta_text(e.duration_seconds, e.slot_count), core::clean_display_text(e.author)});
  }
  const std::string state(rows.empty() ? kCatalogEmpty : kCatalogResults);
  templates_post(st, [rows = std::move(rows), state](TemplatesView& v) mutable { v.set_gallery_rows(std::move(rows), state); });
  for (std::size_t i = 0; i < st.entries.size(); ++i) {
    if (st.entries[i].preview_url) st.previews.push_back(TemplatePreviewJob{i, st.entries[i]});
  }
}

void fetch_template_preview(TemplatesState& st, const TemplatePreviewJob& job) {
  if (!job.entry.preview_url || job.entry.preview_url->empty()) return;
  auto permit = cloud::download_cache_begin_download(*st.env.cache,
                                                     "template-previews/" + template_install_name(job.entry.id) + ".img");
  if (!permit) {
    core::log_warn(T, core::fill(texts::kTemplatePreviewCacheFailed, {cloud::cloud_error_fmt(permit.error())}));
    return;
  }
  const fs::path file = permit->destination();
  if (!is_plain_file(file)) {
    if (auto got = cloud::cloud_download_to_file(*job.entry.preview_url, file, st.stop, nullptr); !got) {
      core::log_warn(T, core::fill(texts::kTemplatePreviewDownloadFailed, {cloud::cloud_error_fmt(got.error())}));
      return;
    }
  }
  auto picture = load_bounded_picture(file);
  cloud::download_cache_end_download(std::move(*permit));
  if (!picture) {
    core::log_warn(T, core::fill(texts::kTemplatePreviewDecodeFailed, {job.entry.id}));
    return;
  }
  auto shared = std::make_shared<const core::RgbaImage>(std::move(*picture));
  templates_post_card(st, job.row, job.entry.id, [row = job.row, shared](TemplatesView& v) { v.set_card_preview(row, shared); });
}

WorkerSpawn<TemplatesRequest> spawn_templates_worker(TemplatesWorkerEnv env) {
  return spawn_worker<TemplatesRequest>(
      std::string(texts::kTemplatesThreadName),
      [env = std::move(env)](core::Receiver<TemplatesRequest> rx, const core::CancelToken& stop) mutable {
        TemplatesState st{std::move(env), {}, {}, {}, stop};
        st.api_base = st.env.api_base ? st.env.api_base() : cloud::cloud_api_base_url();
        while (!stop.is_cancelled()) {
          if (st.previews.empty()) {
            auto r = next_request(rx, stop);
            if (!r) return;
            handle(st, *r);
            continue;
          }
          if (auto r = rx.try_recv()) {
            handle(st, *r);
            continue;
          }
          TemplatePreviewJob job = std::move(st.previews.front());
          st.previews.pop_front();
          fetch_template_preview(st, job);
        }
      });
}

}  // namespace velmora::library
