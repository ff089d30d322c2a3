#pragma once
// The frame description between resolving a project at one instant and drawing it: canvas size,
// background and the layers bottom first, each saying what to draw and where. Resolving reads
// only the project (no GPU, decoder or file) and keeps no state.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "velmora/compositor/layer.hpp"
#include "velmora/compositor/text.hpp"
#include "velmora/core/result.hpp"
#include "velmora/core/time.hpp"
#include "velmora/models/project.hpp"
#include "velmora/render/error.hpp"

namespace velmora::render {

using compositor::ClipGrade;
using compositor::Rgba8;

struct PixelsSize {
  float width = 0.0f;
  float height = 0.0f;
};
// Drawn at the content's natural pixel size (rasterised text or path) times the factor.
struct ScaleSize {
  float factor = 1.0f;
};
using LayerSize = std::variant<PixelsSize, ScaleSize>;

struct ResolvedEffect {
  std::string effect_id;
  std::vector<float> params;  // in the catalogue definition's order
  friend bool operator==(const ResolvedEffect&, const ResolvedEffect&) = default;
};

struct ResolvedLayer;

struct MediaVideoContent {
  core::RationalTime time;  // source time at the media's rate
  models::MediaId media;
};
struct MediaImageContent {
  models::MediaId media;
};
struct StickerContent {
  std::string asset;
  double local_time = 0.0;  // seconds since the clip's start
};
struct LottieContent {
  std::string path;
  double local_time = 0.0;
};
struct TextContent {
  std::string text;
  compositor::TextRasterStyle style;
};
struct SolidColorContent {
  Rgba8 rgba{0, 0, 0, 0};
};
struct AdjustmentContent {};
// Shape codes: 0 rectangle (param_a corner radius), 1 ellipse, 2 star or polygon (points,
// param_b inner ratio, param_c corner radius), 3 line, 4 arrow, 5 heart.
struct SdfShapeContent {
  std::optional<compositor::ShapeStrokeStyle> stroke;  // width in canvas pixels
  std::uint32_t kind = 0;
  float param_a = 0.0f;
  std::uint32_t points = 0;
  float param_b = 0.0f;
  float param_c = 0.0f;
  Rgba8 fill{0, 0, 0, 0};
  float edge_margin = 0.0f;
};
struct VectorPathContent {
  std::vector<models::ShapePathPoint> points;
  bool closed = false;
  std::optional<compositor::ShapeStrokeStyle> stroke;  // width in 1080-line units
  Rgba8 fill{0, 0, 0, 0};
  float unit_scale = 1.0f;
};
// Two abutting clips inside a transition window. The sides are owned and copied deeply.
struct TransitionBlendContent {
  std::string transition_id;
  std::unique_ptr<ResolvedLayer> from;
  std::unique_ptr<ResolvedLayer> to;
  float progress = 0.0f;

  TransitionBlendContent() = default;
  TransitionBlendContent(std::string id, ResolvedLayer f, ResolvedLayer t, float p);
  TransitionBlendContent(const TransitionBlendContent& o);
  TransitionBlendContent& operator=(const TransitionBlendContent& o);
  TransitionBlendContent(TransitionBlendContent&&) noexcept = default;
  TransitionBlendContent& operator=(TransitionBlendContent&&) noexcept = default;
  ~TransitionBlendContent();
};

using ResolvedContent = std::variant<MediaVideoContent, MediaImageContent, StickerContent, LottieContent,
                                     TextContent, SolidColorContent, AdjustmentContent, SdfShapeContent,
                                     VectorPathContent, TransitionBlendContent>;

struct ResolvedLayer {
  std::optional<models::ClipId> clip;  // absent for a transition layer
  std::vector<ResolvedEffect> effects;
  std::optional<models::Lut> lut;
  ResolvedContent content = AdjustmentContent{};
  std::optional<models::ChromaKey> chroma_key;
  std::optional<models::Mask> mask;
  std::array<float, 2> position{0.0f, 0.0f};  // canvas pixels from the top-left
  std::array<float, 2> anchor{0.5f, 0.5f};    // fractions of the layer
  std::array<float, 4> uv_rect{0.0f, 0.0f, 1.0f, 1.0f};
  LayerSize size = PixelsSize{};
  std::optional<ClipGrade> grade;
  float rotation = 0.0f;  // radians, clockwise
  float opacity = 1.0f;
};

struct ResolvedScene {
  std::vector<ResolvedLayer> layers;  // bottom first
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  Rgba8 background{0, 0, 0, 255};
};

// A clip's transform at one instant: position in canvas fractions from the centre, anchor in
// layer fractions, uniform scale, rotation in degrees clockwise, opacity.
struct TransformSample {
  std::array<float, 2> position{0.0f, 0.0f};
  std::array<float, 2> anchor_point{0.5f, 0.5f};
  float scale = 1.0f;
  float rotation = 0.0f;
  float opacity = 1.0f;
};

// What the preview shows in the middle of a gesture; all parts borrowed for one call.
struct LiveOverrides {
  struct Transform {
    models::ClipId clip;
    TransformSample sample;
  };
  struct GeneratorOverride {
    models::ClipId clip;
    const models::Generator* generator = nullptr;
  };
  struct Look {
    models::ClipId clip;
    const models::Filter* filter = nullptr;  // none: no filter
    const models::ColorAdjustments* adjust = nullptr;
  };
  std::optional<Transform> transform;
  std::optional<GeneratorOverride> generator;
  std::optional<Look> look;
};

// --- resolving ---

core::Result<ResolvedScene, RenderError> resolve_timeline_at(const models::Project& project, core::RationalTime time,
                                                             const LiveOverrides& overrides);
// Canvas size in pixels: fixed aspects from 1080 lines; "auto" follows the largest footage.
std::pair<std::uint32_t, std::uint32_t> resolve_canvas_aspect(const models::Project& project);
// One clip's layer at a tick of the timeline rate; none when it shows nothing then.
core::Result<std::optional<ResolvedLayer>, RenderError> resolve_clip_layer(const models::Project& project,
                                                                           const models::Clip& clip,
                                                                           core::RationalTime time,
                                                                           const LiveOverrides& overrides,
                                                                           float canvas_width, float canvas_height);
// Generated content placed with `placement` (position, anchor, rotation, opacity, crop, grade
// already set); none when the generator draws nothing.
std::optional<ResolvedLayer> resolve_generated_content(const models::Generator& generator, ResolvedLayer placement,
                                                       float scale, float canvas_width, float canvas_height,
                                                       const std::vector<models::EffectInstance>& effects,
                                                       std::int64_t local_tick, double local_seconds);
std::vector<ResolvedEffect> evaluate_clip_effects(const std::vector<models::EffectInstance>& effects, double tick);

// --- looks and animations ---

// Channel deltas of a catalogue filter at full intensity (brightness, contrast, saturation,
// exposure, temperature, tint); none for an unknown id.
std::optional<ClipGrade> filter_preset_grade(std::string_view id) noexcept;
std::optional<ClipGrade> resolve_clip_grade(const models::Filter* filter, const models::ColorAdjustments& adjust) noexcept;
// Entrance, exit and combo presets applied to a clip's evaluated transform.
TransformSample apply_clip_animations(const models::Clip& clip, TransformSample sample, std::int64_t local_tick,
                                      std::int32_t rate_num, std::int32_t rate_den, double local_time);

// --- fitting a scene to an output size ---

void scene_downscale_to_fit(ResolvedScene& scene, std::uint32_t max_width, std::uint32_t max_height);
void scene_letterbox_to(ResolvedScene& scene, std::uint32_t width, std::uint32_t height);

}  // namespace velmora::render
