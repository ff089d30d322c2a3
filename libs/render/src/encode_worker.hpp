#pragma once
// The export's encoding stage on its own thread: each frame's picture goes to H.264 and its
// audio block (mixed ahead of time) to AAC while the export thread renders the next frames.
// Frames are encoded in the order they are submitted; the first failure stops the worker and
// is the one the export reports.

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

// One frame's span of the mix: interleaved stereo from sample frame `start`.
struct AudioBlock {
  std::int64_t start = 0;
  std::vector<float> samples;
};

struct EncodeJob {
  std::uint64_t index = 0;
  media::DecodedFrame frame;
  // The frame's audio when the project has any; a mixing failure stops the export once the
  // frame's picture is written.
  std::optional<core::Result<AudioBlock, core::DecodeError>> audio;
};

class EncodeWorker {
 public:
  explicit EncodeWorker(media::VideoEncoder& encoder);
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
  // Milliseconds spent in the video encoder and the audio encoder; read once the worker has
  // stopped.
  double encode_ms() const noexcept { return encode_ms_; }
  double audio_ms() const noexcept { return audio_ms_; }

 private:
  void stop() noexcept;
  void run(core::Receiver<EncodeJob> jobs);
  std::optional<RenderError> encode(EncodeJob& job);

  media::VideoEncoder& encoder_;
  bool audio_ = true;  // false once the container refused audio
  double encode_ms_ = 0.0;  // written by the worker, read after the join
  double audio_ms_ = 0.0;
  std::optional<RenderError> failure_;  // likewise
  std::exception_ptr thrown_;           // likewise
  std::optional<core::Sender<EncodeJob>> jobs_;
  std::thread thread_;
};

// The audio of export frame `index` at `frame_rate`: sample frames [floor(i × Q / f),
// floor((i + 1) × Q / f)) with Q = rate denominator × 48000, so consecutive blocks tile the
// sample line without gaps or overlaps.
core::Result<AudioBlock, core::DecodeError> mix_frame_audio(AudioMixdown& mix, std::uint64_t index,
                                                            core::Rational frame_rate);

}  // namespace velmora::render
