#pragma once
// The strip worker's state, owned by its thread: registrations, proxy substitutions, the
// one-clip projects and renderer, failure marks, peaks and the requests waiting their turn.

#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "lru.hpp"
#include "scratch.hpp"
#include "velmora/library/strips.hpp"
#include "velmora/media/waveform.hpp"
#include "velmora/render/renderer.hpp"

namespace velmora::library {

struct Registration {
  std::filesystem::path path;
  std::uint64_t version = 0;
};

using TileRequest = std::variant<worker::StripFilmstrip, worker::StripWaveform>;

struct StripState {
  StripWorkerEnv env;
  std::map<models::MediaId, Registration> registrations;
  std::map<models::MediaId, std::filesystem::path> proxies;
  LruMap<models::MediaId, ScratchSource> scratch;
  std::optional<render::Renderer> renderer;
  std::set<models::MediaId> filmstrip_failures;
  LruMap<models::MediaId, media::WaveformPeaks> peaks;
  std::set<models::MediaId> waveform_failures;
  std::vector<TileRequest> pending;  // served newest first
  std::deque<TileRequest> parked;    // for a file version not registered (yet)

  explicit StripState(StripWorkerEnv e);
};

inline constexpr std::size_t kParkedLimit = 256;

// Register, UseProxy and Refresh apply at once; tile requests are pushed (or parked).
void strip_worker_triage(StripState& st, worker::StripRequest request);
void run_filmstrip_job(StripState& st, const worker::StripFilmstrip& job);
void run_waveform_job(StripState& st, const worker::StripWaveform& job);

}  // namespace velmora::library
