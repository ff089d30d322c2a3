#pragma once
// The export thread's share of each frame: a plain frame from the decode-ahead thread passes
// straight on; any other is composited and read back from the GPU as NV12, into planes from the
// export's own pool that return to it once the encoder is done with them.

#include <memory>

#include "decode_ahead.hpp"
#include "velmora/core/byte_pool.hpp"
#include "velmora/core/frame_sink.hpp"
#include "velmora/render/export.hpp"

namespace velmora::render {

class ExportFrames {
 public:
  ExportFrames();

  // The NV12 picture of `ahead` at the export size (its pts is left to the caller).
  core::Result<media::DecodedFrame, RenderError> next(Renderer& r, const models::Project& project, AheadFrame ahead,
                                                      ExportStageTimes& times);
  // The compositor refused a decoder's GPU frames: the frame can be drawn with software decoding.
  bool needs_software_decoding(const Renderer& r, const RenderError& error) const;
  // Switches the renderer to software decoding for good (its decoders are closed) and
  // composites the last frame again. The decode-ahead thread must be stopped first.
  core::Result<media::DecodedFrame, RenderError> again_in_software(Renderer& r, const models::Project& project);

 private:
  class Sink final : public core::Nv12FrameSink {
   public:
    explicit Sink(std::shared_ptr<core::BytePool> pool) : pool_(std::move(pool)) {}
    core::Nv12Planes allocate(std::uint32_t width, std::uint32_t height) override;
    media::DecodedFrame take() { return std::move(frame_); }

   private:
    std::shared_ptr<core::BytePool> pool_;
    media::DecodedFrame frame_;
  };

  core::Result<media::DecodedFrame, RenderError> composite(Renderer& r, const models::Project& project,
                                                           FetchedVideoFrames* video, ExportStageTimes& times);

  ResolvedScene scene_;  // the last composited scene, kept for a retry
  Sink sink_;
};

}  // namespace velmora::render
