#pragma once
// AI media, thread "velmora-ai-media": generates an image, a short video or speech from a prompt
// on the user's own hosted-queue key or on the signed-in account's credits (the key wins),
// polls the job for up to 600 seconds, keeps the result's address, fetches a thumbnail for
// images, and on request downloads a result into the download cache and imports it into the
// project. One request at a time: a running generation holds back later requests.
//
// A result row shows "imported" only once the preview worker has the file in the project; a
// refused import leaves the row "ready" and says why. Thumbnails are measured before decoding.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "velmora/cloud/download_cache.hpp"
#include "velmora/cloud/generate.hpp"
#include "velmora/cloud/token_store.hpp"
#include "velmora/core/ui_poster.hpp"
#include "velmora/library/preview_import.hpp"
#include "velmora/library/strip_frames.hpp"
#include "velmora/library/worker_thread.hpp"

namespace velmora::library {

struct AiMediaGenerate {
  std::string kind;    // "tts" speech, "video", anything else an image
  std::string prompt;  // trimmed by the page
};
struct AiMediaImport {
  std::string kind;  // "tts": the speech list, else the visual one
  std::size_t index = 0;
};
struct AiMediaRefreshStatus {};
using AiMediaRequest = std::variant<AiMediaGenerate, AiMediaImport, AiMediaRefreshStatus>;

// The import callback's request: none for a negative index.
std::optional<AiMediaRequest> ai_media_import_request(std::string kind, std::int32_t index);

// AiMediaState as the bridge implements it; runs on the UI thread. Rows are appended in the
// worker's order, so an index names the same row on both sides.
class AiMediaView {
 public:
  virtual ~AiMediaView() = default;
  virtual void set_backend(const std::string& hint, bool available) = 0;
  virtual void set_busy(bool busy) = 0;
  virtual void set_status_message(const std::string& message) = 0;
  // A new row in state "generating": kind label "image", "video" or "tts".
  virtual void add_result(bool speech, const std::string& kind, const std::string& prompt) = 0;
  virtual void set_result_state(bool speech, std::size_t index, const std::string& state) = 0;
  virtual void set_result_thumbnail(bool speech, std::size_t index, const SharedPicture& picture) = 0;
};

struct MediaBackendChoice {
  enum class Kind : std::uint8_t { OwnKey, Account, Off };
  Kind kind = Kind::Off;
  std::string key;                         // OwnKey
  std::optional<cloud::StoredSession> session;  // Account
};

// The settings' "fal" provider key (stored, or the variable it names) when not blank, else a
// stored session, else off.
MediaBackendChoice ai_media_choose_backend(cloud::SecretStore& store);

// The page's sentence for a failed submit or poll.
std::string generation_error_message(const cloud::CloudError& error);

struct AiMediaWorkerEnv {
  std::shared_ptr<core::UiPoster> poster;
  AiMediaView* view = nullptr;  // owned by the UI; touched only in posted closures
  std::shared_ptr<cloud::DownloadCache> cache;
  ImportMedia import_media;
  cloud::SecretStore* store = nullptr;  // null: the system's Secret Service
  // What tests replace: the choice, the back-end made for it, and the waits.
  std::function<MediaBackendChoice()> choose_backend;
  std::function<std::unique_ptr<cloud::MediaGenerationBackend>(const MediaBackendChoice&)> make_backend;
  std::chrono::milliseconds poll_interval{2000};
  std::chrono::seconds deadline{600};
};

using AiMediaWorker = WorkerHandle<AiMediaRequest>;
WorkerSpawn<AiMediaRequest> spawn_ai_media_worker(AiMediaWorkerEnv env);

}  // namespace velmora::library
