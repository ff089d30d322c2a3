// The project at one instant turned into a flat scene: canvas, background and one layer per
// visible track at most, bottom first.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "velmora/models/catalogue.hpp"
#include "velmora/models/effect_instance.hpp"
#include "velmora/models/retime.hpp"
#include "velmora/models/text_style.hpp"
#include "velmora/render/scene.hpp"

namespace velmora::render {

using core::err;

TransitionBlendContent::TransitionBlendContent(std::string id, ResolvedLayer f, ResolvedLayer t, float p)
    : transition_id(std::move(id)),
      from(std::make_unique<ResolvedLayer>(std::move(f))),
      to(std::make_unique<ResolvedLayer>(std::move(t))),
      progress(p) {}
TransitionBlendContent::TransitionBlendContent(const TransitionBlendContent& o)
    : transition_id(o.transition_id),
      from(o.from ? std::make_unique<ResolvedLayer>(*o.from) : nullptr),
      to(o.to ? std::make_unique<ResolvedLayer>(*o.to) : nullptr),
      progress(o.progress) {}
TransitionBlendContent& TransitionBlendContent::operator=(const TransitionBlendContent& o) {
  if (this != &o) *this = TransitionBlendContent(o);
  return *this;
}
TransitionBlendContent::~TransitionBlendContent() = default;

namespace {

std::uint32_t even_at_least_two(std::uint32_t v) { return std::max<std::uint32_t>(v & ~1u, 2u); }

Rgba8 rgba8(models::Rgba c) { return {c.r, c.g, c.b, c.a}; }

Rgba8 param_color_at(const models::Param<models::Rgba>& p, double x) { return rgba8(models::param_value_at(p, x)); }

float layer_scale(float canvas, std::uint32_t media) { return canvas / static_cast<float>(media); }

}  // namespace

std::pair<std::uint32_t, std::uint32_t> resolve_canvas_aspect(const models::Project& project) {
  const auto& tl = project.timeline;
  auto fixed = [](float w, float h) -> std::pair<std::uint32_t, std::uint32_t> {
    if (w >= h) return {static_cast<std::uint32_t>(std::lround(w * 1080.0f / h)), 1080u};
    return {1080u, static_cast<std::uint32_t>(std::lround(h * 1080.0f / w))};
  };
  std::pair<std::uint32_t, std::uint32_t> size{1920, 1080};
  switch (tl.canvas.aspect) {
    case models::CanvasAspect::R16x9: size = fixed(16, 9); break;
    case models::CanvasAspect::R9x16: size = fixed(9, 16); break;
    case models::CanvasAspect::R1x1: size = fixed(1, 1); break;
    case models::CanvasAspect::R4x5: size = fixed(4, 5); break;
    case models::CanvasAspect::R21x9: size = fixed(21, 9); break;
    case models::CanvasAspect::Auto: {
      const models::MediaSource* best = nullptr;
      std::uint64_t best_area = 0;
      for (const auto& tid : tl.order) {
        const auto* track = models::timeline_track_by_id(tl, tid);
        if (track == nullptr || track->kind == models::TrackKind::Audio) continue;
        for (const auto& [cid, clip] : track->clips) {
          const auto* m = clip.content.media();
          if (m == nullptr) continue;
          const auto* media = models::project_media_by_id(project, m->media);
          if (media == nullptr || media->is_image || (media->width == 0 && media->has_audio)) continue;
          const std::uint64_t area = std::uint64_t{media->width} * media->height;
          if (best == nullptr || area > best_area) {
            best = media;
            best_area = area;
          }
        }
      }
      if (best != nullptr) size = {best->width, best->height};
      break;
    }
  }
  return {even_at_least_two(size.first), even_at_least_two(size.second)};
}

std::vector<ResolvedEffect> evaluate_clip_effects(const std::vector<models::EffectInstance>& effects, double tick) {
  std::vector<ResolvedEffect> out;
  for (const auto& inst : effects) {
    const auto* def = models::effect_def_by_id(inst.effect_id);
    if (def == nullptr) continue;
    ResolvedEffect e{inst.effect_id, {}};
    e.params.reserve(def->params.size());
    for (const auto& p : def->params) {
      e.params.push_back(models::effect_instance_param_at(inst, p.name, tick).value_or(p.default_value));
    }
    out.push_back(std::move(e));
  }
  return out;
}

std::optional<ResolvedLayer> resolve_generated_content(const models::Generator& generator, ResolvedLayer layer,
                                                       float s, float canvas_width, float canvas_height,
                                                       const std::vector<models::EffectInstance>& effects,
                                                       std::int64_t local_tick, double local_seconds) {
  const float u = canvas_height / 1080.0f;
  const double lf = static_cast<double>(local_tick);
  auto adjustment = [&](bool with_effects, bool with_grade) -> std::optional<ResolvedLayer> {
    if (!with_effects) layer.effects.clear();
    if (!with_grade) layer.grade.reset();
    if (layer.effects.empty() && !layer.lut && !layer.grade) return std::nullopt;
    layer.content = AdjustmentContent{};
    layer.position = {canvas_width / 2.0f, canvas_height / 2.0f};
    layer.anchor = {0.5f, 0.5f};
    layer.uv_rect = {0.0f, 0.0f, 1.0f, 1.0f};
    layer.size = PixelsSize{canvas_width, canvas_height};
    layer.rotation = 0.0f;
    layer.opacity = 1.0f;
    return layer;
  };
  (void)effects;
  const auto& v = generator.variant();
  if (const auto* text = std::get_if<models::Generator::Text>(&v)) {
    std::string content = models::text_case_apply(text->style.case_, text->content);
    if (models::is_blank_text(content)) return std::nullopt;
    compositor::TextRasterStyle style;
    style.family = text->style.font.empty() ? compositor::FontFamily::sans_serif()
                                            : compositor::FontFamily::named(text->style.font);
    style.size = text->style.size * u;
    style.line_height = style.size * text->style.line_spacing;
    style.fill = rgba8(text->style.fill);
    style.align = static_cast<compositor::TextAlign>(text->style.align_h);
    style.wrap_width.reset();
    style.margin = 0;
    layer.content = TextContent{std::move(content), std::move(style)};
    layer.size = ScaleSize{s};
    return layer;
  }
  if (const auto* solid = std::get_if<models::Generator::SolidColor>(&v)) {
    layer.content = SolidColorContent{rgba8(solid->rgba)};
    layer.size = PixelsSize{canvas_width * s, canvas_height * s};
    return layer;
  }
  if (const auto* shape = std::get_if<models::Generator::Shape>(&v)) {
    const float k = u * s;
    const Rgba8 fill = param_color_at(shape->rgba, lf);
    if (const auto* path = shape->shape.as<models::Shape::Path>()) {
      VectorPathContent c;
      c.points = path->path.points;
      c.closed = path->path.closed;
      c.fill = fill;
      if (shape->stroke) {
        c.stroke = compositor::ShapeStrokeStyle{param_color_at(shape->stroke->rgba, lf),
                                                std::max(0.0f, models::param_value_at(shape->stroke->width, lf))};
      }
      c.unit_scale = s > 0.0f ? k / s : k;
      layer.content = std::move(c);
      layer.size = ScaleSize{s};
      return layer;
    }
    std::optional<compositor::ShapeStrokeStyle> stroke;
    if (shape->stroke) {
      stroke = compositor::ShapeStrokeStyle{param_color_at(shape->stroke->rgba, lf),
                                            std::max(0.0f, k * models::param_value_at(shape->stroke->width, lf))};
    }
    const float width = k * models::param_value_at(shape->width, lf);
    const float height = k * models::param_value_at(shape->height, lf);
    if (!(width > 0.0f) || !(height > 0.0f)) return std::nullopt;
    const float r = std::max(0.0f, k * models::param_value_at(shape->corner_radius, lf));
    if (shape->shape.kind() == models::ShapeKind::Rectangle && !stroke && r == 0.0f) {
      layer.content = SolidColorContent{fill};
      layer.size = PixelsSize{width, height};
      return layer;
    }
    SdfShapeContent c;
    c.stroke = stroke;
    c.fill = fill;
    switch (shape->shape.kind()) {
      case models::ShapeKind::Rectangle: c.kind = 0; c.param_a = r; break;
      case models::ShapeKind::Ellipse: c.kind = 1; break;
      case models::ShapeKind::Polygon: {
        const std::uint32_t points = std::max<std::uint32_t>(shape->shape.as<models::Shape::Polygon>()->sides, 3u);
        c.kind = 2;
        c.points = points;
        c.param_b = static_cast<float>(std::cos(std::numbers::pi / static_cast<double>(points)));
        c.param_c = r;
        break;
      }
      case models::ShapeKind::Star: {
        const auto* star = shape->shape.as<models::Shape::Star>();
        c.kind = 2;
        c.points = star->points;
        c.param_b = std::clamp(models::param_value_at(star->inner_ratio, lf), 0.0f, 1.0f);
        c.param_c = r;
        break;
      }
      case models::ShapeKind::Line: c.kind = 3; break;
      case models::ShapeKind::Arrow: c.kind = 4; break;
      case models::ShapeKind::Heart: c.kind = 5; break;
      case models::ShapeKind::Path: break;
    }
    c.edge_margin = stroke ? stroke->width / 2.0f + 2.0f : 2.0f;
    layer.size = PixelsSize{width + 2.0f * c.edge_margin, height + 2.0f * c.edge_margin};
    layer.content = std::move(c);
    return layer;
  }
  if (const auto* sticker = std::get_if<models::Generator::Sticker>(&v)) {
    const auto* def = models::sticker_def_by_id(sticker->asset);
    if (def == nullptr) return std::nullopt;
    layer.content = StickerContent{sticker->asset, local_seconds};
    layer.size = PixelsSize{static_cast<float>(def->width) * u * s, static_cast<float>(def->height) * u * s};
    return layer;
  }
  if (const auto* lottie = std::get_if<models::Generator::Lottie>(&v)) {
    layer.content = LottieContent{lottie->path, local_seconds};
    layer.size = PixelsSize{static_cast<float>(lottie->width) * u * s, static_cast<float>(lottie->height) * u * s};
    return layer;
  }
  if (std::holds_alternative<models::Generator::Effect>(v)) return adjustment(true, false);
  return adjustment(false, true);  // Filter and Adjustment
}

core::Result<std::optional<ResolvedLayer>, RenderError> resolve_clip_layer(const models::Project& project,
                                                                           const models::Clip& clip,
                                                                           core::RationalTime time,
                                                                           const LiveOverrides& overrides,
                                                                           float canvas_width, float canvas_height) {
  const std::int64_t l = models::clip_local_tick_clamped(clip, time.value);
  const double lf = static_cast<double>(l);
  const double local_seconds = core::rational_time_seconds(core::RationalTime(l, time.rate));

  TransformSample sample;
  if (overrides.transform && overrides.transform->clip == clip.id) {
    sample = overrides.transform->sample;
  } else {
    const auto v = models::animated_transform_at(clip.transform, l);
    sample.position = {v.position_x, v.position_y};
    sample.anchor_point = {v.anchor_x, v.anchor_y};
    sample.scale = v.scale;
    sample.rotation = v.rotation;
    sample.opacity = v.opacity;
    sample = apply_clip_animations(clip, sample, l, time.rate.num, time.rate.den, lf);
  }

  ResolvedLayer layer;
  layer.clip = clip.id;
  layer.opacity = std::clamp(sample.opacity, 0.0f, 1.0f);
  layer.rotation = sample.rotation * 0.017453292f;
  float left = clip.crop.x, right = clip.crop.x + clip.crop.w;
  float top = clip.crop.y, bottom = clip.crop.y + clip.crop.h;
  if (clip.flip_h) std::swap(left, right);
  if (clip.flip_v) std::swap(top, bottom);
  layer.uv_rect = {left, top, right, bottom};
  layer.effects = evaluate_clip_effects(clip.effects, lf);
  if (overrides.look && overrides.look->clip == clip.id) {
    static const models::ColorAdjustments kNone{};
    layer.grade = resolve_clip_grade(overrides.look->filter, overrides.look->adjust ? *overrides.look->adjust : kNone);
  } else {
    layer.grade = resolve_clip_grade(clip.filter ? &*clip.filter : nullptr, clip.adjust);
  }
  if (clip.lut && clip.lut->intensity > 0.0f) layer.lut = clip.lut;
  layer.position = {canvas_width * (sample.position[0] + 0.5f), canvas_height * (sample.position[1] + 0.5f)};
  layer.anchor = sample.anchor_point;
  const float s = sample.scale;

  if (const auto* m = clip.content.media()) {
    const auto* media = models::project_media_by_id(project, m->media);
    if (media == nullptr) return std::optional<ResolvedLayer>{};
    if (media->is_image) {
      layer.content = MediaImageContent{m->media};
    } else {
      if (media->width == 0 && media->has_audio) return std::optional<ResolvedLayer>{};
      auto src = models::clip_source_time_at(clip, time);
      if (!src) return err(RenderError::model(std::move(src).error()));
      if (!src->has_value()) return std::optional<ResolvedLayer>{};
      layer.content = MediaVideoContent{**src, m->media};
    }
    float f = 1.0f;
    if (media->width != 0 && media->height != 0) {
      f = std::min(layer_scale(canvas_width, media->width), layer_scale(canvas_height, media->height));
    }
    layer.size = PixelsSize{static_cast<float>(media->width) * f * s, static_cast<float>(media->height) * f * s};
    layer.chroma_key = clip.chroma_key;
    layer.mask = clip.mask;
    return std::optional<ResolvedLayer>(std::move(layer));
  }
  const models::Generator* gen = clip.content.generator();
  if (overrides.generator && overrides.generator->clip == clip.id && overrides.generator->generator != nullptr) {
    gen = overrides.generator->generator;
  }
  return resolve_generated_content(*gen, std::move(layer), s, canvas_width, canvas_height, clip.effects, l,
                                   local_seconds);
}

core::Result<ResolvedScene, RenderError> resolve_timeline_at(const models::Project& project, core::RationalTime time,
                                                             const LiveOverrides& overrides) {
  const auto& tl = project.timeline;
  std::int64_t t = 0;
  if (time.rate.is_valid() && tl.frame_rate.is_valid()) t = core::rational_time_rescale(time, tl.frame_rate);
  const core::RationalTime at(t, tl.frame_rate);

  ResolvedScene scene;
  std::tie(scene.width, scene.height) = resolve_canvas_aspect(project);
  scene.background = {tl.canvas.background.r, tl.canvas.background.g, tl.canvas.background.b, 255};
  const float cw = static_cast<float>(scene.width);
  const float ch = static_cast<float>(scene.height);

  for (const auto& tid : tl.order) {
    const auto* track = models::timeline_track_by_id(tl, tid);
    if (track == nullptr || track->kind == models::TrackKind::Audio || !track->enabled) continue;
    bool done = false;
    for (const auto& tr : track->transitions) {
      const auto* left = models::track_clip_by_id(*track, tr.left);
      if (left == nullptr) return err(RenderError::model(models::ModelError::ClipNotFound{tr.left}));
      const auto* right = models::track_clip_by_id(*track, tr.right);
      if (right == nullptr) return err(RenderError::model(models::ModelError::ClipNotFound{tr.right}));
      const std::int64_t junction = left->timeline.start.value + left->timeline.duration.value;
      if (right->timeline.start.value != junction) continue;
      const std::int64_t s = junction - tr.duration / 2;
      if (t < s || t >= s + tr.duration) continue;
      const std::int64_t from_t = std::clamp(t, left->timeline.start.value, std::max(left->timeline.start.value, junction - 1));
      const std::int64_t to_t =
          std::clamp(t, junction, std::max(junction, junction + right->timeline.duration.value - 1));
      auto from = resolve_clip_layer(project, *left, core::RationalTime(from_t, tl.frame_rate), overrides, cw, ch);
      if (!from) return err(std::move(from).error());
      auto to = resolve_clip_layer(project, *right, core::RationalTime(to_t, tl.frame_rate), overrides, cw, ch);
      if (!to) return err(std::move(to).error());
      if (!from->has_value() || !to->has_value()) break;
      if (std::holds_alternative<AdjustmentContent>((*from)->content) ||
          std::holds_alternative<AdjustmentContent>((*to)->content)) {
        break;
      }
      ResolvedLayer layer;
      layer.position = {cw / 2.0f, ch / 2.0f};
      layer.size = PixelsSize{cw, ch};
      layer.content = TransitionBlendContent(tr.transition_id, std::move(**from), std::move(**to),
                                             static_cast<float>(t - s) / static_cast<float>(tr.duration));
      scene.layers.push_back(std::move(layer));
      done = true;
      break;
    }
    if (done) continue;
    auto clip = models::track_clip_at_tick(*track, at);
    if (!clip) return err(RenderError::model(std::move(clip).error()));
    if (*clip == nullptr) continue;
    auto layer = resolve_clip_layer(project, **clip, at, overrides, cw, ch);
    if (!layer) return err(std::move(layer).error());
    if (layer->has_value()) scene.layers.push_back(std::move(**layer));
  }
  return scene;
}

namespace {

void scale_layer(ResolvedLayer& layer, float s) {
  layer.position[0] *= s;
  layer.position[1] *= s;
  if (auto* px = std::get_if<PixelsSize>(&layer.size)) {
    px->width *= s;
    px->height *= s;
  } else {
    std::get<ScaleSize>(layer.size).factor *= s;
  }
  if (auto* sdf = std::get_if<SdfShapeContent>(&layer.content)) {
    sdf->edge_margin *= s;
    if (sdf->stroke) sdf->stroke->width *= s;
  } else if (auto* path = std::get_if<VectorPathContent>(&layer.content)) {
    path->unit_scale *= s;
  } else if (auto* blend = std::get_if<TransitionBlendContent>(&layer.content)) {
    // The sides are placed on the same canvas, so they follow the scene.
    if (blend->from) scale_layer(*blend->from, s);
    if (blend->to) scale_layer(*blend->to, s);
  }
}

void offset_layer(ResolvedLayer& layer, float ox, float oy) {
  layer.position[0] += ox;
  layer.position[1] += oy;
  if (auto* blend = std::get_if<TransitionBlendContent>(&layer.content)) {
    if (blend->from) offset_layer(*blend->from, ox, oy);
    if (blend->to) offset_layer(*blend->to, ox, oy);
  }
}

}  // namespace

void scene_downscale_to_fit(ResolvedScene& scene, std::uint32_t max_width, std::uint32_t max_height) {
  if (scene.width == 0 || scene.height == 0 || max_width == 0 || max_height == 0) return;
  const float s = std::min({static_cast<float>(max_width) / static_cast<float>(scene.width),
                            static_cast<float>(max_height) / static_cast<float>(scene.height), 1.0f});
  if (!(s < 1.0f) || s == 0.0f) return;
  auto shrink = [s](std::uint32_t v) {
    return std::max<std::uint32_t>(static_cast<std::uint32_t>(std::lround(static_cast<float>(v) * s)), 1u);
  };
  scene.width = shrink(scene.width);
  scene.height = shrink(scene.height);
  for (auto& layer : scene.layers) scale_layer(layer, s);
}

void scene_letterbox_to(ResolvedScene& scene, std::uint32_t width, std::uint32_t height) {
  if (scene.width == 0 || scene.height == 0 || width == 0 || height == 0) return;
  const float w = static_cast<float>(scene.width), h = static_cast<float>(scene.height);
  const float tw = static_cast<float>(width), th = static_cast<float>(height);
  const float s = std::min(tw / w, th / h);
  if (std::isfinite(s) && s != 0.0f) {
    for (auto& layer : scene.layers) scale_layer(layer, s);
  }
  const float ox = (tw - s * w) / 2.0f, oy = (th - s * h) / 2.0f;
  for (auto& layer : scene.layers) offset_layer(layer, ox, oy);
  scene.width = width;
  scene.height = height;
}

}  // namespace velmora::render
