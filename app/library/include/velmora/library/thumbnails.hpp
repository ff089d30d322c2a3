#pragma once
// The thumbnail worker, thread "velmora-thumbs": one picture per media for the media bin, in
// arrival order. Video and images get a 256×256 frame about three seconds in (no later than a
// tenth of the clip); sound alone gets a 200×200 drawing of its level in 40 bars. The picture goes
// into the UI's thumbnail cache under the media and its file version, and the media bin rows are
// told. Work waits while the preview plays or was asked for a frame in the last 500 ms.

#include <cstdint>
#include <memory>
#include <span>

#include "velmora/core/time.hpp"
#include "velmora/core/ui_poster.hpp"
#include "velmora/library/activity.hpp"
#include "velmora/library/picture_caches.hpp"
#include "velmora/library/worker_thread.hpp"
#include "velmora/worker/media_requests.hpp"

namespace velmora::library {

inline constexpr std::uint32_t kVisualThumbnailSide = 256;
inline constexpr std::uint32_t kAudioThumbnailSide = 200;
inline constexpr std::size_t kAudioThumbnailBars = 40;

// The media bin's side; runs on the UI thread after the picture is in the cache.
class ThumbnailsView {
 public:
  virtual ~ThumbnailsView() = default;
  // Rows of that media showing that file version take the picture.
  virtual void set_media_thumbnail(models::MediaId media, std::uint64_t version, const SharedPicture& picture) = 0;
};

struct ThumbnailWorkerEnv {
  std::shared_ptr<core::UiPoster> poster;
  PictureCaches* caches = nullptr;  // owned by the UI thread; touched only in posted closures
  ThumbnailsView* view = nullptr;   // likewise
  std::shared_ptr<const PreviewActivity> activity;
};

using ThumbnailWorker = WorkerHandle<worker::ThumbnailRequest>;

WorkerSpawn<worker::ThumbnailRequest> spawn_thumbnail_worker(ThumbnailWorkerEnv env);
void thumbnails_worker_loop(core::Receiver<worker::ThumbnailRequest> requests, ThumbnailWorkerEnv env,
                            const core::CancelToken& stop);

// The frame shown: min(3 s, a tenth of the clip, its last frame) for a usable rate, else 0.
std::int64_t thumbnail_frame_index(core::Rational rate, std::int64_t length);
// 200×200, blue, with one light bar per peak (3 px wide for 40 peaks), mirrored around row 100,
// half-height between 4 and 80.
core::RgbaImage draw_audio_thumbnail(std::span<const float> peaks);

}  // namespace velmora::library
