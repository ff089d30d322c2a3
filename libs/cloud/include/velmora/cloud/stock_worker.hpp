#pragma once
// The stock search worker: the thread "velmora-cloud" searches stock photos and videos (on the
// cloud service, or on Pexels and Pixabay when the user has keys), pages through the results,
// fetches a thumbnail for every result between requests, and imports a result by downloading its
// first file into the download cache and handing the file to the preview worker. It owns all
// search state; the stock page only sends requests and shows what is posted to its view.
//
//   auto worker = spawn_stock_worker(std::move(env));
//   worker->sender().send(StockSearch{"red car", StockKind::Photo});
//   worker->sender().send(StockImport{row, row_key});   // the row's key guards against a new search
//
// Rows are named by index and key (the item's stem, "pexels:123"); the view applies a row update
// only while that row still holds that key.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "velmora/core/channel.hpp"
#include "velmora/core/image.hpp"
#include "velmora/core/result.hpp"
#include "velmora/core/ui_poster.hpp"
#include "velmora/cloud/download_cache.hpp"
#include "velmora/cloud/records.hpp"
#include "velmora/cloud/stock_providers.hpp"
#include "velmora/settings/storage_layout.hpp"

namespace velmora::cloud {

struct StockSearch {
  std::string query;  // trimmed by the page; an empty one is never sent
  StockKind kind = StockKind::Video;
};
struct StockLoadMore {};
struct StockImport {
  std::size_t row = 0;
  std::string key;  // the row's key when the user asked; a row that holds another item is refused
};
using StockRequest = std::variant<StockSearch, StockLoadMore, StockImport>;

// What a result row shows, made on the worker thread. Texts are cleaned for display.
struct StockRowSource {
  std::string key;          // the item's stem
  std::string detail;       // "1:05" for a duration, else "1920×1080", else empty
  std::string attribution;
  friend bool operator==(const StockRowSource&, const StockRowSource&) = default;
};

// The stock page's state, written only on the UI thread by posted closures; the bridge's
// StockMediaState implements it.
class StockMediaView {
 public:
  virtual ~StockMediaView() = default;
  virtual void set_status(const std::string& status) = 0;  // "idle", "searching", "empty", "results", "error"
  virtual void set_message(const std::string& message) = 0;
  virtual void set_results(const std::vector<StockRowSource>& rows) = 0;
  virtual void set_has_more(bool has_more) = 0;
  virtual void set_loading_more(bool loading) = 0;
  virtual std::optional<std::string> row_key(std::size_t index) const = 0;
  virtual void set_row_state(std::size_t index, const std::string& state) = 0;  // "downloading", "imported", "failed"
  virtual void set_row_progress(std::size_t index, float fraction) = 0;
  virtual void set_row_thumbnail(std::size_t index, const core::RgbaImage& image) = 0;
};

struct StockWorkerEnv {
  std::shared_ptr<core::UiPoster> poster;
  StockMediaView* view = nullptr;
  // Hands a file to the preview worker and waits for its answer (library::preview_import_media):
  // nothing when the file is in the project, else why not. The row shows "imported" only then.
  std::function<core::Result<void, std::string>(const std::filesystem::path&)> import_media;
  std::shared_ptr<DownloadCache> cache;
  std::shared_ptr<settings::SharedStorageLayout> layout;
  // Decodes a whole still-image file (media::decode_embedded_image).
  std::function<core::Result<core::RgbaImage, std::string>(std::span<const std::uint8_t>)> decode_image;
  // Resolved once at start; null: cloud_api_base_url.
  std::function<std::string()> api_base;
  std::string pexels_base = std::string(kPexelsBaseUrl);
  std::string pixabay_base = std::string(kPixabayBaseUrl);
};

struct StockThumbnailJob {
  std::size_t index = 0;
  StockItem item;
};

// The cloud service, or the user's own keys.
struct StockSource {
  std::optional<std::string> service_base;  // set: the cloud service
  std::optional<StockProviderClient> own_keys;
};

struct StockWorker {
  StockWorkerEnv env;
  std::vector<StockItem> items;
  std::string query;
  StockSource source;
  std::uint32_t page = 1;
  StockKind kind = StockKind::Video;
  std::deque<StockThumbnailJob> thumbnails;
};

// Reads the settings (defaults when unreadable) and the provider keys; own keys when either is
// found, else the cloud service.
StockWorker stock_worker_new(StockWorkerEnv env);
void stock_worker_main(core::Receiver<StockRequest> requests, StockWorkerEnv env);
void stock_handle_request(StockWorker& worker, const StockRequest& request);
void stock_fetch_thumbnail(StockWorker& worker, const StockThumbnailJob& job);
core::Result<StockSearchResponse, CloudError> stock_search_page(StockWorker& worker, const std::string& query, StockKind kind,
                                                                std::uint32_t page);

// "pexels:123": the provider's name and the id, lower case.
std::string stock_cache_stem(const StockItem& item);
// "mp4", "mov", "jpg", "png" by content type; else a short alphanumeric URL extension; else by kind.
std::string stock_file_extension(const StockFile& file, StockKind kind);
StockRowSource stock_row_source(const StockItem& item);
// The key of the settings entry under `providers`, else the variable its api_key_env names, else
// the variable `env_var`; blank values count as none.
std::optional<std::string> provider_key_from_settings_or_env(const settings::Settings& s, const std::string& provider,
                                                             const char* env_var);

class StockWorkerHandle {
 public:
  StockWorkerHandle(core::Sender<StockRequest> sender, std::thread thread)
      : sender_(std::move(sender)), thread_(std::move(thread)) {}
  StockWorkerHandle(StockWorkerHandle&&) noexcept = default;
  StockWorkerHandle& operator=(StockWorkerHandle&&) = delete;
  ~StockWorkerHandle() { shutdown(); }
  const core::Sender<StockRequest>& sender() const { return *sender_; }
  // Drops this sender and joins the thread, which finishes queued thumbnails once every sender is gone.
  void shutdown();

 private:
  std::optional<core::Sender<StockRequest>> sender_;
  std::thread thread_;
};

core::Result<std::unique_ptr<StockWorkerHandle>, std::string> spawn_stock_worker(StockWorkerEnv env);

}  // namespace velmora::cloud
