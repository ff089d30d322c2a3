#include "encode_worker.hpp"

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>
#include <utility>

#include "velmora/core/thread.hpp"

namespace velmora::render {

namespace {

// A few frames queued keep the encoder fed through a slow frame while holding little (NV12 is
// 1.5 bytes a pixel), and bound how much work a cancel waits for.
constexpr std::size_t kQueuedFrames = 3;

std::int64_t floor_div_saturated(__int128 num, __int128 den) {
  __int128 q = num / den;
  if ((num % den != 0) && ((num < 0) != (den < 0))) q -= 1;
  if (q > std::numeric_limits<std::int64_t>::max()) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(q);
}

}  // namespace

EncodeWorker::EncodeWorker(media::VideoEncoder& encoder) : encoder_(encoder) {
  auto [tx, rx] = core::bounded_channel<EncodeJob>(kQueuedFrames);
  jobs_.emplace(std::move(tx));
  thread_ = core::spawn_named("velmora-export-encode", [this, jobs = std::move(rx)]() mutable { run(std::move(jobs)); });
}

EncodeWorker::~EncodeWorker() { stop(); }

bool EncodeWorker::submit(EncodeJob job) { return jobs_ && static_cast<bool>(jobs_->send(std::move(job))); }

void EncodeWorker::stop() noexcept {
  jobs_.reset();  // the last sender gone: the worker ends once the queue is empty
  if (thread_.joinable()) thread_.join();
}

std::optional<RenderError> EncodeWorker::drain() {
  stop();
  if (thrown_) std::rethrow_exception(std::exchange(thrown_, nullptr));  // as if thrown on this thread
  return failure_;
}

RenderError EncodeWorker::join_error() {
  // submit only fails once the worker has recorded why it stopped.
  return std::move(drain()).value();
}

RenderError EncodeWorker::stop_with(RenderError failure) {
  auto earlier = drain();
  return earlier ? std::move(*earlier) : std::move(failure);
}

void EncodeWorker::run(core::Receiver<EncodeJob> jobs) {
  try {
    while (auto job = jobs.recv()) {
      if (auto failed = encode(*job)) {
        failure_ = std::move(failed);
        break;
      }
    }
  } catch (...) {
    thrown_ = std::current_exception();
  }
  jobs.close();  // the export thread's next submit fails instead of waiting for room
}

std::optional<RenderError> EncodeWorker::encode(EncodeJob& job) {
  const auto started = std::chrono::steady_clock::now();
  if (auto ok = encoder_.write_video_frame(job.frame); !ok) return RenderError::encode(std::move(ok).error());
  job.frame.payload = {};  // the picture goes back to its pool
  const auto encoded = std::chrono::steady_clock::now();
  encode_ms_ += std::chrono::duration<double, std::milli>(encoded - started).count();
  if (!job.audio || !audio_) return std::nullopt;
  if (!*job.audio) return RenderError::decode(std::move(*job.audio).error());
  const AudioBlock& block = **job.audio;
  auto written = encoder_.write_audio_block(block.samples, core::RationalTime(block.start, core::Rational(kMixSampleRate, 1)));
  audio_ms_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - encoded).count();
  if (!written) {
    if (written.error().kind != core::EncodeError::Kind::Unsupported) {
      return RenderError::encode(std::move(written).error());
    }
    audio_ = false;  // a container that takes no audio: the video goes on alone
  }
  return std::nullopt;
}

core::Result<AudioBlock, core::DecodeError> mix_frame_audio(AudioMixdown& mix, std::uint64_t index,
                                                            core::Rational frame_rate) {
  const __int128 q = static_cast<__int128>(frame_rate.den) * kMixSampleRate;
  const __int128 f = frame_rate.num;
  AudioBlock block;
  block.start = floor_div_saturated(static_cast<__int128>(index) * q, f);
  const std::int64_t end = floor_div_saturated(static_cast<__int128>(index + 1) * q, f);
  block.samples.resize(static_cast<std::size_t>(2 * std::max<std::int64_t>(end - block.start, 0)));
  if (auto ok = mix_audio_block(mix, block.start, block.samples); !ok) return core::err(std::move(ok).error());
  return block;
}

}  // namespace velmora::render
