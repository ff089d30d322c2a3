// The proxy thread: one request at a time, in arrival order.

#include <chrono>
#include <system_error>

#include "pacing.hpp"
#include "proxy_files.hpp"
#include "scratch.hpp"
#include "texts_media.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"
#include "velmora/library/proxy.hpp"
#include "velmora/media/encoder.hpp"
#include "velmora/media/probe.hpp"
#include "velmora/render/export.hpp"
#include "velmora/render/renderer.hpp"

namespace velmora::library {

namespace {

namespace fs = std::filesystem;
constexpr std::string_view T = texts::kTargetProxy;
// A layout that keeps moving under the encoder is not chased for ever.
constexpr int kLayoutAttempts = 3;

struct ProxyState {
  ProxyWorkerEnv env;
  const core::CancelToken& stop;
  std::optional<std::uint64_t> swept_generation;
  std::optional<render::Renderer> renderer;
};

void deliver(ProxyState& st, const worker::ProxyRequest& r, const fs::path& proxy) {
  st.env.slot->deliver(r.media, r.path, proxy);
}

render::Renderer* renderer_of(ProxyState& st, std::string& error) {
  if (!st.renderer) {
    auto made = render::renderer_new();
    if (!made) {
      error = made.error().display();
      return nullptr;
    }
    st.renderer.emplace(std::move(*made));
  }
  return &*st.renderer;
}

enum class Outcome { Done, Failed, LayoutMoved, Stopped };

// Steps 9 to 16: probe, scratch project, encoder, render into the partial file.
Outcome encode(ProxyState& st, const worker::ProxyRequest& r, const fs::path& partial, std::string& error,
               std::uint64_t& frames) {
  auto probe = media::probe_media_file(r.path.string());
  if (!probe) {
    error = probe.error().display();
    return Outcome::Failed;
  }
  if (probe->is_image) {
    error = std::string(texts::kProxyStillImage);
    return Outcome::Failed;
  }
  auto scratch = scratch_source_new("proxy", r.path, *probe, ScratchKind::Proxy);
  if (!scratch) {
    error = scratch.error();
    return Outcome::Failed;
  }
  const auto [w, h] = proxy_output_size(probe->width, probe->height);
  const render::ExportSettings settings{w, h, probe->frame_rate};
  media::EncoderConfig config = render::export_encoder_config(scratch->project, settings);
  config.keyframe_interval = kProxyKeyframeInterval;
  std::error_code ec;
  fs::create_directories(partial.parent_path(), ec);
  if (ec) {
    error = core::os_error_text(ec);
    return Outcome::Failed;
  }
  auto encoder = media::open_mp4_encoder(partial.string(), config);
  if (!encoder) {
    error = encoder.error().display();
    return Outcome::Failed;
  }
  render::Renderer* renderer = renderer_of(st, error);
  if (renderer == nullptr) return Outcome::Failed;
  // Before each frame: hold back while the preview is busy.
  const render::ExportProgress pacing = [&st](std::uint64_t, std::uint64_t) {
    (void)wait_for_quiet_preview(*st.env.activity, st.stop);
  };
  auto written = render::encode_project_frames(*renderer, scratch->project, **encoder, settings, pacing, st.stop);
  encoder->reset();
  for (const auto& [id, m] : scratch->project.media) render::renderer_forget_media(*renderer, id);
  if (!written) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    if (written.error().is_cancelled()) return Outcome::Stopped;
    error = written.error().display();
    return Outcome::Failed;
  }
  frames = *written;
  return Outcome::Done;
}

// One attempt in the folder the layout gives now.
Outcome run_once(ProxyState& st, const worker::ProxyRequest& r) {
  const auto snapshot = settings::storage_layout_snapshot(*st.env.layout);
  auto folder = settings::storage_layout_cache_dir(snapshot.layout, settings::CacheId::Proxies);
  if (!folder) {
    core::log_error(T, texts::kProxyNoDiskPath, {{"media_id", r.media.value}});
    return Outcome::Failed;
  }
  if (!st.swept_generation || *st.swept_generation != snapshot.generation) {
    sweep_partials(*folder);
    st.swept_generation = snapshot.generation;
  }
  const auto stamp = source_stamp(r.path);
  if (!stamp) return Outcome::Done;  // the source is gone: nothing to do, nothing to say
  const std::string name = proxy_file_name(proxy_cache_key(r.path, stamp->size, stamp->mtime_ns));
  const fs::path proxy = *folder / name;
  std::error_code ec;
  if (fs::exists(proxy, ec)) {
    core::log_info(T, texts::kProxyOnDisk, {{"media_id", r.media.value}, {"proxy", proxy.string()}});
    record_current_proxy(*folder, r.path, name);
    deliver(st, r, proxy);
    return Outcome::Done;
  }
  core::log_info(T, texts::kProxyStarted,
                 {{"media_id", r.media.value}, {"src", r.path.string()}, {"width", r.width}, {"height", r.height}});
  const auto started = std::chrono::steady_clock::now();
  const fs::path partial = proxy_partial_path(proxy);
  std::string error;
  std::uint64_t frames = 0;
  const Outcome encoded = encode(st, r, partial, error, frames);
  if (encoded == Outcome::Failed) {
    core::log_error(T, core::fill(texts::kProxyFailed, {error}), {{"media_id", r.media.value}, {"src", r.path.string()}});
  }
  if (encoded != Outcome::Done) return encoded;
  {
    // Moving into place and naming the current proxy happen under the read lock, so a relocation
    // either comes before (and the encode is made again there) or waits for this short step.
    const auto guard = settings::storage_layout_read(*st.env.layout);
    if (guard.generation != snapshot.generation) {
      std::error_code ignored;
      fs::remove(partial, ignored);
      core::log_info(T, texts::kProxyLayoutMoved, {{"media_id", r.media.value}});
      return Outcome::LayoutMoved;
    }
    fs::rename(partial, proxy, ec);
    if (ec) {
      core::log_error(T, core::fill(texts::kProxyFailed, {core::os_error_text(ec)}),
                      {{"media_id", r.media.value}, {"src", r.path.string()}});
      return Outcome::Failed;
    }
    record_current_proxy(*folder, r.path, name);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  core::log_info(T, texts::kProxyGenerated,
                 {{"media_id", r.media.value}, {"frames", frames}, {"elapsed_s", core::fmt_fixed(seconds, 1)},
                  {"proxy", proxy.string()}});
  deliver(st, r, proxy);
  return Outcome::Done;
}

void handle(ProxyState& st, const worker::ProxyRequest& r) {
  if (std::max(r.width, r.height) <= kProxyThreshold) return;
  for (int attempt = 0; attempt < kLayoutAttempts; ++attempt) {
    if (run_once(st, r) != Outcome::LayoutMoved) return;
  }
}

}  // namespace

void proxy_worker_loop(core::Receiver<worker::ProxyRequest> requests, ProxyWorkerEnv env, const core::CancelToken& stop) {
  ProxyState st{std::move(env), stop, std::nullopt, std::nullopt};
  while (auto r = next_request(requests, stop)) handle(st, *r);
}

WorkerSpawn<worker::ProxyRequest> spawn_proxy_worker(ProxyWorkerEnv env) {
  return spawn_worker<worker::ProxyRequest>(std::string(texts::kProxyThreadName),
                                            [env = std::move(env)](core::Receiver<worker::ProxyRequest> rx,
                                                                   const core::CancelToken& stop) mutable {
                                              proxy_worker_loop(std::move(rx), std::move(env), stop);
                                            });
}

}  // namespace velmora::library
