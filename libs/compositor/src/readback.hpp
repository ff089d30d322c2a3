#pragma once
// One frame's way off the GPU, shared by the RGBA and the NV12 readback: the passes recorded,
// the command buffer submitted and waited for, and the host's view of the mapped memory.

#include <chrono>
#include <span>

#include "frame.hpp"
#include "velmora/compositor/error.hpp"
#include "velmora/compositor/layer.hpp"
#include "velmora/core/result.hpp"

namespace velmora::compositor::detail {

// Records the clear and every pass into the frame's command buffer (begun here), leaving the
// canvas drawn and no render pass open. A failing layer abandons the frame unsubmitted.
core::Result<void, CompositorError> record_passes(CompositorState& s, const FrameCanvas& canvas,
                                                  std::span<const CompositorPass> passes);
// Ends the command buffer, submits it and waits for it within the wait timeout. A failure
// retires or drops the frame's objects and the canvas target, as a failed readback must.
core::Result<void, CompositorError> submit_and_wait(CompositorState& s);

// Makes transfer and compute writes to `buffer` visible to the host after the fence.
void host_read_barrier(VkCommandBuffer cmd, VkBuffer buffer);
// Invalidates the host's cache of a mapped buffer that is not coherent.
void invalidate_for_host(const Buffer& buffer);

inline double elapsed_ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace velmora::compositor::detail
