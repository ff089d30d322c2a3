// Speech noise reduction in front of an audio reader: fixed 480-sample frames per channel fed
// to a packaged suppressor (libspeexdsp's preprocessor or WebRTC's noise suppressor), and the
// frame-by-frame output turned back into blocks of any size.

#include <speex/speex_preprocess.h>
#include <webrtc/modules/audio_processing/include/audio_processing.h>

#include <algorithm>
#include <cmath>

#include "velmora/render/audio.hpp"

namespace velmora::render {

namespace {

class SpeexSuppressor final : public NoiseSuppressor {
 public:
  SpeexSuppressor() : state_(speex_preprocess_state_init(static_cast<int>(kDenoiseFrame), 48000)) {
    int on = 1;
    speex_preprocess_ctl(state_, SPEEX_PREPROCESS_SET_DENOISE, &on);
    int suppress_db = -30;
    speex_preprocess_ctl(state_, SPEEX_PREPROCESS_SET_NOISE_SUPPRESS, &suppress_db);
  }
  ~SpeexSuppressor() override { speex_preprocess_state_destroy(state_); }
  SpeexSuppressor(const SpeexSuppressor&) = delete;
  SpeexSuppressor& operator=(const SpeexSuppressor&) = delete;

  void process(std::span<const float, kDenoiseFrame> in, std::span<float, kDenoiseFrame> out) override {
    std::array<spx_int16_t, kDenoiseFrame> buf{};
    for (std::size_t i = 0; i < kDenoiseFrame; ++i) buf[i] = static_cast<spx_int16_t>(std::lround(in[i]));
    speex_preprocess_run(state_, buf.data());
    for (std::size_t i = 0; i < kDenoiseFrame; ++i) out[i] = static_cast<float>(buf[i]);
  }

 private:
  SpeexPreprocessState* state_;
};

class WebRtcSuppressor final : public NoiseSuppressor {
 public:
  WebRtcSuppressor() : apm_(webrtc::AudioProcessing::Create()) {
    apm_->noise_suppression()->set_level(webrtc::NoiseSuppression::kHigh);
    apm_->noise_suppression()->Enable(true);
  }
  void process(std::span<const float, kDenoiseFrame> in, std::span<float, kDenoiseFrame> out) override {
    std::array<float, kDenoiseFrame> buf{};
    for (std::size_t i = 0; i < kDenoiseFrame; ++i) buf[i] = in[i] / 32768.0f;
    float* channels[1] = {buf.data()};
    apm_->ProcessStream(channels, kDenoiseFrame, 48000, webrtc::AudioProcessing::kMono, 48000,
                        webrtc::AudioProcessing::kMono, channels);
    for (std::size_t i = 0; i < kDenoiseFrame; ++i) out[i] = buf[i] * 32768.0f;
  }

 private:
  std::unique_ptr<webrtc::AudioProcessing> apm_;
};

}  // namespace

std::unique_ptr<NoiseSuppressor> noise_suppressor_new(SuppressorKind kind) {
  if (kind == SuppressorKind::Speex) return std::make_unique<SpeexSuppressor>();
  return std::make_unique<WebRtcSuppressor>();
}

DenoiseSource::DenoiseSource(std::unique_ptr<media::AudioReader> inner, std::size_t channels, SuppressorKind kind)
    : kind_(kind),
      pending_(channels),
      out_frames_(channels * kDenoiseFrame, 0.0f),
      in_frames_(channels * kDenoiseFrame, 0.0f),
      inner_(std::move(inner)),
      channels_(channels) {
  reset_states();
}

void DenoiseSource::reset_states() {
  states_.clear();
  for (std::size_t c = 0; c < channels_; ++c) states_.push_back(noise_suppressor_new(kind_));
}

void DenoiseSource::process_frame() {
  for (std::size_t c = 0; c < channels_; ++c) {
    auto& p = pending_[c];
    for (std::size_t i = 0; i < kDenoiseFrame; ++i) {
      in_frames_[c * kDenoiseFrame + i] = std::clamp(p[i] * 32768.0f, -32768.0f, 32767.0f);
    }
    p.erase(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(kDenoiseFrame));
    states_[c]->process(std::span<const float, kDenoiseFrame>(in_frames_.data() + c * kDenoiseFrame, kDenoiseFrame),
                        std::span<float, kDenoiseFrame>(out_frames_.data() + c * kDenoiseFrame, kDenoiseFrame));
  }
  if (!drop_next_frame_) {
    for (std::size_t i = 0; i < kDenoiseFrame; ++i) {
      for (std::size_t c = 0; c < channels_; ++c) {
        queue_.push_back(std::clamp(out_frames_[c * kDenoiseFrame + i] * 3.0517578e-05f, -1.0f, 1.0f));
      }
    }
  }
  drop_next_frame_ = false;
}

core::Result<std::uint64_t, core::DecodeError> DenoiseSource::read(std::span<float> out) {
  const std::size_t c = channels_;
  if (out.size() < c) return std::uint64_t{0};
  const std::size_t wanted = out.size() / c;
  std::size_t written = 0;
  for (;;) {
    const std::size_t take = std::min(queue_.size() / c, wanted - written);
    std::copy_n(queue_.begin(), take * c, out.begin() + static_cast<std::ptrdiff_t>(written * c));
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(take * c));
    written += take;
    if (written == wanted) return std::uint64_t{wanted};
    const std::size_t frames = std::max(wanted - written, kDenoiseFrame);
    read_buffer_.assign(frames * c, 0.0f);
    auto got = inner_->read(read_buffer_);
    if (!got) return core::err(std::move(got).error());
    const std::size_t n = static_cast<std::size_t>(*got);
    if (n == 0) return std::uint64_t{written};
    for (std::size_t k = 0; k < n * c; ++k) pending_[k % c].push_back(read_buffer_[k]);
    auto all_full = [&] {
      return std::all_of(pending_.begin(), pending_.end(), [](const auto& p) { return p.size() >= kDenoiseFrame; });
    };
    while (all_full()) process_frame();
  }
}

core::Result<void, core::DecodeError> DenoiseSource::seek(std::int64_t frame) {
  reset_states();
  queue_.clear();
  for (auto& p : pending_) p.clear();
  drop_next_frame_ = true;
  return inner_->seek(frame);
}

std::optional<std::int64_t> DenoiseSource::position() const { return inner_->position(); }

}  // namespace velmora::render
