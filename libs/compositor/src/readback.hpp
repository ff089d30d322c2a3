#pragma once
// One frame's way off the GPU, shared by the RGBA and the NV12 readback: the passes recorded,
// the command buffer submitted and waited for, and the host's view of the mapped memory.

#include <chrono>
#include <memory>
#include <optional>
#include <span>

#include "frame.hpp"
#include "velmora/compositor/error.hpp"
#include "velmora/compositor/layer.hpp"
#include "velmora/core/result.hpp"

namespace velmora::compositor::detail {

// A LUT that is the frame's last step, left for the readback to apply as it reads the frame.
struct FoldedLut {
  std::shared_ptr<LutTexture> texture;
  float intensity = 1.0f;
};

// Records the clear and every pass into the frame's command buffer (begun here), leaving the
// frame drawn (in CompositorState::result) and no render pass open. With `fold_final_lut`, a
// final canvas-wide grade that is only a LUT is not drawn but handed back for the readback to
// apply. A failing layer abandons the frame unsubmitted.
core::Result<std::optional<FoldedLut>, CompositorError> record_passes(CompositorState& s, const FrameCanvas& canvas,
                                                                      std::span<const CompositorPass> passes,
                                                                      bool fold_final_lut);
// Ends the frame's command buffer and submits it without waiting; the frame joins those in
// flight under the returned ticket. A failed submission drops the frame and the canvas target.
core::Result<std::uint64_t, CompositorError> submit_frame(CompositorState& s);
// Waits (within the wait timeout) for the oldest frame in flight, which must be `ticket`, and
// returns its resources for reading; they are reused once the next frame is recorded. A frame
// that does not finish is retired with the canvas target and offscreen pool.
core::Result<FrameResources*, CompositorError> wait_frame(CompositorState& s, std::uint64_t ticket);

// Makes transfer and compute writes to `buffer` visible to the host after the fence.
void host_read_barrier(VkCommandBuffer cmd, VkBuffer buffer);
// Invalidates the host's cache of a mapped buffer that is not coherent.
void invalidate_for_host(const Buffer& buffer);

inline double elapsed_ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace velmora::compositor::detail
