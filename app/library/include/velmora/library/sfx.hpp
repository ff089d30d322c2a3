#pragma once
// The sound-effect catalogue, thread "velmora-sfx": a refresh lists the catalogue as rows; an
// import fetches one effect's file into the download cache (or reuses a copy whose SHA-256 still
// matches), protects it from eviction, hands it to the preview worker and shows the row's
// progress and outcome. The row turns "imported" only once the preview worker has the file in
// the project; any failure turns it "failed".
//
// An import names its row by index and by the entry's id: a refresh that moved another entry to
// that index makes the request void instead of importing the wrong sound. The UI sends nothing
// for a negative index.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "velmora/cloud/download_cache.hpp"
#include "velmora/library/catalog.hpp"
#include "velmora/library/preview_import.hpp"
#include "velmora/library/worker_thread.hpp"

namespace velmora::library {

struct SfxRow {
  std::string id;
  std::string name;
  std::string duration;  // "0:04"; empty without a duration
  std::string subtitle;  // "license · author", either alone, or empty
  friend bool operator==(const SfxRow&, const SfxRow&) = default;
};

// SoundEffectsState: the catalogue's rows, plus a state and progress per row.
class SoundEffectsView : public CatalogView<SfxRow> {
 public:
  virtual std::optional<std::string> row_id(std::size_t index) const = 0;
  virtual void set_row_state(std::size_t index, const std::string& state) = 0;  // "downloading", "imported", "failed"
  virtual void set_row_progress(std::size_t index, float fraction) = 0;
};

struct SfxRefresh {};
struct SfxImport {
  std::size_t row = 0;
  std::string id;  // the entry the user picked
};
using SfxRequest = std::variant<SfxRefresh, SfxImport>;

// The import callback's request: none for a negative row.
std::optional<SfxRequest> sfx_import_request(std::int32_t row, std::string id);

struct SfxWorkerEnv {
  CatalogWorkerEnv<SoundEffectsView> catalog;
  std::shared_ptr<cloud::DownloadCache> cache;
  ImportMedia import_media;
};

using SfxWorker = WorkerHandle<SfxRequest>;
WorkerSpawn<SfxRequest> spawn_sfx_worker(SfxWorkerEnv env);

// Row texts: seconds rounded half away from zero as "m:ss" (4.4 → "0:04", 59.5 → "1:00").
std::string sfx_duration_text(std::optional<double> seconds);
std::string sfx_subtitle(const std::string& license, const std::string& author);

}  // namespace velmora::library
