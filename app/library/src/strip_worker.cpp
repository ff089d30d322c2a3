// The strip thread's loop, and the timeline callbacks that feed it.

#include "strip_state.hpp"
#include "texts_media.hpp"

namespace velmora::library {

namespace {

void drain(StripState& st, core::Receiver<worker::StripRequest>& rx) {
  while (auto r = rx.try_recv()) strip_worker_triage(st, std::move(*r));
}

void run_newest(StripState& st) {
  TileRequest job = std::move(st.pending.back());
  st.pending.pop_back();
  std::visit(
      [&st](const auto& j) {
        using J = std::decay_t<decltype(j)>;
        if constexpr (std::is_same_v<J, worker::StripFilmstrip>) {
          run_filmstrip_job(st, j);
        } else {
          run_waveform_job(st, j);
        }
      },
      job);
}

}  // namespace

void strips_worker_loop(core::Receiver<worker::StripRequest> requests, StripWorkerEnv env, const core::CancelToken& stop) {
  StripState st(std::move(env));
  while (auto first = next_request(requests, stop)) {
    strip_worker_triage(st, std::move(*first));
    do {
      drain(st, requests);
      if (stop.is_cancelled()) return;
      if (st.env.activity && preview_activity_holds_back(*st.env.activity)) {
        auto r = next_request_within(requests, stop, kHoldBackPoll);
        if (r) {
          strip_worker_triage(st, std::move(*r));
        } else if (r.error() == core::RecvError::Disconnected) {
          return;
        }
        continue;
      }
      if (!st.pending.empty()) run_newest(st);
    } while (!st.pending.empty());
  }
}

WorkerSpawn<worker::StripRequest> spawn_strip_worker(StripWorkerEnv env) {
  return spawn_worker<worker::StripRequest>(
      std::string(texts::kStripsThreadName),
      [env = std::move(env)](core::Receiver<worker::StripRequest> rx, const core::CancelToken& stop) mutable {
        strips_worker_loop(std::move(rx), std::move(env), stop);
      });
}

std::vector<StripTileRow> filmstrip_tiles(PictureCaches& caches, const core::Sender<worker::StripRequest>& strips,
                                          models::MediaId media, std::uint64_t version, std::int64_t step_us,
                                          std::int64_t first, std::int64_t last, double px_per_second,
                                          double origin_s) {
  const std::uint64_t stamp = caches.next_stamp();
  StripLookup found = caches.filmstrip_lookup(media, version, step_us, first, last, px_per_second, origin_s, stamp);
  auto ask = caches.filmstrip_pending_filter(media, version, std::move(found.missing));
  if (!ask.empty()) (void)strips.send(worker::StripRequest(worker::StripFilmstrip{media, version, std::move(ask)}));
  return std::move(found.rows);
}

std::vector<StripTileRow> waveform_tiles(PictureCaches& caches, const core::Sender<worker::StripRequest>& strips,
                                         models::MediaId media, std::uint64_t version, std::int32_t level,
                                         std::int64_t first, std::int64_t last, double px_per_second, double origin_s) {
  const std::uint64_t stamp = caches.next_stamp();
  StripLookup found = caches.waveform_lookup(media, version, level, first, last, px_per_second, origin_s, stamp);
  auto ask = caches.waveform_pending_filter(media, version, level, std::move(found.missing));
  if (!ask.empty()) (void)strips.send(worker::StripRequest(worker::StripWaveform{level, media, version, std::move(ask)}));
  return std::move(found.rows);
}

}  // namespace velmora::library
