#pragma once
// The Renderer: the one object through which pictures of a project are made. It owns the GPU
// compositor, the text engine, the shape cache and every media cache; one per rendering thread,
// never shared, never locked.

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "velmora/compositor/compositor.hpp"
#include "velmora/compositor/cube_lut.hpp"
#include "velmora/compositor/shapes.hpp"
#include "velmora/compositor/text.hpp"
#include "velmora/core/image.hpp"
#include "velmora/media/convert.hpp"
#include "velmora/media/lottie.hpp"
#include "velmora/media/video_decoder.hpp"
#include "velmora/models/catalogue.hpp"
#include "velmora/render/error.hpp"
#include "velmora/render/scene.hpp"

namespace velmora::render {

// Open decoders kept per renderer before the least recently used one is closed. A frame that
// needs more at once raises the renderer's bound to that number.
inline constexpr std::size_t kDefaultDecoderLimit = 16;
inline constexpr std::size_t kLottieFrameCacheBytes = 33'554'432;

struct StickerAnimation {
  std::vector<core::RgbaImage> frames;
  std::vector<std::uint32_t> frame_delays;  // milliseconds
  std::uint64_t total_ms = 0;
};

struct LottieEntry {
  media::LottieAnimation animation;
  std::map<std::uint64_t, std::pair<core::RgbaImage, std::uint64_t>> frames;  // number → (image, stamp)
};

struct FrameTimings {
  double decode_ms = 0.0;
  double raster_ms = 0.0;
  double composite_ms = 0.0;
};

// Opens a decoder for a path; the default opens the media library's decoder.
using DecoderOpener = std::function<core::Result<std::unique_ptr<media::VideoDecoder>, core::DecodeError>(
    const std::string& path, media::DecodeMode mode)>;

struct RendererOptions {
  compositor::TextEngineOptions text;
  std::size_t decoder_limit = kDefaultDecoderLimit;
  DecoderOpener open_decoder;  // empty: media::open_video_decoder
};

class Renderer {
 public:
  Renderer(Renderer&&) noexcept;
  Renderer& operator=(Renderer&&) noexcept;
  ~Renderer();

  struct DecoderKey {
    models::MediaId media;
    std::uint32_t slot = 0;
    friend bool operator==(const DecoderKey&, const DecoderKey&) = default;
  };
  struct DecoderKeyHash {
    std::size_t operator()(const DecoderKey& k) const noexcept {
      return std::hash<models::MediaId>{}(k.media) ^ (std::size_t{k.slot} * 0x9E3779B97F4A7C15ULL);
    }
  };
  // Open decoders, most recently used first; bounded by the decoder limit (0: unbounded).
  struct DecoderEntry {
    DecoderKey key;
    std::unique_ptr<media::VideoDecoder> decoder;
  };

  compositor::GpuContext gpu;
  compositor::Compositor compositor;
  compositor::TextEngine text;
  compositor::ShapeCache shapes;
  std::list<DecoderEntry> decoders;
  std::unordered_map<DecoderKey, std::list<DecoderEntry>::iterator, DecoderKeyHash> decoder_index;
  std::size_t decoder_limit = kDefaultDecoderLimit;
  DecoderOpener open_decoder;
  std::unordered_map<models::MediaId, core::RgbaImage> stills;
  std::unordered_map<std::string, StickerAnimation> stickers;
  std::unordered_map<std::string, std::optional<LottieEntry>> lotties;
  std::unordered_map<std::string, std::optional<compositor::CubeLut>> luts;
  std::unordered_map<models::MediaId, std::string> proxies;
  std::uint64_t frame_clock = 0;
  FrameTimings timings;
  media::DecodeMode decode_mode = media::DecodeMode::Gpu;
  bool use_proxies = true;
  // Plain frames (see direct.hpp) skip the compositor. Off: every frame is composited, for
  // comparing the two roads.
  bool direct_frames = true;
  media::FrameConverter converter;  // the direct road's scaling set-up

 private:
  friend core::Result<Renderer, RenderError> renderer_new(const RendererOptions&);
  Renderer(compositor::GpuContext g, compositor::Compositor c, compositor::TextEngine t);
};

core::Result<Renderer, RenderError> renderer_new(const RendererOptions& options = {});

// --- cache control ---
void renderer_clear_caches(Renderer& r);
void renderer_set_proxy(Renderer& r, models::MediaId media, std::string proxy_path);
void renderer_clear_proxy(Renderer& r, models::MediaId media);
void renderer_forget_media(Renderer& r, models::MediaId media);
void renderer_set_use_proxies(Renderer& r, bool use);
void renderer_close_decoders_of(Renderer& r, models::MediaId media);

// --- media caches ---
core::Result<media::DecodedFrame, RenderError> media_video_frame(Renderer& r, const models::Project& project,
                                                                 models::MediaId media, std::uint32_t slot,
                                                                 core::RationalTime time, bool fast_frames);
core::Result<void, RenderError> ensure_still_image(Renderer& r, const models::Project& project, models::MediaId media);
core::Result<void, RenderError> ensure_sticker_animation(Renderer& r, const models::StickerDef& def);
std::optional<std::uint64_t> lottie_frame(Renderer& r, const std::string& path, double local_time);

// --- frames ---
std::size_t animation_frame_index(const StickerAnimation& animation, double local_time) noexcept;

// One video frame that realisation asks for: a video layer's media, its decoder slot (a media's
// ordinary layers are numbered from the bottom; transition sides use slot 0) and source time.
struct VideoRequest {
  models::MediaId media;
  std::uint32_t slot = 0;
  core::RationalTime time;
  friend bool operator==(const VideoRequest&, const VideoRequest&) = default;
};
// A frame fetched ahead of realisation (by the export's decode-ahead thread, or by the direct
// road before it found the frame needs compositing). Realisation takes it, error included,
// instead of asking the renderer's decoders.
struct FetchedVideoFrame {
  VideoRequest request;
  core::Result<media::DecodedFrame, RenderError> frame;
};
using FetchedVideoFrames = std::vector<FetchedVideoFrame>;

core::Result<void, RenderError> realize_scene(Renderer& r, const models::Project& project, const ResolvedScene& scene,
                                              core::FrameSink& sink, bool fast_frames,
                                              FetchedVideoFrames* fetched = nullptr);
// The same frame, exact frames only, submitted to the GPU to be read back as NV12 (BT.709,
// limited range) for the encoder, without waiting for it: read it with
// compositor::compositor_read_frame_nv12 (frames in flight as the compositor states).
core::Result<compositor::FrameTicket, RenderError> submit_scene_nv12(Renderer& r, const models::Project& project,
                                                                     const ResolvedScene& scene,
                                                                     FetchedVideoFrames* fetched = nullptr);
core::Result<void, RenderError> render_scene_to_sink(Renderer& r, const models::Project& project,
                                                     const ResolvedScene& scene, core::FrameSink& sink,
                                                     bool fast_frames);
core::Result<core::RgbaImage, RenderError> render_scene_into(Renderer& r, const models::Project& project,
                                                             const ResolvedScene& scene);
core::Result<core::RgbaImage, RenderError> render_timeline_frame(Renderer& r, const models::Project& project,
                                                                 core::RationalTime time, std::uint32_t max_width,
                                                                 std::uint32_t max_height);
core::Result<core::RgbaImage, RenderError> render_frame_with_overrides(Renderer& r, const models::Project& project,
                                                                       core::RationalTime time,
                                                                       const LiveOverrides& overrides,
                                                                       std::uint32_t max_width,
                                                                       std::uint32_t max_height);
core::Result<core::RgbaImage, RenderError> render_canvas_frame(Renderer& r, const models::Project& project,
                                                               core::RationalTime time);
core::Result<core::RgbaImage, RenderError> render_output_frame(Renderer& r, const models::Project& project,
                                                               core::RationalTime time, std::uint32_t width,
                                                               std::uint32_t height);
core::Result<void, RenderError> render_frame_to_sink(Renderer& r, const models::Project& project,
                                                     core::RationalTime time, const LiveOverrides& overrides,
                                                     bool fast_frames, core::FrameSink& sink);
core::Result<void, RenderError> render_fitted_frame_to_sink(Renderer& r, const models::Project& project,
                                                            core::RationalTime time, const LiveOverrides& overrides,
                                                            std::uint32_t max_width, std::uint32_t max_height,
                                                            bool fast_frames, core::FrameSink& sink);
// The layers under a dragged clip, the clip alone (straight alpha, untransformed placement) and
// the layers above it. None (unavailable) when the clip draws no ordinary layer at this instant
// or an adjustment layer lies above it.
struct GestureSprite {
  core::RgbaImage below;
  core::RgbaImage sprite;
  std::optional<core::RgbaImage> above;
};
core::Result<std::optional<GestureSprite>, RenderError> render_gesture_sprite(Renderer& r,
                                                                              const models::Project& project,
                                                                              core::RationalTime time,
                                                                              const LiveOverrides& overrides,
                                                                              models::ClipId clip,
                                                                              std::uint32_t max_width,
                                                                              std::uint32_t max_height);

// Natural pixel size of generated content on a canvas of that size; none when it draws nothing.
std::optional<std::pair<std::uint32_t, std::uint32_t>> measure_generator(Renderer& r,
                                                                         const models::Generator& generator,
                                                                         std::uint32_t canvas_width,
                                                                         std::uint32_t canvas_height);

}  // namespace velmora::render
