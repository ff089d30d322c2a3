#pragma once
// The export's encoding stage on its own thread: H.264 and the frame's audio block run while the
// export thread renders the next frames. Frames are encoded in the order they
// are submitted; the first failure stops the worker and is the one the export reports.

#include <cstdint>
#include <exception>
#include <optional>
#include <thread>
#include <vector>

#include "velmora/core/channel.hpp"
#include "velmora/core/time.hpp"
#include "velmora/media/encoder.hpp"
#include "velmora/render/audio.hpp"
#include "velmora/render/error.hpp"

namespace velmora::render {

struct EncodeJob {
  std::uint64_t index = 0;  // the frame's number: picks its audio block
  media::DecodedFrame frame;
};

class EncodeWorker {
 public:
  EncodeWorker(media::VideoEncoder& encoder, std::optional<AudioMixdown> mix, core::Rational frame_rate);
  ~EncodeWorker();
  EncodeWorker(const EncodeWorker&) = delete;
  EncodeWorker& operator=(const EncodeWorker&) = delete;

  // Queues a rendered frame, waiting while the queue is full; false once the worker has failed.
  bool submit(EncodeJob job);
  // Encodes what is queued, then stops; the worker's failure if it had one.
  std::optional<RenderError> drain();
  // After `submit` refused a frame: the failure that stopped the worker.
  RenderError join_error();
  // Stops on a failure of the export thread; an earlier frame the encoder refused wins.
  RenderError stop_with(RenderError failure);
  // Milliseconds spent in the video encoder and in mixing and encoding audio; read once the
  // worker has stopped.
  double encode_ms() const noexcept { return encode_ms_; }
  double audio_ms() const noexcept { return audio_ms_; }

 private:
  void stop() noexcept;
  void run(core::Receiver<EncodeJob> jobs);
  std::optional<RenderError> encode(EncodeJob& job);

  media::VideoEncoder& encoder_;
  std::optional<AudioMixdown> mix_;
  core::Rational frame_rate_;
  std::vector<float> samples_;
  double encode_ms_ = 0.0;  // written by the worker, read after the join
  double audio_ms_ = 0.0;
  std::optional<RenderError> failure_;  // written by the worker, read after the join
  std::exception_ptr thrown_;           // likewise
  std::optional<core::Sender<EncodeJob>> jobs_;
  std::thread thread_;
};

}  // namespace velmora::render
