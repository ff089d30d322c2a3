#include <algorithm>
#include <cstring>

#include "ffmpeg.hpp"
#include "pcm_source.hpp"
#include "texts.hpp"
#include "util.hpp"
#include "video_source.hpp"

namespace velmora::media {
namespace {

using core::DecodeError;
using core::err;
using core::Result;

AVChannelLayout input_layout(const AVCodecContext* codec) {
  AVChannelLayout layout{};
  if (codec->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC && av_channel_layout_check(&codec->ch_layout)) {
    av_channel_layout_copy(&layout, &codec->ch_layout);
  } else {
    av_channel_layout_default(&layout, codec->ch_layout.nb_channels);
  }
  return layout;
}

// Row i, column j: how much of source channel j goes into output channel i.
std::vector<double> mixing_matrix(std::size_t in_channels, std::size_t out_channels) {
  std::vector<double> matrix(in_channels * out_channels);
  std::vector<float> unit(in_channels);
  std::vector<float> mixed(out_channels);
  for (std::size_t j = 0; j < in_channels; ++j) {
    std::fill(unit.begin(), unit.end(), 0.0f);
    unit[j] = 1.0f;
    map_channels(unit, mixed);
    for (std::size_t i = 0; i < out_channels; ++i) matrix[i * in_channels + j] = static_cast<double>(mixed[i]);
  }
  return matrix;
}

// Decodes the first audio stream of a file into PCM blocks, converted by the resampler to the
// requested format (the exact road) or passed on in the stream's own format (the native road).
class FfPcmSource final : public PcmSource {
 public:
  static Result<std::unique_ptr<FfPcmSource>, DecodeError> open(const std::string& path, std::uint32_t rate,
                                                                std::uint16_t channels, AudioRoad road,
                                                                std::optional<core::RationalTime>& duration) {
    auto opened = open_input(path);
    if (!opened) return err(std::move(opened).error());
    ff::InputPtr input = std::move(opened).value();
    const int index = first_audio_stream(input.get());
    if (index < 0) return err(DecodeError::unsupported(std::string(texts::kNoAudioTrack)));
    for (unsigned i = 0; i < input->nb_streams; ++i) {
      if (static_cast<int>(i) != index) input->streams[i]->discard = AVDISCARD_ALL;
    }
    AVStream* stream = input->streams[index];
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (decoder == nullptr) return err(DecodeError::unsupported(std::string(texts::kNoPcmOutput)));
    ff::CodecPtr codec(avcodec_alloc_context3(decoder));
    if (!codec) return err(DecodeError::open(ff::error_text(AVERROR(ENOMEM))));
    if (const int rc = avcodec_parameters_to_context(codec.get(), stream->codecpar); rc < 0) {
      return err(DecodeError::open(ff::error_text(rc)));
    }
    codec->pkt_timebase = stream->time_base;
    if (const int rc = avcodec_open2(codec.get(), decoder, nullptr); rc < 0) {
      return err(DecodeError::unsupported(std::string(texts::kNoPcmOutput)));
    }
    duration = input_duration(input.get(), path);
    auto source = std::unique_ptr<FfPcmSource>(new FfPcmSource(std::move(input), std::move(codec), index));
    if (auto n = source->negotiate(rate, channels, road); !n) return err(std::move(n).error());
    return source;
  }

  PcmFormat format() const override { return format_; }

  Result<void, DecodeError> read(PcmRead& out) override {
    while (true) {
      const int rc = avcodec_receive_frame(codec_.get(), frame_.get());
      if (rc == 0) {
        convert(*frame_, out);
        av_frame_unref(frame_.get());
        return {};
      }
      if (rc == AVERROR_EOF || (rc == AVERROR(EAGAIN) && draining_)) {
        flush_resampler(out);
        out.end_of_stream = !out.has_sample;
        return {};
      }
      if (rc != AVERROR(EAGAIN)) return err(DecodeError::decode(ff::error_text(rc)));
      const int got = av_read_frame(input_.get(), packet_.get());
      if (got == AVERROR_EOF) {
        draining_ = true;
        avcodec_send_packet(codec_.get(), nullptr);
        continue;
      }
      if (got < 0) return err(DecodeError::decode(ff::error_text(got)));
      if (packet_->stream_index != stream_index_) {
        av_packet_unref(packet_.get());
        continue;
      }
      const int sent = avcodec_send_packet(codec_.get(), packet_.get());
      av_packet_unref(packet_.get());
      // A damaged packet is skipped, as players conceal it; other failures are reported.
      if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) {
        return err(DecodeError::decode(ff::error_text(sent)));
      }
    }
  }

  Result<void, DecodeError> set_position(std::int64_t hundred_nanos) override {
    const std::int64_t ts = from_hundred_nanos(hundred_nanos + start_offset_hns_, stream_->time_base);
    int rc = av_seek_frame(input_.get(), stream_index_, ts, AVSEEK_FLAG_BACKWARD);
    if (rc < 0) rc = av_seek_frame(input_.get(), stream_index_, ts, 0);
    if (rc < 0) return err(DecodeError::seek(ff::error_text(rc)));
    avcodec_flush_buffers(codec_.get());
    draining_ = false;
    resampler_flushed_ = false;
    next_ts_.reset();
    if (swr_) swr_init(swr_.get());
    return {};
  }

 private:
  FfPcmSource(ff::InputPtr input, ff::CodecPtr codec, int index)
      : input_(std::move(input)),
        codec_(std::move(codec)),
        stream_(input_->streams[index]),
        stream_index_(index),
        packet_(ff::make_packet()),
        frame_(ff::make_frame()) {
    if (input_->start_time != AV_NOPTS_VALUE && input_->start_time > 0) {
      start_offset_hns_ = to_hundred_nanos(input_->start_time, AV_TIME_BASE_Q);
    }
  }

  Result<void, DecodeError> negotiate(std::uint32_t rate, std::uint16_t channels, AudioRoad road) {
    const AVSampleFormat in_format = codec_->sample_fmt;
    if (road == AudioRoad::Exact && in_format != AV_SAMPLE_FMT_NONE && codec_->sample_rate > 0) {
      AVChannelLayout in_layout = input_layout(codec_.get());
      AVChannelLayout out_layout{};
      av_channel_layout_default(&out_layout, channels);
      SwrContext* raw = nullptr;
      int rc = swr_alloc_set_opts2(&raw, &out_layout, AV_SAMPLE_FMT_FLT, static_cast<int>(rate), &in_layout,
                                   in_format, codec_->sample_rate, 0, nullptr);
      const int in_channels = in_layout.nb_channels;
      av_channel_layout_uninit(&in_layout);
      av_channel_layout_uninit(&out_layout);
      ff::SwrPtr swr(raw);
      // The resampler mixes by the same channel table as the reader's own road.
      if (rc >= 0 && in_channels > 0) {
        const auto matrix = mixing_matrix(static_cast<std::size_t>(in_channels), channels);
        rc = swr_set_matrix(swr.get(), matrix.data(), in_channels);
      }
      if (rc >= 0) rc = swr_init(swr.get());
      if (rc >= 0) {
        swr_ = std::move(swr);
        format_ = PcmFormat{rate, channels, false};
        return {};
      }
    }
    const AVSampleFormat packed = av_get_packed_sample_fmt(in_format);
    if (packed == AV_SAMPLE_FMT_FLT) {
      format_.is_i16 = false;
    } else if (packed == AV_SAMPLE_FMT_S16) {
      format_.is_i16 = true;
    } else {
      return err(DecodeError::unsupported(std::string(texts::kNoPcmOutput)));
    }
    format_.rate = static_cast<std::uint32_t>(std::max(codec_->sample_rate, 0));
    format_.channels = static_cast<std::uint32_t>(std::max(codec_->ch_layout.nb_channels, 0));
    if (format_.rate == 0 || format_.channels == 0) {
      return err(DecodeError::open(std::string(texts::kZeroOutputFormat)));
    }
    return {};
  }

  std::int64_t frame_timestamp(const AVFrame& f) {
    std::int64_t ts = f.best_effort_timestamp;
    if (ts == AV_NOPTS_VALUE) ts = f.pts;
    if (ts == AV_NOPTS_VALUE) return next_ts_.value_or(0);
    return to_hundred_nanos(ts, stream_->time_base) - start_offset_hns_;
  }

  void convert(const AVFrame& f, PcmRead& out) {
    const std::int64_t ts = frame_timestamp(f);
    const std::size_t channels = format_.channels;
    if (swr_) {
      // Output begins with what the resampler still holds from earlier input.
      out.timestamp = ts - swr_get_delay(swr_.get(), 10'000'000);
      const int capacity = swr_get_out_samples(swr_.get(), f.nb_samples);
      out.bytes.resize(static_cast<std::size_t>(std::max(capacity, 0)) * channels * 4);
      std::uint8_t* dst = out.bytes.data();
      const int n = swr_convert(swr_.get(), &dst, capacity, const_cast<const std::uint8_t**>(f.extended_data),
                                f.nb_samples);
      out.bytes.resize(static_cast<std::size_t>(std::max(n, 0)) * channels * 4);
      out.has_sample = true;
      next_ts_ = out.timestamp + static_cast<std::int64_t>(std::max(n, 0)) * 10'000'000 / format_.rate;
      return;
    }
    const std::size_t sample_bytes = format_.is_i16 ? 2 : 4;
    const auto frames = static_cast<std::size_t>(f.nb_samples);
    out.bytes.resize(frames * channels * sample_bytes);
    if (av_sample_fmt_is_planar(static_cast<AVSampleFormat>(f.format))) {
      for (std::size_t i = 0; i < frames; ++i) {
        for (std::size_t ch = 0; ch < channels; ++ch) {
          std::memcpy(out.bytes.data() + (i * channels + ch) * sample_bytes,
                      f.extended_data[ch] + i * sample_bytes, sample_bytes);
        }
      }
    } else {
      std::memcpy(out.bytes.data(), f.extended_data[0], out.bytes.size());
    }
    out.timestamp = ts;
    out.has_sample = true;
    next_ts_ = ts + static_cast<std::int64_t>(frames) * 10'000'000 / format_.rate;
  }

  // At the end, what the resampler still holds comes out as one last block.
  void flush_resampler(PcmRead& out) {
    if (!swr_ || resampler_flushed_) return;
    resampler_flushed_ = true;
    const int capacity = swr_get_out_samples(swr_.get(), 0);
    if (capacity <= 0) return;
    out.bytes.resize(static_cast<std::size_t>(capacity) * format_.channels * 4);
    std::uint8_t* dst = out.bytes.data();
    const int n = swr_convert(swr_.get(), &dst, capacity, nullptr, 0);
    if (n <= 0) {
      out.bytes.clear();
      return;
    }
    out.bytes.resize(static_cast<std::size_t>(n) * format_.channels * 4);
    out.timestamp = next_ts_.value_or(0);
    out.has_sample = true;
  }

  ff::InputPtr input_;
  ff::CodecPtr codec_;
  AVStream* stream_;
  int stream_index_;
  ff::PacketPtr packet_;
  ff::FramePtr frame_;
  ff::SwrPtr swr_;
  PcmFormat format_;
  std::optional<std::int64_t> next_ts_;
  std::int64_t start_offset_hns_ = 0;
  bool draining_ = false;
  bool resampler_flushed_ = false;
};

}  // namespace

Result<std::unique_ptr<AudioReader>, DecodeError> open_audio_reader_on(const std::string& path,
                                                                       std::uint32_t sample_rate,
                                                                       std::uint16_t channels, AudioRoad road) {
  if (sample_rate == 0 || channels == 0) return err(DecodeError::unsupported(std::string(texts::kZeroAudioFormat)));
  std::optional<core::RationalTime> duration;
  auto source = FfPcmSource::open(path, sample_rate, channels, road, duration);
  if (!source) return err(std::move(source).error());
  std::optional<std::uint64_t> total;
  if (duration) {
    total = static_cast<std::uint64_t>(static_cast<unsigned __int128>(std::max<std::int64_t>(duration->value, 0)) *
                                       sample_rate / 10'000'000u);
  }
  return make_buffered_audio_reader(std::move(source).value(), sample_rate, channels, total);
}

Result<std::unique_ptr<AudioReader>, DecodeError> open_audio_reader(const std::string& path, std::uint32_t sample_rate,
                                                                    std::uint16_t channels) {
  return open_audio_reader_on(path, sample_rate, channels, AudioRoad::Exact);
}

}  // namespace velmora::media
