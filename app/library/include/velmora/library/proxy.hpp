#pragma once
// The proxy worker, thread "velmora-proxy": for every video larger than 1920 pixels on its longer
// side it writes a light H.264 copy, at most 960 pixels on the longer side with a key frame at
// least every 15 frames, into the proxies cache, and tells the preview worker (ProxyReady) once
// the copy exists. Encoding waits while the preview plays or was asked for a frame in the last
// 500 ms.
//
//   <proxies>/<16 hex digits>.mp4        complete proxy; the digits are proxy_cache_key
//   <proxies>/<16 hex digits>.part.mp4   being written; swept when the worker first runs and
//                                        whenever the storage layout changes
//   <proxies>/<16 hex digits>.source     which proxy is current for one source path (the digits
//                                        are the path's hash), so a proxy of a replaced file
//                                        version is deleted once the new one exists
//
// The storage layout's read lock is taken only to look up the folder and, at the end, to move
// the finished file into place; never across an encode or its pauses. When the layout changed
// meanwhile, the encode is thrown away and made again in the new folder.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "velmora/core/cancel.hpp"
#include "velmora/library/activity.hpp"
#include "velmora/library/worker_thread.hpp"
#include "velmora/settings/storage_layout.hpp"
#include "velmora/worker/command.hpp"
#include "velmora/worker/media_requests.hpp"

namespace velmora::library {

inline constexpr std::uint32_t kProxyThreshold = 1920;  // longer side above this gets a proxy
inline constexpr std::uint32_t kProxyMaxSide = 960;
inline constexpr std::uint32_t kProxyKeyframeInterval = 15;

// The preview worker's command sender, set once that worker runs (the proxy thread starts first).
class ProxySlot {
 public:
  void set(worker::CommandSender sender);
  // Lets go of the sender, so the preview worker can end once its other senders are gone.
  void clear();
  // Sends ProxyReady; false when no sender is set yet (logged; the file stays and is found by the
  // next request). A preview worker that has ended drops it silently.
  bool deliver(models::MediaId media, const std::filesystem::path& source, const std::filesystem::path& proxy);

 private:
  std::mutex mutex_;
  std::optional<worker::CommandSender> sender_;
};

// FNV-1a 64 over the path's UTF-8 text (invalid bytes as U+FFFD), the size and the last-write time
// in nanoseconds since the epoch (0 before it), both little-endian.
std::uint64_t proxy_cache_key(const std::filesystem::path& source, std::uint64_t size, std::uint64_t mtime_ns);
// "<key as 16 hex digits>.mp4".
std::string proxy_file_name(std::uint64_t key);
// The same path ending in ".part.mp4".
std::filesystem::path proxy_partial_path(const std::filesystem::path& proxy);
// 3840×2160 → 960×540, 1080×1920 → 540×960: scaled to 960 on the longer side (halves away from
// zero), a side of 0 made 1, then each side rounded down to even, at least 2.
std::pair<std::uint32_t, std::uint32_t> proxy_output_size(std::uint32_t width, std::uint32_t height);

struct ProxyWorkerEnv {
  std::shared_ptr<settings::SharedStorageLayout> layout;
  std::shared_ptr<ProxySlot> slot;
  std::shared_ptr<const PreviewActivity> activity;
};

using ProxyWorker = WorkerHandle<worker::ProxyRequest>;

WorkerSpawn<worker::ProxyRequest> spawn_proxy_worker(ProxyWorkerEnv env);
// The thread body.
void proxy_worker_loop(core::Receiver<worker::ProxyRequest> requests, ProxyWorkerEnv env, const core::CancelToken& stop);

}  // namespace velmora::library
