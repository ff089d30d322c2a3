#include "layers.hpp"

#include "uniforms.hpp"

namespace velmora::compositor::detail {
namespace {

using core::err;

VkDescriptorSetLayout set_layout(FrameRecorder& rec, LayerPipelineKind kind) {
  return rec.pipes().layer[static_cast<std::size_t>(kind)].set_layout;
}

core::Result<PreparedLayer, CompositorError> prepare_bitmap(FrameRecorder& rec, const CompositorLayer& layer,
                                                            const core::RgbaImage& image) {
  const std::uint32_t w = image.width;
  const std::uint32_t h = image.height;
  if (w == 0 || h == 0) {
    return err(CompositorError::malformed_frame("rgba bitmap is " + std::to_string(w) + "x" + std::to_string(h)));
  }
  const std::uint64_t pixels = static_cast<std::uint64_t>(w) * h;
  if (pixels >= (std::uint64_t{1} << 62)) return err(CompositorError::malformed_frame("rgba bitmap size overflow"));
  if (image.pixels.size() < pixels * 4) {
    return err(CompositorError::malformed_frame("rgba bitmap: " + std::to_string(image.pixels.size()) +
                                                " bytes < " + std::to_string(w) + "\u00d7" + std::to_string(h) +
                                                "\u00d74"));
  }
  if (!fits_texture_limit(rec.dev(), w, h)) {
    return err(CompositorError::unsupported_frame(
        "rgba bitmap " + std::to_string(w) + "x" + std::to_string(h) + " exceeds the device's texture limit of " +
        std::to_string(rec.dev().limits.maxImageDimension2D)));
  }
  auto tex = rec.upload_texture_with(VK_FORMAT_R8G8B8A8_UNORM, w, h, 4, "velmora.rgba.tex", [&](std::uint8_t* dst) {
    premultiply_rgba(image.pixels.data(), dst, static_cast<std::size_t>(pixels));
  });
  const auto& pipes = rec.pipes();
  const auto placement = pack_rgba(layer, rec.width(), rec.height());
  if (layer_needs_fx(layer)) {
    const auto fx = pack_effects(layer);
    auto set = rec.make_set(set_layout(rec, LayerPipelineKind::RgbaFx),
                            {texture_at(0, *tex), sampler_at(1, pipes.layer_sampler), rec.uniform(2, placement),
                             rec.uniform(3, fx)});
    return PreparedLayer{LayerPipelineKind::RgbaFx, set};
  }
  auto set = rec.make_set(set_layout(rec, LayerPipelineKind::Rgba),
                          {texture_at(0, *tex), sampler_at(1, pipes.layer_sampler), rec.uniform(2, placement)});
  return PreparedLayer{LayerPipelineKind::Rgba, set};
}

}  // namespace

bool fits_texture_limit(const Device& dev, std::uint32_t w, std::uint32_t h) {
  return w <= dev.limits.maxImageDimension2D && h <= dev.limits.maxImageDimension2D;
}

core::Result<PreparedLayer, CompositorError> prepare_layer(FrameRecorder& rec, const CompositorLayer& layer) {
  if (std::holds_alternative<FrameContent>(layer.content)) return prepare_frame_layer(rec, layer);
  if (const auto* bitmap = std::get_if<BitmapContent>(&layer.content)) {
    if (bitmap->image == nullptr) return err(CompositorError::malformed_frame("rgba bitmap is 0x0"));
    return prepare_bitmap(rec, layer, *bitmap->image);
  }
  if (const auto* solid = std::get_if<SolidContent>(&layer.content)) {
    const auto block = pack_solid(layer, solid->rgba, rec.width(), rec.height());
    auto set = rec.make_set(set_layout(rec, LayerPipelineKind::Solid), {rec.uniform(0, block)});
    return PreparedLayer{LayerPipelineKind::Solid, set};
  }
  const auto& shape = std::get<SdfShape>(layer.content);
  const auto block = pack_sdf(layer, shape, rec.width(), rec.height());
  auto set = rec.make_set(set_layout(rec, LayerPipelineKind::Sdf), {rec.uniform(0, block)});
  return PreparedLayer{LayerPipelineKind::Sdf, set};
}

void draw_layer(FrameRecorder& rec, const PreparedLayer& prepared, Image& target,
                const std::optional<std::array<float, 4>>& clear) {
  const auto& e = rec.pipes().layer[static_cast<std::size_t>(prepared.kind)];
  rec.draw(target, clear, e.pipeline, e.layout, prepared.set);
}

void draw_layer_onto(FrameRecorder& rec, const PreparedLayer& prepared, Image& canvas) {
  const auto& e = rec.pipes().layer[static_cast<std::size_t>(prepared.kind)];
  rec.draw_in_open(canvas, e.pipeline, e.layout, prepared.set);
}

}  // namespace velmora::compositor::detail
