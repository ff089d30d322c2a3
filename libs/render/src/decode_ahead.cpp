#include "decode_ahead.hpp"

#include <algorithm>
#include <chrono>

#include "decoder_cache.hpp"
#include "velmora/core/log.hpp"
#include "velmora/core/thread.hpp"
#include "velmora/media/convert.hpp"
#include "velmora/render/direct.hpp"
#include "velmora/render/realize.hpp"

namespace velmora::render {

namespace {

// Frames decoded ahead of the one being composited: enough to ride out a slow frame (a seek, a
// key frame) without holding many pictures.
constexpr std::size_t kFramesAhead = 4;

double ms_since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

DecodeAhead::DecodeAhead(Renderer& renderer, const AheadJob& job, std::optional<AudioMixdown>& mix)
    : renderer_(renderer),
      job_(job),
      mix_(mix),
      decoders_(std::move(renderer.decoders)),
      index_(std::move(renderer.decoder_index)),
      proxies_(renderer.proxies),
      limit_(renderer.decoder_limit),
      open_(renderer.open_decoder),
      mode_(renderer.decode_mode),
      use_proxies_(renderer.use_proxies),
      direct_(renderer.direct_frames) {
  renderer.decoders.clear();
  renderer.decoder_index.clear();
  auto [tx, rx] = core::bounded_channel<AheadFrame>(kFramesAhead);
  frames_.emplace(std::move(rx));
  thread_ = core::spawn_named("velmora-export-decode", [this, out = std::move(tx)]() mutable { run(std::move(out)); });
}

DecodeAhead::~DecodeAhead() {
  frames_.reset();  // a thread waiting for room gets its frame back and stops
  if (thread_.joinable()) thread_.join();
  renderer_.decoders = std::move(decoders_);
  renderer_.decoder_index = std::move(index_);
  renderer_.decoder_limit = std::max(renderer_.decoder_limit, limit_);
}

AheadFrame DecodeAhead::next() {
  if (auto frame = frames_->recv()) return std::move(*frame);
  thread_.join();
  if (thrown_) std::rethrow_exception(std::exchange(thrown_, nullptr));
  core::fatal("velmora_render::export", "the decode-ahead thread ended before the last frame");
}

void DecodeAhead::run(core::Sender<AheadFrame> out) {
  try {
    for (std::uint64_t i = job_.first; i < job_.total; ++i) {
      AheadFrame frame = plan(i);
      if (mix_) {
        const auto mixing = std::chrono::steady_clock::now();
        frame.audio = mix_frame_audio(*mix_, i, job_.rate);
        frame.audio_ms = ms_since(mixing);
      }
      if (!out.send(std::move(frame))) return;  // the export stopped
    }
  } catch (...) {
    thrown_ = std::current_exception();
  }
}

AheadFrame DecodeAhead::plan(std::uint64_t index) {
  const auto start = std::chrono::steady_clock::now();
  AheadFrame out;
  out.index = index;
  const core::RationalTime at(static_cast<std::int64_t>(index), job_.rate);
  auto scene = resolve_timeline_at(*job_.project, at, LiveOverrides{});
  if (!scene) {
    out.failed = std::move(scene).error();
    return out;
  }
  if (!job_.native) scene_letterbox_to(*scene, job_.width, job_.height);
  out.scene = std::move(*scene);
  // Every decoder this frame needs stays open together, as realisation keeps them.
  if (const std::size_t needed = decoders_needed(out.scene); limit_ > 0 && needed > limit_) limit_ = needed;
  const DecoderCacheRef cache{decoders_, index_, limit_, open_, proxies_, use_proxies_, mode_};
  auto fetch = [&](const VideoRequest& q) {
    return fetch_video_frame(cache, *job_.project, q.media, q.slot, q.time, false);
  };
  std::optional<VideoRequest> taken;
  if (const auto plain = direct_ ? plain_video_layer(out.scene) : std::nullopt) {
    auto frame = fetch(plain->request);
    if (!frame) {
      out.failed = std::move(frame).error();
      return out;
    }
    if (media::is_plain_nv12(*frame) && media::is_bt709_limited(*frame)) {
      out.decode_ms = ms_since(start);
      const auto converting = std::chrono::steady_clock::now();
      if (frame->visible.width == job_.width && frame->visible.height == job_.height) {
        out.direct = std::move(*frame);
      } else {
        auto scaled = converter_.to_nv12(*frame, job_.width, job_.height, scaled_);
        if (!scaled) {
          out.failed = RenderError::decode(std::move(scaled).error());
          return out;
        }
        out.direct = std::move(*scaled);
      }
      out.conversion_ms = ms_since(converting);
      return out;
    }
    // Not a picture the encoder can take as it is: composite it with the rest of the scene.
    taken = plain->request;
    out.video.push_back(FetchedVideoFrame{plain->request, std::move(frame)});
  }
  for (const auto& q : scene_video_requests(out.scene)) {
    if (taken && q == *taken) continue;
    auto frame = fetch(q);
    const bool failed = !frame;
    out.video.push_back(FetchedVideoFrame{q, std::move(frame)});
    if (failed) break;  // realisation stops at the first failure too
  }
  out.decode_ms = ms_since(start);
  return out;
}

}  // namespace velmora::render
