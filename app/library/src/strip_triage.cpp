// The strip worker's triage: what changes at once when a message arrives.

#include "strip_state.hpp"
#include "texts_media.hpp"
#include "velmora/core/log.hpp"
#include "velmora/library/media_naming.hpp"

namespace velmora::library {

namespace {

constexpr std::string_view T = texts::kTargetStrips;

bool same_path(const std::filesystem::path& a, const std::filesystem::path& b) {
  return a.lexically_normal() == b.lexically_normal();
}

models::MediaId media_of(const TileRequest& r) {
  return std::visit([](const auto& x) { return x.media; }, r);
}
std::uint64_t version_of(const TileRequest& r) {
  return std::visit([](const auto& x) { return x.version; }, r);
}

// Requests that waited for this media's current version go back in line.
void unpark(StripState& st, models::MediaId media, std::uint64_t version) {
  for (auto it = st.parked.begin(); it != st.parked.end();) {
    if (media_of(*it) == media && version_of(*it) == version) {
      st.pending.push_back(std::move(*it));
      it = st.parked.erase(it);
    } else {
      ++it;
    }
  }
}

void register_media(StripState& st, const worker::StripRegister& r) {
  core::log_info(T, texts::kStripRegistered, {{"media_id", r.media.value}, {"path", r.path.string()}});
  auto it = st.registrations.find(r.media);
  if (it == st.registrations.end() || !same_path(it->second.path, r.path)) {
    st.proxies.erase(r.media);
    st.scratch.erase(r.media);
    st.peaks.erase(r.media);
    st.filmstrip_failures.erase(r.media);
    st.waveform_failures.erase(r.media);
    st.registrations[r.media] = Registration{r.path, media_file_version(r.path)};
  }
  unpark(st, r.media, st.registrations[r.media].version);
}

void use_proxy(StripState& st, const worker::StripUseProxy& r) {
  core::log_info(T, texts::kStripProxy, {{"media_id", r.media.value}, {"proxy", r.proxy.string()}});
  auto it = st.proxies.find(r.media);
  if (it != st.proxies.end() && same_path(it->second, r.proxy)) return;
  st.scratch.erase(r.media);
  st.filmstrip_failures.erase(r.media);
  st.proxies[r.media] = r.proxy;
}

void refresh(StripState& st) {
  const std::size_t proxy_count = st.proxies.size();
  st.proxies.clear();
  st.scratch.clear();
  st.renderer.reset();
  st.filmstrip_failures.clear();
  core::log_info(T, texts::kStripCleared, {{"proxy_count", proxy_count}});
}

void queue_tiles(StripState& st, TileRequest r) {
  auto reg = st.registrations.find(media_of(r));
  if (reg == st.registrations.end() || reg->second.version == version_of(r)) {
    st.pending.push_back(std::move(r));
    return;
  }
  if (st.parked.size() >= kParkedLimit) st.parked.pop_front();
  st.parked.push_back(std::move(r));
}

std::size_t scratch_cost(const ScratchSource&) { return 1; }
std::size_t peaks_cost(const media::WaveformPeaks& p) { return p.peaks.size() * sizeof(float); }

}  // namespace

StripState::StripState(StripWorkerEnv e)
    : env(std::move(e)),
      scratch(kScratchSourceLimit, scratch_cost,
              [this](const models::MediaId&, ScratchSource& s) {
                // Its decoders close with it.
                if (renderer) {
                  for (const auto& [id, m] : s.project.media) render::renderer_forget_media(*renderer, id);
                }
              }),
      peaks(kPeakStoreBytes, peaks_cost) {}

void strip_worker_triage(StripState& st, worker::StripRequest request) {
  std::visit(
      [&st](auto&& r) {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, worker::StripRegister>) {
          register_media(st, r);
        } else if constexpr (std::is_same_v<R, worker::StripUseProxy>) {
          use_proxy(st, r);
        } else if constexpr (std::is_same_v<R, worker::StripRefresh>) {
          refresh(st);
        } else {
          queue_tiles(st, TileRequest(std::move(r)));
        }
      },
      std::move(request));
}

}  // namespace velmora::library
