// The renderer's media caches: open video decoders (bounded, least recently used closed first),
// decoded stills, sticker animations and Lottie players with their own bounded frame caches.

#include <chrono>

#include <cmath>

#include "decoder_cache.hpp"
#include "velmora/core/log.hpp"
#include "velmora/media/image.hpp"
#include "velmora/render/renderer.hpp"

namespace velmora::render {

using core::err;

namespace {
constexpr std::string_view kCacheTarget = "velmora_render::render::media_cache";
}

void renderer_close_decoders_of(Renderer& r, models::MediaId media) {
  for (auto it = r.decoders.begin(); it != r.decoders.end();) {
    if (it->key.media == media) {
      r.decoder_index.erase(it->key);
      it = r.decoders.erase(it);
    } else {
      ++it;
    }
  }
}

core::Result<media::DecodedFrame, RenderError> fetch_video_frame(DecoderCacheRef cache, const models::Project& project,
                                                                 models::MediaId media, std::uint32_t slot,
                                                                 core::RationalTime time, bool fast_frames) {
  const Renderer::DecoderKey key{media, slot};
  media::VideoDecoder* decoder = nullptr;
  if (auto found = cache.index.find(key); found != cache.index.end()) {
    cache.decoders.splice(cache.decoders.begin(), cache.decoders, found->second);
    decoder = cache.decoders.front().decoder.get();
  } else {
    std::string path;
    if (cache.use_proxies) {
      if (auto p = cache.proxies.find(media); p != cache.proxies.end()) path = p->second;
    }
    const auto* source = models::project_media_by_id(project, media);
    if (source == nullptr) return err(RenderError(RenderError::MediaNotInPool{media}));
    if (path.empty()) path = source->path.string();
    auto opened = cache.open ? cache.open(path, cache.mode) : media::open_video_decoder(path, cache.mode);
    if (!opened) return err(RenderError::decode(std::move(opened).error()));
    // A project with hundreds of files must not hold hundreds of open decoders: close the
    // least recently used one before opening past the limit.
    while (cache.limit > 0 && cache.decoders.size() >= cache.limit) {
      cache.index.erase(cache.decoders.back().key);
      cache.decoders.pop_back();
    }
    cache.decoders.push_front(Renderer::DecoderEntry{key, std::move(*opened)});
    cache.index[key] = cache.decoders.begin();
    decoder = cache.decoders.front().decoder.get();
  }
  auto frame = fast_frames ? decoder->frame_near(time) : decoder->frame_at(time);
  if (!frame) return err(RenderError::decode(std::move(frame).error()));
  if (!frame->has_value()) {
    frame = decoder->frame_near(time);
    if (!frame) return err(RenderError::decode(std::move(frame).error()));
    if (!frame->has_value()) return err(RenderError(RenderError::NoFrame{media, time}));
  }
  return std::move(**frame);
}

core::Result<media::DecodedFrame, RenderError> media_video_frame(Renderer& r, const models::Project& project,
                                                                 models::MediaId media, std::uint32_t slot,
                                                                 core::RationalTime time, bool fast_frames) {
  return fetch_video_frame(
      DecoderCacheRef{r.decoders, r.decoder_index, r.decoder_limit, r.open_decoder, r.proxies, r.use_proxies,
                      r.decode_mode},
      project, media, slot, time, fast_frames);
}

core::Result<void, RenderError> ensure_still_image(Renderer& r, const models::Project& project, models::MediaId media) {
  if (r.stills.contains(media)) return {};
  const auto* source = models::project_media_by_id(project, media);
  if (source == nullptr) return err(RenderError(RenderError::MediaNotInPool{media}));
  auto image = media::load_still_image(source->path.string());
  if (!image) return err(RenderError::decode(std::move(image).error()));
  r.stills.emplace(media, std::move(*image));
  return {};
}

core::Result<void, RenderError> ensure_sticker_animation(Renderer& r, const models::StickerDef& def) {
  const std::string id(def.id);
  if (r.stickers.contains(id)) return {};
  auto frames = media::decode_embedded_animation(def.image);
  if (!frames) return err(RenderError::decode(std::move(frames).error()));
  StickerAnimation anim;
  for (auto& f : *frames) {
    anim.frame_delays.push_back(f.delay_ms);
    anim.total_ms += f.delay_ms;
    anim.frames.push_back(std::move(f.image));
  }
  r.stickers.emplace(id, std::move(anim));
  return {};
}

std::optional<std::uint64_t> lottie_frame(Renderer& r, const std::string& path, double local_time) {
  auto it = r.lotties.find(path);
  if (it == r.lotties.end()) {
    auto loaded = media::load_lottie_file(path);
    if (!loaded) {
      core::log_warn(kCacheTarget, "lottie '" + path + "' failed to load: " + loaded.error().display());
      it = r.lotties.emplace(path, std::nullopt).first;
    } else {
      it = r.lotties.emplace(path, LottieEntry{std::move(*loaded), {}}).first;
    }
  }
  if (!it->second) return std::nullopt;
  LottieEntry& entry = *it->second;
  const std::uint64_t clock = r.frame_clock;
  const std::uint64_t n = media::lottie_frame_index(entry.animation, local_time);
  if (auto f = entry.frames.find(n); f != entry.frames.end()) {
    f->second.second = clock;
    return n;
  }
  auto image = media::render_lottie_frame(entry.animation, n);
  if (!image) {
    core::log_warn(kCacheTarget, "lottie '" + path + "' frame " + std::to_string(n) +
                                     " failed to render: " + image.error().display());
    return std::nullopt;
  }
  entry.frames.emplace(n, std::make_pair(std::move(*image), clock));
  auto total = [&] {
    std::size_t bytes = 0;
    for (const auto& [k, v] : entry.frames) bytes += v.first.pixels.size();
    return bytes;
  };
  std::size_t bytes = total();
  while (bytes > kLottieFrameCacheBytes) {
    auto victim = entry.frames.end();
    for (auto f = entry.frames.begin(); f != entry.frames.end(); ++f) {
      if (f->second.second == clock) continue;
      if (victim == entry.frames.end() || f->second.second < victim->second.second) victim = f;
    }
    if (victim == entry.frames.end()) break;
    bytes -= victim->second.first.pixels.size();
    entry.frames.erase(victim);
  }
  return n;
}

std::size_t animation_frame_index(const StickerAnimation& animation, double local_time) noexcept {
  const std::size_t n = animation.frames.size();
  if (n < 2 || animation.total_ms == 0) return 0;
  double seconds = local_time;
  if (std::isnan(seconds) || seconds < 0.0) seconds = 0.0;
  const double ms = seconds * 1000.0;
  const std::uint64_t t = (ms >= 1.8e19 ? std::uint64_t{0} : static_cast<std::uint64_t>(ms)) % animation.total_ms;
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < animation.frame_delays.size(); ++i) {
    sum += animation.frame_delays[i];
    if (sum > t) return i;
  }
  return n - 1;
}

}  // namespace velmora::render
