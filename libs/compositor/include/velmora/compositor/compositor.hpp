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

// A frame submitted to the GPU and not yet read back.
struct FrameTicket {
  std::uint64_t id = 0;
};

// Where the last frame's time went, in milliseconds of the calling thread: uploading and
// recording the layers, the GPU's work until its fence (the whole draw on a software device),
// and copying the result out of the mapped memory into the sink.
struct FrameStats {
  double upload_ms = 0.0;
  double gpu_ms = 0.0;
  double readback_ms = 0.0;
};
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
  FrameStats last_frame_stats() const;

 private:
  friend Compositor compositor_build_pipelines(const GpuContext&);
  friend core::Result<void, CompositorError> compositor_render_frame(Compositor&, const GpuContext&,
                                                                     const FrameCanvas&,
                                                                     std::span<const CompositorPass>, core::FrameSink&);
  friend core::Result<FrameTicket, CompositorError> compositor_submit_frame_nv12(Compositor&, const GpuContext&,
                                                                                 const FrameCanvas&,
                                                                                 std::span<const CompositorPass>);
  friend core::Result<void, CompositorError> compositor_read_frame_nv12(Compositor&, FrameTicket,
                                                                        core::Nv12FrameSink&);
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

// The same frame read back as NV12 for the encoder: the canvas is converted on the GPU to
// BT.709 limited-range luma and 2 × 2-averaged chroma, byte for byte what media::rgba_to_nv12
// gives for the RGBA the sink above would receive, and only those 1.5 bytes a pixel leave the
// GPU. The canvas must have an even width and height.
core::Result<void, CompositorError> compositor_render_frame_nv12(Compositor& compositor,
                                                                 const GpuContext& context,
                                                                 const FrameCanvas& canvas,
                                                                 std::span<const CompositorPass> passes,
                                                                 core::Nv12FrameSink& sink);

// Frames in flight, for a caller that prepares the next frame while the GPU draws this one:
// submit returns at once with a ticket; read waits for that frame and copies it into the sink.
// Frames are read in the order they were submitted, at most kNv12FramesInFlight are in flight,
// and no other frame may be rendered while one is. The pass list is only borrowed by submit.
inline constexpr std::size_t kNv12FramesInFlight = 2;
core::Result<FrameTicket, CompositorError> compositor_submit_frame_nv12(Compositor& compositor,
                                                                       const GpuContext& context,
                                                                       const FrameCanvas& canvas,
                                                                       std::span<const CompositorPass> passes);
core::Result<void, CompositorError> compositor_read_frame_nv12(Compositor& compositor, FrameTicket ticket,
                                                               core::Nv12FrameSink& sink);

// Padded readback row for a canvas width: ceil(width / 64) × 256.
std::uint32_t readback_padded_row(std::uint32_t width) noexcept;

}  // namespace velmora::compositor
