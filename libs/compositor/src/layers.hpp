#pragma once
// Layer preparation: pixels to the GPU, the look into uniform blocks, one of the six layer
// pipelines chosen, and its descriptor set made.

#include "frame.hpp"
#include "velmora/compositor/error.hpp"
#include "velmora/compositor/layer.hpp"
#include "velmora/core/result.hpp"

namespace velmora::compositor::detail {

struct PreparedLayer {
  LayerPipelineKind kind = LayerPipelineKind::Solid;
  VkDescriptorSet set = VK_NULL_HANDLE;
};

core::Result<PreparedLayer, CompositorError> prepare_layer(FrameRecorder& rec, const CompositorLayer& layer);
// Decoded video frames (CPU planes; GPU surfaces are refused on this platform).
core::Result<PreparedLayer, CompositorError> prepare_frame_layer(FrameRecorder& rec, const CompositorLayer& layer);

// Into an offscreen texture in a pass of its own, cleared first.
void draw_layer(FrameRecorder& rec, const PreparedLayer& prepared, Image& target,
                const std::optional<std::array<float, 4>>& clear);
// Onto the canvas, sharing the open pass with the layers before it.
void draw_layer_onto(FrameRecorder& rec, const PreparedLayer& prepared, Image& canvas);

// Checks before a texture of w × h is made: the device's 2D limit.
bool fits_texture_limit(const Device& dev, std::uint32_t w, std::uint32_t h);

}  // namespace velmora::compositor::detail
