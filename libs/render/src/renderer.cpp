// The renderer's creation, cache control and whole-frame entry points, with the one-time switch
// to software decoding when the compositor cannot take a decoder's frames.

#include <cmath>

#include "direct_road.hpp"
#include "velmora/core/log.hpp"
#include "velmora/render/renderer.hpp"

namespace velmora::render {

using core::err;

Renderer::Renderer(compositor::GpuContext g, compositor::Compositor c, compositor::TextEngine t)
    : gpu(std::move(g)), compositor(std::move(c)), text(std::move(t)), shapes(compositor::shape_cache_new()) {}
Renderer::Renderer(Renderer&&) noexcept = default;
Renderer& Renderer::operator=(Renderer&&) noexcept = default;
Renderer::~Renderer() {
  // Decoders go before the device their frames may be bound to.
  decoder_index.clear();
  decoders.clear();
}

core::Result<Renderer, RenderError> renderer_new(const RendererOptions& options) {
  auto gpu = compositor::gpu_context_new();
  if (!gpu) return err(RenderError::compositor(std::move(gpu).error()));
  auto comp = compositor::compositor_build_pipelines(*gpu);
  Renderer r(std::move(*gpu), std::move(comp), compositor::text_engine_new(options.text));
  r.decoder_limit = options.decoder_limit;
  r.open_decoder = options.open_decoder;
  return r;
}

void renderer_clear_caches(Renderer& r) {
  r.decoder_index.clear();
  r.decoders.clear();
  r.stills.clear();
  r.proxies.clear();
}

void renderer_set_proxy(Renderer& r, models::MediaId media, std::string proxy_path) {
  r.proxies[media] = std::move(proxy_path);
  renderer_close_decoders_of(r, media);
}

void renderer_clear_proxy(Renderer& r, models::MediaId media) {
  if (r.proxies.erase(media) > 0) renderer_close_decoders_of(r, media);
}

void renderer_forget_media(Renderer& r, models::MediaId media) {
  r.proxies.erase(media);
  renderer_close_decoders_of(r, media);
  r.stills.erase(media);
}

void renderer_set_use_proxies(Renderer& r, bool use) {
  if (r.use_proxies == use) return;
  r.use_proxies = use;
  for (const auto& [media, path] : r.proxies) renderer_close_decoders_of(r, media);
}

core::Result<void, RenderError> render_scene_to_sink(Renderer& r, const models::Project& project,
                                                     const ResolvedScene& scene, core::FrameSink& sink,
                                                     bool fast_frames) {
  FetchedVideoFrames fetched;
  if (r.direct_frames) {
    if (auto direct = render_plain_to_sink(r, project, scene, sink, fast_frames, fetched)) return std::move(*direct);
  }
  auto first = realize_scene(r, project, scene, sink, fast_frames, &fetched);
  if (first || r.decode_mode != media::DecodeMode::Gpu) return first;
  const auto* ce = first.error().as<RenderError::Compositor>();
  if (ce == nullptr || ce->error.kind != compositor::CompositorError::Kind::UnsupportedFrame) return first;
  r.decode_mode = media::DecodeMode::Cpu;
  r.decoder_index.clear();
  r.decoders.clear();
  return realize_scene(r, project, scene, sink, fast_frames);
}

core::Result<core::RgbaImage, RenderError> render_scene_into(Renderer& r, const models::Project& project,
                                                             const ResolvedScene& scene) {
  core::RgbaFrameSink sink;
  if (auto ok = render_scene_to_sink(r, project, scene, sink, false); !ok) return err(std::move(ok).error());
  if (sink.width == 0 && sink.height == 0) {
    core::fatal("velmora_render::render", "render_scene_into fills the sink on success");
  }
  return core::RgbaImage{std::move(sink.bytes), sink.width, sink.height};
}

core::Result<core::RgbaImage, RenderError> render_frame_with_overrides(Renderer& r, const models::Project& project,
                                                                       core::RationalTime time,
                                                                       const LiveOverrides& overrides,
                                                                       std::uint32_t max_width,
                                                                       std::uint32_t max_height) {
  auto scene = resolve_timeline_at(project, time, overrides);
  if (!scene) return err(std::move(scene).error());
  scene_downscale_to_fit(*scene, max_width, max_height);
  return render_scene_into(r, project, *scene);
}

core::Result<core::RgbaImage, RenderError> render_timeline_frame(Renderer& r, const models::Project& project,
                                                                 core::RationalTime time, std::uint32_t max_width,
                                                                 std::uint32_t max_height) {
  return render_frame_with_overrides(r, project, time, LiveOverrides{}, max_width, max_height);
}

core::Result<core::RgbaImage, RenderError> render_canvas_frame(Renderer& r, const models::Project& project,
                                                               core::RationalTime time) {
  auto scene = resolve_timeline_at(project, time, LiveOverrides{});
  if (!scene) return err(std::move(scene).error());
  return render_scene_into(r, project, *scene);
}

core::Result<core::RgbaImage, RenderError> render_output_frame(Renderer& r, const models::Project& project,
                                                               core::RationalTime time, std::uint32_t width,
                                                               std::uint32_t height) {
  auto scene = resolve_timeline_at(project, time, LiveOverrides{});
  if (!scene) return err(std::move(scene).error());
  scene_letterbox_to(*scene, width, height);
  return render_scene_into(r, project, *scene);
}

core::Result<void, RenderError> render_frame_to_sink(Renderer& r, const models::Project& project,
                                                     core::RationalTime time, const LiveOverrides& overrides,
                                                     bool fast_frames, core::FrameSink& sink) {
  auto scene = resolve_timeline_at(project, time, overrides);
  if (!scene) return err(std::move(scene).error());
  return render_scene_to_sink(r, project, *scene, sink, fast_frames);
}

core::Result<void, RenderError> render_fitted_frame_to_sink(Renderer& r, const models::Project& project,
                                                            core::RationalTime time, const LiveOverrides& overrides,
                                                            std::uint32_t max_width, std::uint32_t max_height,
                                                            bool fast_frames, core::FrameSink& sink) {
  auto scene = resolve_timeline_at(project, time, overrides);
  if (!scene) return err(std::move(scene).error());
  scene_downscale_to_fit(*scene, max_width, max_height);
  return render_scene_to_sink(r, project, *scene, sink, fast_frames);
}

core::Result<std::optional<GestureSprite>, RenderError> render_gesture_sprite(Renderer& r,
                                                                              const models::Project& project,
                                                                              core::RationalTime time,
                                                                              const LiveOverrides& overrides,
                                                                              models::ClipId clip,
                                                                              std::uint32_t max_width,
                                                                              std::uint32_t max_height) {
  LiveOverrides with_identity = overrides;
  with_identity.transform = LiveOverrides::Transform{clip, TransformSample{}};
  auto scene = resolve_timeline_at(project, time, with_identity);
  if (!scene) return core::err(std::move(scene).error());
  const auto& layers = scene->layers;
  std::size_t index = layers.size();
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].clip == clip) {
      index = i;
      break;
    }
  }
  if (index == layers.size()) return std::optional<GestureSprite>{};
  auto is_adjustment = [](const ResolvedLayer& l) { return std::holds_alternative<AdjustmentContent>(l.content); };
  if (is_adjustment(layers[index]) || std::holds_alternative<TransitionBlendContent>(layers[index].content)) {
    return std::optional<GestureSprite>{};
  }
  for (std::size_t i = index + 1; i < layers.size(); ++i) {
    if (is_adjustment(layers[i])) return std::optional<GestureSprite>{};
  }
  auto part = [&](std::size_t from, std::size_t to, Rgba8 background) {
    ResolvedScene s;
    s.width = scene->width;
    s.height = scene->height;
    s.background = background;
    s.layers.assign(layers.begin() + static_cast<std::ptrdiff_t>(from), layers.begin() + static_cast<std::ptrdiff_t>(to));
    scene_downscale_to_fit(s, max_width, max_height);
    return s;
  };
  GestureSprite out;
  auto below = render_scene_into(r, project, part(0, index, scene->background));
  if (!below) return core::err(std::move(below).error());
  out.below = std::move(*below);
  auto sprite = render_scene_into(r, project, part(index, index + 1, {0, 0, 0, 0}));
  if (!sprite) return core::err(std::move(sprite).error());
  out.sprite = std::move(*sprite);
  // Premultiplied to straight alpha.
  for (std::size_t i = 0; i + 3 < out.sprite.pixels.size(); i += 4) {
    const std::uint8_t a = out.sprite.pixels[i + 3];
    if (a == 0 || a == 255) continue;
    for (std::size_t c = 0; c < 3; ++c) {
      const float v = static_cast<float>(out.sprite.pixels[i + c]) / (static_cast<float>(a) / 255.0f);
      out.sprite.pixels[i + c] = static_cast<std::uint8_t>(std::min(std::lround(v), 255L));
    }
  }
  if (index + 1 < layers.size()) {
    auto above = render_scene_into(r, project, part(index + 1, layers.size(), {0, 0, 0, 0}));
    if (!above) return core::err(std::move(above).error());
    out.above = std::move(*above);
  }
  return std::optional<GestureSprite>(std::move(out));
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> measure_generator(Renderer& r,
                                                                         const models::Generator& generator,
                                                                         std::uint32_t canvas_width,
                                                                         std::uint32_t canvas_height) {
  ResolvedLayer placement;
  placement.position = {static_cast<float>(canvas_width) / 2.0f, static_cast<float>(canvas_height) / 2.0f};
  auto layer = resolve_generated_content(generator, std::move(placement), 1.0f, static_cast<float>(canvas_width),
                                         static_cast<float>(canvas_height), {}, 0, 0.0);
  if (!layer) return std::nullopt;
  if (const auto* px = std::get_if<PixelsSize>(&layer->size)) {
    return std::make_pair(static_cast<std::uint32_t>(std::lround(px->width)),
                          static_cast<std::uint32_t>(std::lround(px->height)));
  }
  core::RgbaImage image;
  if (const auto* text = std::get_if<TextContent>(&layer->content)) {
    image = compositor::text_image_cached(r.text, text->text, text->style);
  } else if (const auto* path = std::get_if<VectorPathContent>(&layer->content)) {
    compositor::RasterPath raster;
    raster.closed = path->closed;
    for (const auto& p : path->points) {
      raster.points.push_back({{p.anchor.x, p.anchor.y}, {p.handle_in.x, p.handle_in.y}, {p.handle_out.x, p.handle_out.y}});
    }
    image = compositor::rasterize_shape_path(r.shapes, raster, {path->stroke, path->fill}, path->unit_scale);
  } else {
    return std::nullopt;
  }
  if (image.width == 0 || image.height == 0) return std::nullopt;
  return std::make_pair(image.width, image.height);
}

}  // namespace velmora::render
