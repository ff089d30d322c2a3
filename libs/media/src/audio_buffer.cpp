#include <algorithm>
#include <cstring>

#include "pcm_source.hpp"
#include "texts.hpp"

namespace velmora::media {
namespace {

using core::DecodeError;
using core::err;
using core::Result;

constexpr int kReadBudget = 1024;
constexpr float kMinus3dB = 0.70710678f;

class BufferedAudioReader final : public AudioReader {
 public:
  BufferedAudioReader(std::unique_ptr<PcmSource> source, std::uint32_t sample_rate, std::uint16_t channels,
                      std::optional<std::uint64_t> total_frames)
      : source_(std::move(source)),
        format_(source_->format()),
        sample_rate_(sample_rate),
        channels_(channels),
        total_frames_(total_frames) {}

  Result<std::uint64_t, DecodeError> read(std::span<float> out) override {
    if (!cursor_) {
      if (auto a = anchor(std::nullopt); !a) return err(std::move(a).error());
    }
    const std::uint64_t wanted = out.size() / channels_;
    if (wanted == 0) return std::uint64_t{0};
    return format_.rate == sample_rate_ ? read_same_rate(out, wanted) : read_resampled(out, wanted);
  }

  Result<void, DecodeError> seek(std::int64_t frame) override {
    const std::int64_t n = std::max<std::int64_t>(frame, 0);
    if (cursor_ && *cursor_ == n) return {};
    if (cursor_ && *cursor_ < n && n - *cursor_ <= static_cast<std::int64_t>(sample_rate_)) {
      cursor_ = n;
      return {};
    }
    if (total_frames_ && static_cast<std::uint64_t>(n) >= *total_frames_) {
      buffer_.clear();
      consumed_ = 0;
      end_of_stream_ = true;
      cursor_ = n;
      return {};
    }
    const auto hns = static_cast<std::int64_t>(static_cast<unsigned __int128>(n) * 10'000'000u / sample_rate_);
    if (auto s = source_->set_position(hns); !s) return err(std::move(s).error());
    buffer_.clear();
    prev_frame_.clear();
    prev_index_.reset();
    end_of_stream_ = false;
    cursor_.reset();
    consumed_ = 0;
    position_ = 0;
    return anchor(n);
  }

  std::optional<std::int64_t> position() const override { return cursor_; }

 private:
  std::uint64_t pending() const { return buffer_.size() / channels_ - consumed_; }
  const float* frame_at_pending(std::uint64_t i) const { return buffer_.data() + (consumed_ + i) * channels_; }

  // Decodes the next block into the buffer; true when frames were added.
  Result<bool, DecodeError> fill() {
    if (end_of_stream_) return false;
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(consumed_ * channels_));
    consumed_ = 0;
    const std::size_t sample_bytes = format_.is_i16 ? 2 : 4;
    const std::size_t frame_bytes = format_.channels * sample_bytes;
    std::vector<float> in(format_.channels);
    for (int call = 0; call < kReadBudget; ++call) {
      PcmRead r;
      if (auto s = source_->read(r); !s) return err(std::move(s).error());
      if (r.end_of_stream) end_of_stream_ = true;
      const std::size_t frames = r.has_sample && frame_bytes > 0 ? r.bytes.size() / frame_bytes : 0;
      if (frames == 0) {
        if (end_of_stream_) return false;
        continue;
      }
      if (pending() == 0) {
        const auto ts = static_cast<__int128>(std::max<std::int64_t>(r.timestamp, 0));
        position_ = static_cast<std::int64_t>((ts * format_.rate + 5'000'000) / 10'000'000);
        buffer_.clear();
      }
      const std::size_t base = buffer_.size();
      buffer_.resize(base + frames * channels_);
      for (std::size_t f = 0; f < frames; ++f) {
        const std::uint8_t* src = r.bytes.data() + f * frame_bytes;
        for (std::size_t ch = 0; ch < format_.channels; ++ch) {
          if (format_.is_i16) {
            std::int16_t v = 0;
            std::memcpy(&v, src + ch * 2, 2);
            in[ch] = static_cast<float>(v) / 32768.0f;
          } else {
            std::memcpy(&in[ch], src + ch * 4, 4);
          }
        }
        map_channels(in, std::span<float>(buffer_.data() + base + f * channels_, channels_));
      }
      return true;
    }
    return err(DecodeError::decode(std::string(texts::kNoAudioInBudget)));
  }

  Result<void, DecodeError> anchor(std::optional<std::int64_t> target) {
    if (pending() == 0 && !end_of_stream_) {
      if (auto f = fill(); !f) return err(std::move(f).error());
    }
    if (pending() == 0) {
      cursor_ = target.value_or(0);
      return {};
    }
    const auto a = static_cast<std::int64_t>(
        (static_cast<__int128>(position_) * sample_rate_ + format_.rate / 2) / format_.rate);
    cursor_ = target ? std::max(a, *target) : a;
    return {};
  }

  Result<std::uint64_t, DecodeError> read_same_rate(std::span<float> out, std::uint64_t wanted) {
    std::uint64_t written = 0;
    while (written < wanted) {
      if (pending() == 0) {
        if (end_of_stream_) break;
        auto added = fill();
        if (!added) return err(std::move(added).error());
        if (!added.value()) break;
      }
      const std::int64_t cursor = *cursor_;
      if (position_ < cursor) {
        // What the source delivers before a sought frame is dropped.
        const std::uint64_t drop = std::min(static_cast<std::uint64_t>(cursor - position_), pending());
        consumed_ += drop;
        position_ += static_cast<std::int64_t>(drop);
      } else if (position_ == cursor) {
        const std::uint64_t n = std::min(pending(), wanted - written);
        std::copy_n(frame_at_pending(0), n * channels_, out.data() + written * channels_);
        *cursor_ += static_cast<std::int64_t>(n);
        consumed_ += n;
        position_ += static_cast<std::int64_t>(n);
        written += n;
      } else {
        // A gap in the source's timeline reads as silence.
        const std::uint64_t n = std::min(static_cast<std::uint64_t>(position_ - cursor), wanted - written);
        std::fill_n(out.data() + written * channels_, n * channels_, 0.0f);
        *cursor_ += static_cast<std::int64_t>(n);
        written += n;
      }
    }
    return written;
  }

  // Linear interpolation between the two source frames around each output frame.
  Result<std::uint64_t, DecodeError> read_resampled(std::span<float> out, std::uint64_t wanted) {
    std::uint64_t written = 0;
    for (; written < wanted; ++written) {
      const __int128 p = static_cast<__int128>(*cursor_) * format_.rate;
      __int128 q = p / sample_rate_;
      if (q * sample_rate_ > p) --q;  // floor for negative positions
      const double t = static_cast<double>(p - q * sample_rate_) / static_cast<double>(sample_rate_);
      if (!end_of_stream_) {
        while (q + 1 >= static_cast<__int128>(position_) + static_cast<__int128>(pending())) {
          auto added = fill();
          if (!added) return err(std::move(added).error());
          if (!added.value() || end_of_stream_) break;
        }
      }
      while (position_ < q && pending() > 0) {
        prev_frame_.assign(frame_at_pending(0), frame_at_pending(0) + channels_);
        prev_index_ = position_;
        ++consumed_;
        ++position_;
      }
      if (pending() == 0) break;
      const float* a = nullptr;
      const float* b = nullptr;
      if (position_ == q) {
        a = frame_at_pending(0);
        b = pending() >= 2 ? frame_at_pending(1) : a;
      } else if (position_ == q + 1) {
        a = prev_index_ && *prev_index_ == q ? prev_frame_.data() : frame_at_pending(0);
        b = frame_at_pending(0);
      }
      float* dst = out.data() + written * channels_;
      const auto tf = static_cast<float>(t);
      for (std::size_t ch = 0; ch < channels_; ++ch) {
        dst[ch] = a == nullptr ? 0.0f : a[ch] + (b[ch] - a[ch]) * tf;
      }
      ++*cursor_;
    }
    return written;
  }

  std::unique_ptr<PcmSource> source_;
  PcmFormat format_;
  std::uint32_t sample_rate_;
  std::uint16_t channels_;
  std::optional<std::uint64_t> total_frames_;
  std::optional<std::int64_t> prev_index_;
  std::optional<std::int64_t> cursor_;
  std::vector<float> buffer_;
  std::vector<float> prev_frame_;
  std::uint64_t consumed_ = 0;
  std::int64_t position_ = 0;
  bool end_of_stream_ = false;
};

}  // namespace

void map_channels(std::span<const float> in, std::span<float> out) noexcept {
  const std::size_t s = in.size();
  const std::size_t c = out.size();
  if (s == 0 || c == 0) return;
  if (s == c) {
    std::copy(in.begin(), in.end(), out.begin());
  } else if (s == 1) {
    std::fill(out.begin(), out.end(), in[0]);
  } else if (c == 1) {
    float sum = 0.0f;
    for (float v : in) sum += v;
    out[0] = sum / static_cast<float>(s);
  } else if (s == 6 && c == 2) {
    // FL FR FC LFE BL BR: keep the centre (dialogue) and the surrounds in both sides.
    out[0] = in[0] + kMinus3dB * in[2] + kMinus3dB * in[4];
    out[1] = in[1] + kMinus3dB * in[2] + kMinus3dB * in[5];
  } else {
    for (std::size_t i = 0; i < c; ++i) out[i] = in[std::min(i, s - 1)];
  }
}

std::unique_ptr<AudioReader> make_buffered_audio_reader(std::unique_ptr<PcmSource> source, std::uint32_t sample_rate,
                                                        std::uint16_t channels,
                                                        std::optional<std::uint64_t> total_frames) {
  return std::make_unique<BufferedAudioReader>(std::move(source), sample_rate, channels, total_frames);
}

}  // namespace velmora::media
