// The direct road: deciding from the resolved scene that a frame is one plain video, and
// drawing such a frame into a sink without the compositor.

#include "velmora/render/direct.hpp"

#include <chrono>

#include "direct_road.hpp"
#include "velmora/media/convert.hpp"
#include "velmora/render/realize.hpp"

namespace velmora::render {

namespace {

// The quad [low, high] along one axis of `extent` pixels covers every pixel centre and spills
// over the edge by at most a pixel: scaling the picture to exactly the canvas moves no sample by
// more than that. (A scene fitted to a preview size rounds the canvas, not the layer.)
bool covers(float low, float high, float extent) {
  return low <= 0.5f && low >= -1.0f && high >= extent - 0.5f && high <= extent + 1.0f;
}

}  // namespace

std::optional<PlainVideo> plain_video_layer(const ResolvedScene& scene) {
  if (scene.layers.empty() || scene.width == 0 || scene.height == 0) return std::nullopt;
  const ResolvedLayer& top = scene.layers.back();
  if (!std::holds_alternative<MediaVideoContent>(top.content)) return std::nullopt;
  const auto* size = std::get_if<PixelsSize>(&top.size);
  if (size == nullptr) return std::nullopt;
  if (!(top.opacity >= 1.0f) || top.rotation != 0.0f || top.uv_rect != std::array<float, 4>{0.0f, 0.0f, 1.0f, 1.0f} ||
      !top.effects.empty() || top.lut || top.grade || top.chroma_key || top.mask) {
    return std::nullopt;
  }
  const float cw = static_cast<float>(scene.width);
  const float ch = static_cast<float>(scene.height);
  const auto centre = layer_centre(top, size->width, size->height);
  const float hw = size->width / 2.0f;
  const float hh = size->height / 2.0f;
  if (!covers(centre[0] - hw, centre[0] + hw, cw) || !covers(centre[1] - hh, centre[1] + hh, ch)) return std::nullopt;
  // The top layer's request is the last one realisation would make.
  return PlainVideo{scene.layers.size() - 1, scene_video_requests(scene).back()};
}

std::optional<core::Result<void, RenderError>> render_plain_to_sink(Renderer& r, const models::Project& project,
                                                                    const ResolvedScene& scene, core::FrameSink& sink,
                                                                    bool fast_frames, FetchedVideoFrames& fetched) {
  const auto plain = plain_video_layer(scene);
  if (!plain) return std::nullopt;
  const auto start = std::chrono::steady_clock::now();
  const VideoRequest& q = plain->request;
  auto frame = media_video_frame(r, project, q.media, q.slot, q.time, fast_frames);
  if (!frame) return core::Result<void, RenderError>(core::err(std::move(frame).error()));
  if (!media::is_plain_nv12(*frame)) {
    fetched.push_back(FetchedVideoFrame{q, std::move(frame)});
    return std::nullopt;
  }
  const auto decoded = std::chrono::steady_clock::now();
  r.frame_clock += 1;
  auto drawn = r.converter.to_rgba(*frame, scene.width, scene.height, sink.allocate(scene.width, scene.height));
  if (!drawn) return core::Result<void, RenderError>(core::err(RenderError::decode(std::move(drawn).error())));
  const auto ms = [](auto from, auto to) { return std::chrono::duration<double, std::milli>(to - from).count(); };
  r.timings = {ms(start, decoded), 0.0, ms(decoded, std::chrono::steady_clock::now())};
  return core::Result<void, RenderError>{};
}

}  // namespace velmora::render
