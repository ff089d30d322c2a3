#pragma once
// An in-memory audio reader: interleaved samples produced by a function of the frame index.

#include <functional>

#include "velmora/media/audio_reader.hpp"

namespace velmora::render::testing {

class FakeReader final : public media::AudioReader {
 public:
  FakeReader(std::int64_t frames, std::size_t channels, std::function<float(std::int64_t, std::size_t)> sample)
      : frames_(frames), channels_(channels), sample_(std::move(sample)) {}
  core::Result<std::uint64_t, core::DecodeError> read(std::span<float> out) override {
    reads += 1;
    const auto want = static_cast<std::int64_t>(out.size() / channels_);
    const std::int64_t n = std::max<std::int64_t>(std::min(want, frames_ - pos_), 0);
    for (std::int64_t f = 0; f < n; ++f) {
      for (std::size_t c = 0; c < channels_; ++c) out[static_cast<std::size_t>(f) * channels_ + c] = sample_(pos_ + f, c);
    }
    pos_ += n;
    frames_read += n;
    return static_cast<std::uint64_t>(n);
  }
  core::Result<void, core::DecodeError> seek(std::int64_t frame) override {
    pos_ = std::max<std::int64_t>(frame, 0);
    return {};
  }
  std::optional<std::int64_t> position() const override { return pos_; }

  int reads = 0;
  std::int64_t frames_read = 0;

 private:
  std::int64_t frames_;
  std::size_t channels_;
  std::function<float(std::int64_t, std::size_t)> sample_;
  std::int64_t pos_ = 0;
};

}  // namespace velmora::render::testing
