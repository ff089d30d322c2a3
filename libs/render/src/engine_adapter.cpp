// Adapters from the edit engine's small service interfaces to the render pipeline and the media
// probe, so the engine's actions draw, export and probe for real.

#include "velmora/render/engine_adapter.hpp"

#include "velmora/media/probe.hpp"
#include "velmora/render/export.hpp"

namespace velmora::render {

namespace {

// The engine's live overrides in the renderer's own form; `filter` holds the filter choice the
// result points at and must outlive it.
LiveOverrides live_overrides(const engine::RenderOverrides& o, std::optional<models::Filter>& filter) {
  LiveOverrides live;
  if (o.transform.clip != 0) {
    const auto& v = o.transform.values;
    live.transform = LiveOverrides::Transform{
        models::ClipId(o.transform.clip),
        TransformSample{{v.position_x, v.position_y}, {v.anchor_x, v.anchor_y}, v.scale, v.rotation, v.opacity}};
  }
  if (o.generator_clip.value != 0 && o.generator != nullptr) {
    live.generator = LiveOverrides::GeneratorOverride{o.generator_clip, o.generator};
  }
  static const models::ColorAdjustments kNoAdjust{};
  if (o.look_clip.value != 0) {
    if (o.filter != nullptr) filter = models::Filter{o.filter->id, o.filter->intensity};
    live.look = LiveOverrides::Look{o.look_clip, filter ? &*filter : nullptr, o.adjust ? o.adjust : &kNoAdjust};
  }
  return live;
}

class EngineRenderer final : public engine::Renderer {
 public:
  explicit EngineRenderer(render::Renderer r) : r_(std::move(r)) {}
  render::Renderer& inner() noexcept { return r_; }

  void set_use_proxies(bool use) override { renderer_set_use_proxies(r_, use); }
  void clear_caches() override { renderer_clear_caches(r_); }
  void bind_media_proxy(models::MediaId media, const std::filesystem::path& proxy) override {
    renderer_set_proxy(r_, media, proxy.string());
  }
  void forget_media(models::MediaId media) override { renderer_forget_media(r_, media); }
  void invalidate_media(models::MediaId media) override { renderer_forget_media(r_, media); }

  core::Result<core::RgbaImage, engine::RenderError> render_frame(const models::Project& project,
                                                                  core::RationalTime at, std::uint32_t width,
                                                                  std::uint32_t height,
                                                                  const engine::RenderOverrides& o) override {
    std::optional<models::Filter> filter;
    auto image = render_frame_with_overrides(r_, project, at, live_overrides(o, filter), width, height);
    if (!image) return core::err(engine::RenderError{image.error().display()});
    return std::move(*image);
  }

  core::Result<void, engine::RenderError> render_into_sink(const models::Project& project, core::RationalTime at,
                                                           const engine::RenderOverrides& o, bool fast_frames,
                                                           core::FrameSink& sink) override {
    std::optional<models::Filter> filter;
    auto done = render_frame_to_sink(r_, project, at, live_overrides(o, filter), fast_frames, sink);
    if (!done) return core::err(engine::RenderError{done.error().display()});
    return {};
  }

  core::Result<void, engine::RenderError> render_scaled_into_sink(const models::Project& project,
                                                                  core::RationalTime at, std::uint32_t width,
                                                                  std::uint32_t height,
                                                                  const engine::RenderOverrides& o, bool fast_frames,
                                                                  core::FrameSink& sink) override {
    std::optional<models::Filter> filter;
    auto done =
        render_fitted_frame_to_sink(r_, project, at, live_overrides(o, filter), width, height, fast_frames, sink);
    if (!done) return core::err(engine::RenderError{done.error().display()});
    return {};
  }

  core::Result<std::optional<engine::GestureLayers>, engine::RenderError> render_gesture_layers(
      const models::Project& project, core::RationalTime at, models::ClipId clip, std::uint32_t width,
      std::uint32_t height) override {
    auto sprite = render_gesture_sprite(r_, project, at, LiveOverrides{}, clip, width, height);
    if (!sprite) return core::err(engine::RenderError{sprite.error().display()});
    if (!sprite->has_value()) return std::optional<engine::GestureLayers>{};
    GestureSprite& g = **sprite;
    return std::optional<engine::GestureLayers>(
        engine::GestureLayers{std::move(g.below), std::move(g.sprite), std::move(g.above)});
  }

  std::optional<engine::CanvasSize> measure_generator(const models::Generator& generator, engine::CanvasSize canvas,
                                                      std::uint32_t) override {
    auto size = render::measure_generator(r_, generator, canvas.width, canvas.height);
    if (!size) return std::nullopt;
    return engine::CanvasSize{size->first, size->second};
  }

 private:
  render::Renderer r_;
};

class EngineExporter final : public engine::Exporter {
 public:
  core::Result<std::uint64_t, engine::RenderError> export_project(engine::Renderer& renderer,
                                                                  const models::Project& project,
                                                                  const std::filesystem::path& destination) override {
    auto* ours = dynamic_cast<EngineRenderer*>(&renderer);
    if (ours == nullptr) return core::err(engine::RenderError{"unsupported: export needs the GPU renderer"});
    auto frames = export_project_to_mp4_default(ours->inner(), project, destination);
    if (!frames) return core::err(engine::RenderError{frames.error().display()});
    return *frames;
  }
};

class EngineProbe final : public engine::MediaProbe {
 public:
  core::Result<engine::MediaProbeInfo, core::DecodeError> probe(const std::filesystem::path& path) override {
    auto p = media::probe_media_file(path.string());
    if (!p) return core::err(std::move(p).error());
    return engine::MediaProbeInfo{p->width, p->height, p->frame_rate, p->duration, p->has_audio, p->is_image};
  }
};

}  // namespace

std::unique_ptr<engine::Renderer> engine_renderer_new(Renderer renderer) {
  return std::make_unique<EngineRenderer>(std::move(renderer));
}

engine::EngineServices engine_services() {
  engine::EngineServices s;
  s.make_renderer = []() -> core::Result<std::unique_ptr<engine::Renderer>, engine::RenderError> {
    auto r = renderer_new();
    if (!r) return core::err(engine::RenderError{r.error().display()});
    return engine_renderer_new(std::move(*r));
  };
  s.exporter = std::make_shared<EngineExporter>();
  s.probe = std::make_shared<EngineProbe>();
  return s;
}

}  // namespace velmora::render
