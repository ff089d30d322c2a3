// One resolved scene turned into compositor input and drawn: every layer's pixels fetched
// through the renderer's caches, the pass list built in layer order, the frame composited into
// the caller's sink, and its timings kept and logged.

#include <algorithm>
#include <chrono>
#include <functional>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"
#include "velmora/core/utf8.hpp"
#include "velmora/render/realize.hpp"

namespace velmora::render {

using core::err;

namespace {

constexpr std::string_view kRealizeTarget = "velmora_render::render::realize";
constexpr std::string_view kCacheTarget = "velmora_render::render::media_cache";

// The effects the compositor knows, by id, with their parameter names in catalogue order.
struct EffectLayout {
  std::string_view id;
  std::initializer_list<std::string_view> params;
};
const EffectLayout kEffectParamLayouts[] = {
    {"gaussian_blur", {"radius"}},   {"vignette", {"amount"}},
    {"sharpen", {"amount"}},         {"pixelate", {"size"}},
    {"glitch", {"amount", "seed"}},  {"chromatic_aberration", {"amount"}},
    {"grain", {"amount", "seed"}},   {"glow", {"threshold", "intensity"}},
    {"zoom_blur", {"amount"}},       {"mirror", {"mode"}},
};

struct VideoItem { media::DecodedFrame frame; };
struct StillItem { models::MediaId media; };
struct StickerItem { std::string asset; std::size_t index = 0; };
struct LottieItem { std::string path; std::uint64_t frame = 0; };
struct BitmapItem { core::RgbaImage image; };
struct SolidItem { Rgba8 rgba; };
struct ShapeItem { compositor::SdfShape shape; };

struct LayerItem {
  std::variant<VideoItem, StillItem, StickerItem, LottieItem, BitmapItem, SolidItem, ShapeItem> content;
  std::array<float, 2> centre{0.0f, 0.0f};
  float width = 0.0f;
  float height = 0.0f;
  float rotation = 0.0f;
  float opacity = 1.0f;
  std::array<float, 4> uv_rect{0.0f, 0.0f, 1.0f, 1.0f};
  std::optional<compositor::CompositorChromaKey> chroma_key;
  std::optional<compositor::LayerMask> mask;
  std::optional<ClipGrade> grade;
  std::optional<std::pair<std::string, float>> lut;
  std::vector<ResolvedEffect> effects;
};
struct TransitionItem {
  std::string id;
  LayerItem from;
  LayerItem to;
  float progress = 0.0f;
};
struct GradeItem {
  std::vector<ResolvedEffect> effects;
  std::optional<std::pair<std::string, float>> lut;
  std::optional<ClipGrade> grade;
};
using RealizedItem = std::variant<LayerItem, TransitionItem, GradeItem>;

double elapsed_ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

constexpr std::string_view kNotUtf8Text = "stream did not contain valid UTF-8";

// Loads and caches a LUT table on first use; a failure is reported once and remembered.
std::optional<std::pair<std::string, float>> lut_reference(Renderer& r, const std::optional<models::Lut>& lut) {
  if (!lut) return std::nullopt;
  auto it = r.luts.find(lut->path);
  if (it == r.luts.end()) {
    std::optional<compositor::CubeLut> table;
    std::ifstream in(lut->path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in) {
      core::log_warn(kCacheTarget, "LUT '" + lut->path + "' failed to read: " + IoError::from_errno(errno).message);
    } else if (!core::utf8_valid(text.view())) {
      // A LUT is a text file: other bytes make it unreadable, whatever the parser would say.
      core::log_warn(kCacheTarget, "LUT '" + lut->path + "' failed to read: " + std::string(kNotUtf8Text));
    } else {
      auto parsed = compositor::parse_cube_lut(text.str());
      if (!parsed) {
        core::log_warn(kCacheTarget, "LUT '" + lut->path + "' failed to parse: " + parsed.error().display());
      } else {
        table = std::move(*parsed);
      }
    }
    it = r.luts.emplace(lut->path, std::move(table)).first;
  }
  if (!it->second) return std::nullopt;
  return std::make_pair(lut->path, lut->intensity);
}

std::array<float, 2> display_size(const ResolvedLayer& layer, const LayerItem& item, float cw, float ch) {
  const bool natural = std::holds_alternative<BitmapItem>(item.content);
  if (natural) {
    const auto& img = std::get<BitmapItem>(item.content).image;
    const float f = std::holds_alternative<ScaleSize>(layer.size) ? std::get<ScaleSize>(layer.size).factor : 1.0f;
    return {static_cast<float>(img.width) * f, static_cast<float>(img.height) * f};
  }
  if (const auto* px = std::get_if<PixelsSize>(&layer.size)) return {px->width, px->height};
  return {cw, ch};
}

void place(LayerItem& item, const ResolvedLayer& layer, float cw, float ch) {
  const auto [w, h] = display_size(layer, item, cw, ch);
  item.width = w;
  item.height = h;
  item.centre = layer_centre(layer, w, h);
  item.rotation = layer.rotation;
  item.opacity = layer.opacity;
  item.uv_rect = layer.uv_rect;
  item.grade = layer.grade;
  item.effects = layer.effects;
  if (layer.chroma_key) {
    const auto& k = *layer.chroma_key;
    item.chroma_key = compositor::CompositorChromaKey{
        {static_cast<float>(k.rgb.r) / 255.0f, static_cast<float>(k.rgb.g) / 255.0f, static_cast<float>(k.rgb.b) / 255.0f},
        k.strength,
        k.shadow};
  }
  if (layer.mask) {
    item.mask = compositor::LayerMask{static_cast<std::uint32_t>(layer.mask->kind), layer.mask->feather,
                                      layer.mask->invert ? 1u : 0u};
  }
}


struct Realizer {
  Renderer& r;
  const models::Project& project;
  float cw;
  float ch;
  bool fast;
  FetchedVideoFrames* fetched = nullptr;
  double decode_ms = 0.0;
  std::unordered_map<models::MediaId, std::uint32_t> occurrences;

  core::Result<media::DecodedFrame, RenderError> video_frame(const VideoRequest& request) {
    if (fetched != nullptr) {
      const auto it = std::find_if(fetched->begin(), fetched->end(),
                                   [&](const FetchedVideoFrame& f) { return f.request == request; });
      if (it != fetched->end()) {
        auto frame = std::move(it->frame);
        fetched->erase(it);
        return frame;
      }
    }
    return media_video_frame(r, project, request.media, request.slot, request.time, fast);
  }

  // The content of one layer; none when the layer is skipped. `side` applies a transition
  // side's stricter rules.
  core::Result<std::optional<LayerItem>, RenderError> content(const ResolvedLayer& layer, bool side) {
    using Opt = std::optional<LayerItem>;
    LayerItem item;
    if (const auto* v = std::get_if<MediaVideoContent>(&layer.content)) {
      std::uint32_t slot = 0;
      if (!side) slot = occurrences[v->media];
      const auto start = std::chrono::steady_clock::now();
      auto frame = video_frame(VideoRequest{v->media, slot, v->time});
      decode_ms += elapsed_ms(start);
      if (!frame) return err(std::move(frame).error());
      if (!side) occurrences[v->media] += 1;
      item.content = VideoItem{std::move(*frame)};
    } else if (const auto* still = std::get_if<MediaImageContent>(&layer.content)) {
      if (auto ok = ensure_still_image(r, project, still->media); !ok) return err(std::move(ok).error());
      item.content = StillItem{still->media};
    } else if (const auto* sticker = std::get_if<StickerContent>(&layer.content)) {
      const auto* def = models::sticker_def_by_id(sticker->asset);
      if (def == nullptr) {
        if (side) return err(RenderError::unsupported("unknown sticker asset"));
        return Opt{};
      }
      if (auto ok = ensure_sticker_animation(r, *def); !ok) return err(std::move(ok).error());
      const auto& anim = r.stickers.at(sticker->asset);
      item.content = StickerItem{sticker->asset, animation_frame_index(anim, sticker->local_time)};
    } else if (const auto* lottie = std::get_if<LottieContent>(&layer.content)) {
      auto n = lottie_frame(r, lottie->path, lottie->local_time);
      if (!n) {
        if (!side) return Opt{};
        item.content = SolidItem{{0, 0, 0, 0}};
      } else {
        item.content = LottieItem{lottie->path, *n};
      }
    } else if (const auto* text = std::get_if<TextContent>(&layer.content)) {
      auto image = compositor::text_image_cached(r.text, text->text, text->style);
      if (image.width == 0 || image.height == 0) {
        if (side) return err(RenderError::unsupported("empty text layer"));
        return Opt{};
      }
      item.content = BitmapItem{std::move(image)};
    } else if (const auto* solid = std::get_if<SolidColorContent>(&layer.content)) {
      item.content = SolidItem{solid->rgba};
    } else if (const auto* path = std::get_if<VectorPathContent>(&layer.content)) {
      compositor::RasterPath raster;
      raster.closed = path->closed;
      for (const auto& p : path->points) {
        raster.points.push_back({{p.anchor.x, p.anchor.y}, {p.handle_in.x, p.handle_in.y}, {p.handle_out.x, p.handle_out.y}});
      }
      compositor::ShapeRasterStyle style;
      style.stroke = path->stroke;
      style.fill = path->fill;
      auto image = compositor::rasterize_shape_path(r.shapes, raster, style, path->unit_scale);
      if (image.width == 0 || image.height == 0) {
        if (side) return err(RenderError::unsupported("degenerate path layer"));
        return Opt{};
      }
      item.content = BitmapItem{std::move(image)};
    } else if (const auto* sdf = std::get_if<SdfShapeContent>(&layer.content)) {
      compositor::SdfShape shape;
      shape.stroke = sdf->stroke;
      shape.fill = sdf->fill;
      shape.params.kind = sdf->kind;
      shape.params.points = sdf->points;
      shape.params.inner_fraction = sdf->kind == 2 ? sdf->param_b : 0.0f;
      shape.params.corner_radius = sdf->kind == 0 ? sdf->param_a : sdf->param_c;
      item.content = ShapeItem{shape};
    } else if (std::holds_alternative<AdjustmentContent>(layer.content)) {
      return err(RenderError::unsupported("nested canvas pass"));  // only reached on a side
    } else {
      return err(RenderError::unsupported("nested transitions"));  // only reached on a side
    }
    place(item, layer, cw, ch);
    if (auto* shape = std::get_if<ShapeItem>(&item.content)) {
      const float margin = std::get<SdfShapeContent>(layer.content).edge_margin;
      shape->shape.half_extents = {std::max(item.width / 2.0f - margin, 0.0f),
                                   std::max(item.height / 2.0f - margin, 0.0f)};
    }
    return Opt{std::move(item)};
  }
};

std::vector<compositor::EffectRef> to_effect_refs(const std::vector<ResolvedEffect>& effects) {
  std::vector<compositor::EffectRef> out;
  for (auto& [id, values] : collect_compositor_effects(effects)) out.push_back({std::string(id), std::move(values)});
  return out;
}

std::optional<compositor::LutRef> lut_ref(const Renderer& r, const std::optional<std::pair<std::string, float>>& lut) {
  if (!lut) return std::nullopt;
  const auto& table = r.luts.at(lut->first);
  if (!table) {
    core::fatal(kRealizeTarget, "internal error: entered unreachable code: realized LUT reference without a loaded table");
  }
  return compositor::LutRef{lut->first, &*table, lut->second};
}

compositor::CompositorLayer to_compositor_layer(const Renderer& r, const LayerItem& item) {
  compositor::CompositorLayer out;
  std::array<float, 2> size{item.width, item.height};
  if (const auto* v = std::get_if<VideoItem>(&item.content)) {
    out.content = compositor::FrameContent{&v->frame};
    // The compositor turns the quad by the frame's quarter turns; the quad is therefore sized
    // as the stored (unturned) picture so that it fills the displayed box upright.
    if (v->frame.rotation == 1 || v->frame.rotation == 3) size = {item.height, item.width};
  } else if (const auto* s = std::get_if<StillItem>(&item.content)) {
    out.content = compositor::BitmapContent{&r.stills.at(s->media)};
  } else if (const auto* st = std::get_if<StickerItem>(&item.content)) {
    const auto& frames = r.stickers.at(st->asset).frames;
    if (st->index >= frames.size()) core::fatal(kRealizeTarget, "sticker frame index out of range");
    out.content = compositor::BitmapContent{&frames[st->index]};
  } else if (const auto* l = std::get_if<LottieItem>(&item.content)) {
    const auto& entry = r.lotties.at(l->path);
    if (!entry) core::fatal(kRealizeTarget, "internal error: entered unreachable code: realized lottie layer without a loaded player");
    out.content = compositor::BitmapContent{&entry->frames.at(l->frame).first};
  } else if (const auto* b = std::get_if<BitmapItem>(&item.content)) {
    out.content = compositor::BitmapContent{&b->image};
  } else if (const auto* solid = std::get_if<SolidItem>(&item.content)) {
    out.content = compositor::SolidContent{solid->rgba};
  } else {
    out.content = std::get<ShapeItem>(item.content).shape;
  }
  out.centre = item.centre;
  out.size = size;
  out.rotation = item.rotation;
  out.opacity = item.opacity;
  out.uv_rect = item.uv_rect;
  out.mask = item.mask;
  out.chroma_key = item.chroma_key;
  out.grade = item.grade;
  out.effects = to_effect_refs(item.effects);
  out.lut = lut_ref(r, item.lut);
  return out;
}

}  // namespace

std::size_t decoders_needed(const ResolvedScene& scene) {
  struct Uses {
    std::size_t ordinary = 0;
    bool side = false;
  };
  std::unordered_map<models::MediaId, Uses> uses;
  const auto note = [&](const ResolvedLayer& layer, bool side) {
    if (const auto* v = std::get_if<MediaVideoContent>(&layer.content)) {
      Uses& u = uses[v->media];
      if (side) {
        u.side = true;
      } else {
        u.ordinary += 1;
      }
    }
  };
  for (const auto& layer : scene.layers) {
    if (const auto* blend = std::get_if<TransitionBlendContent>(&layer.content)) {
      note(*blend->from, true);
      note(*blend->to, true);
    } else {
      note(layer, false);
    }
  }
  std::size_t total = 0;
  for (const auto& [media, u] : uses) total += std::max<std::size_t>(u.ordinary, u.side ? 1 : 0);
  return total;
}

std::optional<std::pair<std::string_view, std::vector<float>>> lookup_effect_layout(const ResolvedEffect& effect) {
  for (const auto& row : kEffectParamLayouts) {
    if (row.id.size() == effect.effect_id.size() && row.id == effect.effect_id) {
      return std::make_pair(row.id, effect.params);
    }
  }
  return std::nullopt;
}

std::vector<std::pair<std::string_view, std::vector<float>>> collect_compositor_effects(
    const std::vector<ResolvedEffect>& effects) {
  std::vector<std::pair<std::string_view, std::vector<float>>> out;
  for (const auto& e : effects) {
    if (auto found = lookup_effect_layout(e)) out.push_back(std::move(*found));
  }
  return out;
}

std::array<float, 2> layer_centre(const ResolvedLayer& layer, float width, float height) {
  const float ox = (0.5f - layer.anchor[0]) * width;
  const float oy = (0.5f - layer.anchor[1]) * height;
  if (ox == 0.0f && oy == 0.0f) return layer.position;
  const float c = std::cos(layer.rotation), s = std::sin(layer.rotation);
  return {layer.position[0] + ox * c - oy * s, layer.position[1] + ox * s + oy * c};
}

namespace {

// Realises the scene and hands the pass list to `draw`, which composites it into the caller's sink.
using Draw = std::function<core::Result<void, compositor::CompositorError>(const compositor::FrameCanvas&,
                                                                           std::span<const compositor::CompositorPass>)>;

core::Result<void, RenderError> realize_with(Renderer& r, const models::Project& project, const ResolvedScene& scene,
                                             bool fast_frames, FetchedVideoFrames* fetched, const Draw& draw) {
  const auto start = std::chrono::steady_clock::now();
  r.frame_clock += 1;
  // Every decoder this frame needs stays open together: a smaller bound would close and reopen
  // decoders on every frame.
  if (const std::size_t needed = decoders_needed(scene); r.decoder_limit > 0 && needed > r.decoder_limit) {
    r.decoder_limit = needed;
  }
  Realizer realizer{r,           project, static_cast<float>(scene.width), static_cast<float>(scene.height),
                    fast_frames, fetched, 0.0,                             {}};
  std::vector<RealizedItem> items;
  items.reserve(scene.layers.size());
  for (const auto& layer : scene.layers) {
    auto lut = lut_reference(r, layer.lut);
    if (std::holds_alternative<AdjustmentContent>(layer.content)) {
      items.emplace_back(GradeItem{layer.effects, std::move(lut), layer.grade});
      continue;
    }
    if (const auto* blend = std::get_if<TransitionBlendContent>(&layer.content)) {
      auto from = realizer.content(*blend->from, true);
      if (!from) return err(std::move(from).error());
      auto to = realizer.content(*blend->to, true);
      if (!to) return err(std::move(to).error());
      items.emplace_back(TransitionItem{blend->transition_id, std::move(**from), std::move(**to), blend->progress});
      continue;
    }
    auto item = realizer.content(layer, false);
    if (!item) return err(std::move(item).error());
    if (!item->has_value()) continue;
    (*item)->lut = std::move(lut);
    items.emplace_back(std::move(**item));
  }

  std::vector<compositor::CompositorPass> passes;
  passes.reserve(items.size());
  for (const auto& item : items) {
    if (const auto* layer = std::get_if<LayerItem>(&item)) {
      passes.emplace_back(compositor::LayerPass{to_compositor_layer(r, *layer)});
    } else if (const auto* tr = std::get_if<TransitionItem>(&item)) {
      passes.emplace_back(compositor::TransitionPass{to_compositor_layer(r, tr->from), to_compositor_layer(r, tr->to),
                                                     tr->id, tr->progress});
    } else {
      const auto& g = std::get<GradeItem>(item);
      passes.emplace_back(compositor::CanvasGradePass{g.grade, to_effect_refs(g.effects), lut_ref(r, g.lut)});
    }
  }

  const double realize_ms = elapsed_ms(start);
  const auto composite_start = std::chrono::steady_clock::now();
  const compositor::FrameCanvas canvas{scene.width, scene.height, scene.background};
  auto drawn = draw(canvas, passes);
  if (!drawn) return err(RenderError::compositor(std::move(drawn).error()));
  const double composite_ms = elapsed_ms(composite_start);
  r.timings = {realizer.decode_ms, std::max(realize_ms - realizer.decode_ms, 0.0), composite_ms};
  const double total = realize_ms + composite_ms;
  if (total > 150.0) {
    core::log_info(kRealizeTarget, "slow frame render: " + core::fmt_fixed(total, 0) + " ms",
                   {{"decode_ms", core::fmt_fixed(r.timings.decode_ms, 1)},
                    {"raster_ms", core::fmt_fixed(r.timings.raster_ms, 1)},
                    {"composite_ms", core::fmt_fixed(composite_ms, 1)},
                    {"layers", passes.size()},
                    {"width", scene.width},
                    {"height", scene.height}});
  } else if (core::log_enabled(kRealizeTarget, core::LogLevel::Trace)) {
    core::log_trace(kRealizeTarget, "frame render: " + core::fmt_fixed(total, 1) + " ms",
                    {{"decode_ms", core::fmt_fixed(r.timings.decode_ms, 1)},
                     {"raster_ms", core::fmt_fixed(r.timings.raster_ms, 1)},
                     {"composite_ms", core::fmt_fixed(composite_ms, 1)},
                     {"layers", passes.size()}});
  }
  return {};
}

}  // namespace

core::Result<void, RenderError> realize_scene(Renderer& r, const models::Project& project, const ResolvedScene& scene,
                                              core::FrameSink& sink, bool fast_frames, FetchedVideoFrames* fetched) {
  return realize_with(r, project, scene, fast_frames, fetched, [&](const auto& canvas, auto passes) {
    return compositor::compositor_render_frame(r.compositor, r.gpu, canvas, passes, sink);
  });
}

core::Result<compositor::FrameTicket, RenderError> submit_scene_nv12(Renderer& r, const models::Project& project,
                                                                     const ResolvedScene& scene,
                                                                     FetchedVideoFrames* fetched) {
  compositor::FrameTicket ticket;
  auto submitted = realize_with(r, project, scene, false, fetched,
                                [&](const auto& canvas, auto passes) -> core::Result<void, compositor::CompositorError> {
                                  auto t = compositor::compositor_submit_frame_nv12(r.compositor, r.gpu, canvas, passes);
                                  if (!t) return core::err(std::move(t).error());
                                  ticket = *t;
                                  return {};
                                });
  if (!submitted) return core::err(std::move(submitted).error());
  return ticket;
}

std::vector<VideoRequest> scene_video_requests(const ResolvedScene& scene) {
  std::vector<VideoRequest> out;
  std::unordered_map<models::MediaId, std::uint32_t> occurrences;
  for (const auto& layer : scene.layers) {
    if (const auto* v = std::get_if<MediaVideoContent>(&layer.content)) {
      out.push_back(VideoRequest{v->media, occurrences[v->media]++, v->time});
    } else if (const auto* blend = std::get_if<TransitionBlendContent>(&layer.content)) {
      for (const auto* side : {blend->from.get(), blend->to.get()}) {
        if (const auto* sv = std::get_if<MediaVideoContent>(&side->content)) out.push_back(VideoRequest{sv->media, 0, sv->time});
      }
    }
  }
  return out;
}

}  // namespace velmora::render
