// The stock search thread: searches, paging, thumbnails and imports.

#include "velmora/cloud/stock_worker.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "fs_entry.hpp"
#include "stock_ui.hpp"
#include "velmora/cloud/client.hpp"
#include "velmora/cloud/download.hpp"
#include "velmora/cloud/service_urls.hpp"
#include "velmora/core/atomic_file.hpp"
#include "velmora/core/display_text.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"
#include "velmora/core/thread.hpp"
#include "velmora/settings/settings.hpp"

namespace velmora::cloud {

namespace {

constexpr std::string_view kLog = "velmora_desktop::cloud";
// Thumbnails are small pictures; anything larger is not read.
constexpr std::uint64_t kThumbnailFileLimit = 16ULL * 1024 * 1024;

StockUi ui_of(StockWorker& w) { return StockUi(w.env.poster, w.env.view); }

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string search_error_message(const CloudError& e) {
  switch (e.kind) {
    case CloudError::Kind::Network: return "Couldn't reach the stock service \u2014 check your connection.";
    case CloudError::Kind::Server:
      if (e.retryable) return "The stock service is busy \u2014 try again in a moment.";
      return "The stock service rejected the request (" + std::to_string(e.status) + ").";
    case CloudError::Kind::BadResponse: return "The stock service sent an unexpected response.";
    case CloudError::Kind::Io:
    case CloudError::Kind::Cancelled: return "The search was interrupted.";
  }
  return "The search was interrupted.";
}

std::vector<StockRowSource> rows_of(const std::vector<StockItem>& items) {
  std::vector<StockRowSource> rows;
  rows.reserve(items.size());
  for (const StockItem& it : items) rows.push_back(stock_row_source(it));
  return rows;
}

void queue_thumbnails(StockWorker& w, std::size_t from) {
  for (std::size_t i = from; i < w.items.size(); ++i) w.thumbnails.push_back({i, w.items[i]});
}

// The cache key of an item's file, or the refusal when its id cannot be part of a file name.
core::Result<std::string, CloudError> item_key(const StockItem& item, std::string_view folder, std::string_view suffix) {
  if (!file_name_part_is_safe(item.id)) return core::err(CloudError::bad_response("invalid download cache key"));
  return std::string(folder) + stock_cache_stem(item) + std::string(suffix);
}

void search(StockWorker& w, const StockSearch& s) {
  w.thumbnails.clear();
  w.query = s.query;
  w.kind = s.kind;
  w.page = 1;
  ui_of(w).post_stock_status("searching", "");
  auto r = stock_search_page(w, w.query, w.kind, 1);
  if (!r) {
    w.items.clear();
    ui_of(w).post_stock_status("error", search_error_message(r.error()));
    return;
  }
  w.items = std::move(r->items);
  ui_of(w).post_stock_results(rows_of(w.items), w.items.empty() ? "empty" : "results", r->has_more);
  queue_thumbnails(w, 0);
}

void load_more(StockWorker& w) {
  ui_of(w).post_stock_loading_more(true);
  auto r = stock_search_page(w, w.query, w.kind, w.page + 1);
  if (!r) {
    core::log_warn(kLog, "stock load-more failed: " + cloud_error_fmt(r.error()));
    ui_of(w).post_stock_loading_more(false);
    return;
  }
  ++w.page;
  const std::size_t first_new = w.items.size();
  for (StockItem& it : r->items) w.items.push_back(std::move(it));
  ui_of(w).post_stock_results(rows_of(w.items), "results", r->has_more);
  queue_thumbnails(w, first_new);
}

// Protects the file and hands it to the preview worker; the row turns "imported" or "failed".
bool protect_and_import(StockWorker& w, const fs::path& file, const std::string& stem, std::size_t row) {
  if (auto p = download_cache_protect_path(*w.env.cache, file); !p) {
    core::log_warn(kLog, "stock import could not protect its source: " + cloud_error_fmt(p.error()));
    ui_of(w).post_stock_row_failed(stem, row);
    return false;
  }
  if (w.env.import_media) {
    if (auto imported = w.env.import_media(file); !imported) {
      core::log_warn(kLog, "stock import failed: " + imported.error());
      ui_of(w).post_stock_row_failed(stem, row);
      return false;
    }
  }
  ui_of(w).post_stock_row_imported(stem, row);
  return true;
}

void import_item(StockWorker& w, const StockImport& request) {
  if (request.row >= w.items.size()) return;
  const StockItem item = w.items[request.row];
  const std::string stem = stock_cache_stem(item);
  // A search that ran between the click and now has put another item at this row.
  if (stem != request.key) {
    core::log_warn(kLog, "stock import refused: row " + std::to_string(request.row) + " no longer holds " + request.key);
    return;
  }
  if (item.files.empty()) {
    core::log_warn(kLog, "stock item " + item.id + " has no files");
    return;
  }
  const StockFile& file = item.files.front();
  auto key = item_key(item, "stock/", "." + stock_file_extension(file, item.kind));
  auto permit = key ? download_cache_begin_download(*w.env.cache, *key) : core::Result<DownloadPermit, CloudError>(core::err(key.error()));
  if (!permit) {
    core::log_warn(kLog, "stock cache path failed: " + cloud_error_fmt(permit.error()));
    return;
  }
  const fs::path dest = permit->destination();
  if (look_at(dest).type == Entry::Type::File) {
    protect_and_import(w, dest, stem, request.row);
    return;
  }
  ui_of(w).post_stock_row_downloading(stem, request.row);
  const core::CancelToken never;
  DownloadProgress progress{[&w, &stem, row = request.row](float f) { ui_of(w).post_stock_row_progress(stem, row, f); }, 0.0F};
  auto done = cloud_download_to_file(file.url, dest, never, &progress);
  if (!done) {
    core::log_warn(kLog, "stock download failed: " + cloud_error_fmt(done.error()));
    ui_of(w).post_stock_row_failed(stem, request.row);
    return;
  }
  core::log_info(kLog, "stock import: " + file.url + " -> " + dest.string());
  const bool imported = protect_and_import(w, dest, stem, request.row);
  download_cache_end_download(std::move(*permit));
  if (imported) download_cache_evict_to_quota(*w.env.cache);
}

std::optional<std::string> blank_is_none(std::optional<std::string> v) {
  if (!v) return std::nullopt;
  for (char c : *v) {
    if (std::isspace(static_cast<unsigned char>(c)) == 0) return v;
  }
  return std::nullopt;
}

}  // namespace

std::string stock_cache_stem(const StockItem& item) {
  return lower(std::string(stock_provider_name(item.provider)) + ":" + item.id);
}

std::string stock_file_extension(const StockFile& file, StockKind kind) {
  static const std::pair<const char*, const char*> kByType[] = {
      {"video/mp4", "mp4"}, {"video/quicktime", "mov"}, {"image/jpeg", "jpg"}, {"image/png", "png"}};
  for (const auto& [type, ext] : kByType) {
    if (file.content_type == type) return ext;
  }
  if (auto ext = url_file_extension(file.url)) return *ext;
  switch (kind) {
    case StockKind::Video: return "mp4";
    case StockKind::Photo: return "jpg";
    case StockKind::Audio: return "mp3";
  }
  return "mp4";
}

StockRowSource stock_row_source(const StockItem& item) {
  std::string detail;
  if (item.duration_seconds && std::isfinite(*item.duration_seconds)) {
    detail = core::format_minutes_seconds(std::max(0LL, std::llround(*item.duration_seconds)));
  } else if (item.width != 0 && item.height != 0) {
    detail = std::to_string(item.width) + "\u00d7" + std::to_string(item.height);
  }
  return StockRowSource{stock_cache_stem(item), detail, core::clean_display_text(item.attribution)};
}

std::optional<std::string> provider_key_from_settings_or_env(const settings::Settings& s, const std::string& provider,
                                                             const char* env_var) {
  if (auto key = settings::ai_settings_resolve_api_key(settings::settings_provider_credentials(s, provider))) return key;
  const char* v = std::getenv(env_var);
  if (v == nullptr || *v == '\0') return std::nullopt;
  return blank_is_none(std::string(v));
}

StockWorker stock_worker_new(StockWorkerEnv env) {
  StockWorker w;
  settings::Settings s = settings::load_settings(settings::settings_config_path()).value_or(settings::Settings{});
  auto pexels = provider_key_from_settings_or_env(s, "pexels", "PEXELS_API_KEY");
  auto pixabay = provider_key_from_settings_or_env(s, "pixabay", "PIXABAY_API_KEY");
  if (!pexels && !pixabay) {
    w.source.service_base = env.api_base ? env.api_base() : cloud_api_base_url();
  } else {
    core::log_info(kLog, "stock search: using BYOK provider keys");
    w.source.own_keys = stock_provider_client_new(std::move(pexels), std::move(pixabay), env.pexels_base, env.pixabay_base);
  }
  w.env = std::move(env);
  return w;
}

core::Result<StockSearchResponse, CloudError> stock_search_page(StockWorker& w, const std::string& query, StockKind kind,
                                                                std::uint32_t page) {
  if (w.source.own_keys) return stock_providers_search(*w.source.own_keys, query, kind, page);
  auto guard = settings::storage_layout_read(*w.env.layout);
  auto catalog = settings::storage_layout_cache_dir(guard.layout, settings::CacheId::Catalog);
  if (!catalog) {
    return core::err(CloudError::io(std::make_error_code(std::errc::not_supported), "catalog cache has no disk path"));
  }
  CloudClient client = cloud_client_new(*w.source.service_base, *catalog);
  return cloud_stock_search(client, query, kind, page);
}

void stock_fetch_thumbnail(StockWorker& w, const StockThumbnailJob& job) {
  if (job.item.thumbnail_url.empty()) return;
  const std::string stem = stock_cache_stem(job.item);
  auto key = item_key(job.item, "stock-thumbs/", ".img");
  auto permit = key ? download_cache_begin_download(*w.env.cache, *key) : core::Result<DownloadPermit, CloudError>(core::err(key.error()));
  if (!permit) {
    core::log_warn(kLog, "thumb cache path failed: " + cloud_error_fmt(permit.error()));
    return;
  }
  const fs::path dest = permit->destination();
  if (look_at(dest).type != Entry::Type::File) {
    const core::CancelToken never;
    if (auto r = cloud_download_to_file(job.item.thumbnail_url, dest, never, nullptr); !r) {
      core::log_warn(kLog, "stock thumbnail download failed: " + cloud_error_fmt(r.error()));
      return;
    }
  }
  auto bytes = core::read_regular_file(dest, kThumbnailFileLimit, false);
  if (!bytes) return;
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
  auto image = w.env.decode_image ? w.env.decode_image(data) : core::Result<core::RgbaImage, std::string>(core::err(std::string()));
  if (!image) {
    core::log_warn(kLog, "stock thumbnail decode failed for " + stem);
    return;
  }
  ui_of(w).post_stock_row_thumbnail(stem, job.index, std::move(*image));
}

void stock_handle_request(StockWorker& w, const StockRequest& request) {
  std::visit(
      [&w](const auto& r) {
        using T = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<T, StockSearch>) {
          search(w, r);
        } else if constexpr (std::is_same_v<T, StockLoadMore>) {
          load_more(w);
        } else {
          import_item(w, r);
        }
      },
      request);
}

void stock_worker_main(core::Receiver<StockRequest> requests, StockWorkerEnv env) {
  StockWorker w = stock_worker_new(std::move(env));
  for (;;) {
    if (w.thumbnails.empty()) {
      auto r = requests.recv();
      if (!r) return;
      stock_handle_request(w, *r);
      continue;
    }
    if (auto r = requests.try_recv()) {
      stock_handle_request(w, *r);
      continue;
    }
    StockThumbnailJob job = std::move(w.thumbnails.front());
    w.thumbnails.pop_front();
    stock_fetch_thumbnail(w, job);
  }
}

core::Result<std::unique_ptr<StockWorkerHandle>, std::string> spawn_stock_worker(StockWorkerEnv env) {
  auto [tx, rx] = core::channel<StockRequest>();
  try {
    std::thread thread = core::spawn_named("velmora-cloud", [rx = std::move(rx), env = std::move(env)]() mutable {
      stock_worker_main(std::move(rx), std::move(env));
    });
    return std::make_unique<StockWorkerHandle>(std::move(tx), std::move(thread));
  } catch (const std::system_error& e) {
    return core::err(std::string(e.what()));
  }
}

void StockWorkerHandle::shutdown() {
  sender_.reset();
  if (thread_.joinable()) thread_.join();
}

}  // namespace velmora::cloud
