#pragma once
// The GPU frame compositor: clears a canvas to its background, draws the pass list bottom first
// (layers, canvas-wide grades, transitions; effects, LUTs and transitions go through three
// canvas-sized offscreen textures), and reads the canvas back into a FrameSink.
//
// Calling order: gpu_context_new once, compositor_build_pipelines once with that context, then
// compositor_render_frame per frame on the owning thread. Every GPU wait after device creation
// is bounded by the compositor's wait timeout; a frame that does not finish in time fails with
// BufferMap and its GPU objects are retired until the device is done with them.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "velmora/compositor/error.hpp"
#include "velmora/core/frame_sink.hpp"
#include "velmora/compositor/gpu_context.hpp"
#include "velmora/compositor/layer.hpp"
#include "velmora/core/result.hpp"

namespace velmora::compositor {

namespace detail {
struct CompositorState;
}

inline constexpr std::size_t kLutTextureCacheLimit = 32;
inline constexpr std::chrono::nanoseconds kDefaultGpuWaitTimeout = std::chrono::seconds(20);

class Compositor {
 public:
  Compositor(Compositor&&) noexcept;
  Compositor& operator=(Compositor&&) noexcept;
  ~Compositor();

  void set_gpu_wait_timeout(std::chrono::nanoseconds timeout);

  // Inspection, for tests and diagnostics.
  std::size_t lut_cache_size() const;
  bool has_canvas_target() const;
  // Bytes per row of the readback buffer: width × 4 rounded up to a multiple of 256.
  std::uint32_t readback_row_pitch() const;
  // The device exposes no zero-copy decoder-texture importer on this platform.
  bool has_zero_copy_importer() const;

 private:
  friend Compositor compositor_build_pipelines(const GpuContext&);
  friend core::Result<void, CompositorError> compositor_render_frame(Compositor&, const GpuContext&,
                                                                     const FrameCanvas&,
                                                                     std::span<const CompositorPass>, core::FrameSink&);
  Compositor();
  std::unique_ptr<detail::CompositorState> state;
};

// Builds every pipeline, layout and sampler once. A shader or pipeline the driver rejects is a
// broken invariant and stops the program.
Compositor compositor_build_pipelines(const GpuContext& context);

// On success the sink has received exactly width × height × 4 bytes. A failing layer leaves the
// sink untouched.
core::Result<void, CompositorError> compositor_render_frame(Compositor& compositor,
                                                            const GpuContext& context,
                                                            const FrameCanvas& canvas,
                                                            std::span<const CompositorPass> passes,
                                                            core::FrameSink& sink);

// Padded readback row for a canvas width: ceil(width / 64) × 256.
std::uint32_t readback_padded_row(std::uint32_t width) noexcept;

}  // namespace velmora::compositor
