#pragma once
// The strip worker, thread "velmora-strips": draws the timeline's filmstrip frames (256×128
// pictures of a media at source times) and waveform tiles (256×112 pictures of its sound level
// over 2^level seconds), newest request first, and hands them to the UI thread, where they go
// into the picture caches and the strips view is told to look again.
//
// The preview worker registers every media's file (and later its proxy, which filmstrips decode
// instead; waveforms always come from the registered file); the timeline's callbacks ask for the
// tiles they lack, naming the file version they show. A request for another version than the
// one registered waits until that version is registered (a relink reaches the worker and the UI
// in either order), so a tile is never drawn from the wrong file. Work waits while the preview
// plays or was asked for a frame in the last 500 ms; registrations never wait.
//
// Memory: peaks are kept for the most recently used media up to 64 MiB, one-clip projects with
// their decoders for the 16 most recently used.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "velmora/core/ui_poster.hpp"
#include "velmora/library/activity.hpp"
#include "velmora/library/picture_caches.hpp"
#include "velmora/library/worker_thread.hpp"
#include "velmora/worker/media_requests.hpp"

namespace velmora::library {

inline constexpr std::size_t kPeakStoreBytes = 64ULL << 20;
inline constexpr std::size_t kScratchSourceLimit = 16;
inline constexpr double kWaveformPeaksPerSecond = 100.0;
inline constexpr std::size_t kWaveformMaxPeaks = 2'000'000;

// The UI side of the timeline strips; runs on the UI thread.
class StripsView {
 public:
  virtual ~StripsView() = default;
  // New tiles are in the caches: FilmstripState.strip_revision goes up by one.
  virtual void bump_strip_revision() = 0;
};

struct StripWorkerEnv {
  std::shared_ptr<core::UiPoster> poster;
  PictureCaches* caches = nullptr;  // owned by the UI thread; touched only in posted closures
  StripsView* view = nullptr;       // likewise
  std::shared_ptr<const PreviewActivity> activity;
};

using StripWorker = WorkerHandle<worker::StripRequest>;

WorkerSpawn<worker::StripRequest> spawn_strip_worker(StripWorkerEnv env);
void strips_worker_loop(core::Receiver<worker::StripRequest> requests, StripWorkerEnv env, const core::CancelToken& stop);

// A waveform tile of width × height: bars 3 pixels wide with a 1-pixel gap, mirrored around the
// middle row, white at alpha 216, at least 2 pixels high; transparent where there are no peaks.
core::RgbaImage render_waveform_tile(std::span<const float> peaks, double peaks_per_second, double start_s,
                                     double span_s, std::uint32_t width, std::uint32_t height);

// The timeline's strip callback, on the UI thread: one stamp, the lookup, and a request for the
// misses that are not pending yet. Gives the tile rows.
std::vector<StripTileRow> filmstrip_tiles(PictureCaches& caches, const core::Sender<worker::StripRequest>& strips,
                                          models::MediaId media, std::uint64_t version, std::int64_t step_us,
                                          std::int64_t first, std::int64_t last, double px_per_second,
                                          double origin_s);
std::vector<StripTileRow> waveform_tiles(PictureCaches& caches, const core::Sender<worker::StripRequest>& strips,
                                         models::MediaId media, std::uint64_t version, std::int32_t level,
                                         std::int64_t first, std::int64_t last, double px_per_second, double origin_s);

}  // namespace velmora::library
