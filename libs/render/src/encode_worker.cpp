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

EncodeWorker::EncodeWorker(media::VideoEncoder& encoder, std::optional<AudioMixdown> mix, core::Rational frame_rate)
    : encoder_(encoder), mix_(std::move(mix)), frame_rate_(frame_rate) {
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
  job.frame.payload = {};  // the picture goes back to its pool while the audio is mixed
  const auto encoded = std::chrono::steady_clock::now();
  encode_ms_ += std::chrono::duration<double, std::milli>(encoded - started).count();
  if (!mix_) return std::nullopt;
  const auto done = [&] {
    audio_ms_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - encoded).count();
  };
  const __int128 q = static_cast<__int128>(frame_rate_.den) * kMixSampleRate;
  const __int128 f = frame_rate_.num;
  const std::int64_t start = floor_div_saturated(static_cast<__int128>(job.index) * q, f);
  const std::int64_t end = floor_div_saturated(static_cast<__int128>(job.index + 1) * q, f);
  samples_.resize(static_cast<std::size_t>(2 * std::max<std::int64_t>(end - start, 0)));
  if (auto ok = mix_audio_block(*mix_, start, samples_); !ok) return RenderError::decode(std::move(ok).error());
  auto written = encoder_.write_audio_block(samples_, core::RationalTime(start, core::Rational(kMixSampleRate, 1)));
  done();
  if (!written) {
    if (written.error().kind != core::EncodeError::Kind::Unsupported) {
      return RenderError::encode(std::move(written).error());
    }
    mix_.reset();  // a container that takes no audio: the video goes on alone
  }
  return std::nullopt;
}

}  // namespace velmora::render
