#pragma once
// What the engine needs of the render pipeline and the media codecs, as small interfaces the
// program wires to the real renderer, exporter and probe (tests use doubles).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "velmora/core/image.hpp"
#include "velmora/core/result.hpp"
#include "velmora/core/time.hpp"
#include "velmora/core/frame_sink.hpp"
#include "velmora/engine/error.hpp"
#include "velmora/models/clip_param.hpp"
#include "velmora/models/generator.hpp"
#include "velmora/models/looks.hpp"
#include "velmora/models/project.hpp"

namespace velmora::engine {

// The transform a drag shows for one clip before it is committed; clip 0 means none.
struct TransformOverride {
  std::uint64_t clip = 0;
  models::TransformValues values;
  friend bool operator==(const TransformOverride&, const TransformOverride&) = default;
};

// A filter choice while a look control is dragged: catalogue id and intensity.
struct FilterChoice {
  std::string id;
  float intensity = 1.0f;
  friend bool operator==(const FilterChoice&, const FilterChoice&) = default;
};

struct LookOverride {
  models::ClipId clip;
  std::optional<FilterChoice> filter;
  models::ColorAdjustments adjust;
  friend bool operator==(const LookOverride&, const LookOverride&) = default;
};

struct GeneratorOverride {
  models::ClipId clip;
  models::Generator generator;
};

// The live overrides handed to the renderer with the project.
struct RenderOverrides {
  TransformOverride transform;
  models::ClipId generator_clip;  // 0: none
  const models::Generator* generator = nullptr;
  models::ClipId look_clip;       // 0: none
  const FilterChoice* filter = nullptr;
  const models::ColorAdjustments* adjust = nullptr;
};

struct CanvasSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  friend bool operator==(const CanvasSize&, const CanvasSize&) = default;
};

// What a transform gesture composes: everything below the dragged clip, the clip alone (straight
// alpha, untransformed placement) and everything above it, if anything is.
struct GestureLayers {
  core::RgbaImage below;
  core::RgbaImage sprite;
  std::optional<core::RgbaImage> above;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // True: media are read from their bound proxy files. A change drops the cached frames of every
  // media that has a proxy; no effect when unchanged.
  virtual void set_use_proxies(bool use) = 0;
  virtual void clear_caches() = 0;
  virtual void bind_media_proxy(models::MediaId media, const std::filesystem::path& proxy) = 0;
  virtual void forget_media(models::MediaId media) = 0;
  // After a relink: the proxy binding, cached frames and any other per-media state go.
  virtual void invalidate_media(models::MediaId media) = 0;
  virtual core::Result<core::RgbaImage, RenderError> render_frame(const models::Project& project,
                                                                  core::RationalTime at, std::uint32_t width,
                                                                  std::uint32_t height,
                                                                  const RenderOverrides& overrides) = 0;
  virtual std::optional<CanvasSize> measure_generator(const models::Generator& generator, CanvasSize canvas,
                                                      std::uint32_t value) = 0;

  // Drawing into the caller's sink, at the project's canvas size or scaled to fit a size.
  // `fast_frames` is the renderer's own option, passed through untouched. Renderers that cannot
  // draw into sinks (test doubles) refuse with a render error.
  virtual core::Result<void, RenderError> render_into_sink(const models::Project& project, core::RationalTime at,
                                                           const RenderOverrides& overrides, bool fast_frames,
                                                           core::FrameSink& sink);
  virtual core::Result<void, RenderError> render_scaled_into_sink(const models::Project& project,
                                                                  core::RationalTime at, std::uint32_t width,
                                                                  std::uint32_t height,
                                                                  const RenderOverrides& overrides,
                                                                  bool fast_frames, core::FrameSink& sink);
  // None when the clip draws no ordinary layer at that instant.
  virtual core::Result<std::optional<GestureLayers>, RenderError> render_gesture_layers(
      const models::Project& project, core::RationalTime at, models::ClipId clip, std::uint32_t width,
      std::uint32_t height);
};

class Exporter {
 public:
  virtual ~Exporter() = default;
  // Exports the whole project as MP4 with the default settings; the number of frames written.
  virtual core::Result<std::uint64_t, RenderError> export_project(Renderer& renderer, const models::Project& project,
                                                                  const std::filesystem::path& destination) = 0;
};

// What probing a media file tells: frame rate in lowest terms, length in frames.
struct MediaProbeInfo {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  core::Rational frame_rate{30, 1};
  std::int64_t frames = 0;
  bool has_audio = false;
  bool is_image = false;
};

class MediaProbe {
 public:
  virtual ~MediaProbe() = default;
  virtual core::Result<MediaProbeInfo, core::DecodeError> probe(const std::filesystem::path& path) = 0;
};

// How an engine gets its collaborators. make_renderer may fail; the engine then is not built.
struct EngineServices {
  std::function<core::Result<std::unique_ptr<Renderer>, RenderError>()> make_renderer;
  std::shared_ptr<Exporter> exporter;
  std::shared_ptr<MediaProbe> probe;
};

// The canvas size in pixels: for a fixed aspect the shorter side is 1080 and the longer 1080 ×
// ratio rounded and made even; for auto the largest video media (stills and entries without
// picture skipped, media only on Audio tracks skipped), made even, else 1920 × 1080; each side
// at least 2.
CanvasSize resolve_canvas_aspect(const models::Project& project);

}  // namespace velmora::engine
