#pragma once
// The export thread's share of each frame. A plain frame from the decode-ahead thread is ready at
// once; any other is composited and submitted to the GPU, and read back as NV12 only after the
// next frame has been submitted, so that the GPU draws frame N + 1 while frame N is read back.
// Frames come out in order, in planes from the export's own pool that return to it once the
// encoder is done with them.

#include <memory>
#include <optional>
#include <vector>

#include "decode_ahead.hpp"
#include "encode_worker.hpp"
#include "velmora/core/byte_pool.hpp"
#include "velmora/core/frame_sink.hpp"
#include "velmora/render/export.hpp"

namespace velmora::render {

class ExportFrames {
 public:
  ExportFrames();
  // Reads back a frame still in flight: the renderer may serve other callers afterwards.
  ~ExportFrames();
  ExportFrames(const ExportFrames&) = delete;
  ExportFrames& operator=(const ExportFrames&) = delete;

  // Starts `job`'s frame from `ahead`. Appends to `ready`, in order, the frames that are now
  // complete: the one in flight before this one, and this one when it needed no compositing.
  // On failure the frames before it are in `ready` all the same and `job` is left as it was.
  core::Result<void, RenderError> start(Renderer& r, const models::Project& project, AheadFrame ahead, EncodeJob& job,
                                        std::vector<EncodeJob>& ready, ExportStageTimes& times);
  // Reads back the frame in flight, if there is one, into `ready`.
  core::Result<void, RenderError> finish(Renderer& r, std::vector<EncodeJob>& ready, ExportStageTimes& times);

  // The compositor refused a decoder's GPU frames: the frame can be drawn with software decoding.
  bool needs_software_decoding(const Renderer& r, const RenderError& error) const;
  // Switches the renderer to software decoding for good (its decoders are closed) and draws the
  // last started frame again, appending it to `ready`. The decode-ahead thread must be stopped.
  core::Result<void, RenderError> again_in_software(Renderer& r, const models::Project& project, EncodeJob& job,
                                                    std::vector<EncodeJob>& ready);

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
  struct InFlight {
    compositor::FrameTicket ticket;
    EncodeJob job;
  };

  Renderer* renderer_ = nullptr;  // of the frame in flight
  ResolvedScene scene_;           // the last composited scene, kept for a retry
  std::optional<InFlight> in_flight_;
  Sink sink_;
};

}  // namespace velmora::render
