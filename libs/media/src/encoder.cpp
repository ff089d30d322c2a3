#include "velmora/media/encoder.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "ffmpeg.hpp"
#include "frame_timing.hpp"
#include "texts.hpp"
#include "util.hpp"
#include "velmora/core/format.hpp"
#include "velmora/media/yuv.hpp"

namespace velmora::media {

std::uint32_t h264_bit_rate(std::uint32_t width, std::uint32_t height, core::Rational frame_rate) noexcept {
  const double fps = static_cast<double>(frame_rate.num) / static_cast<double>(frame_rate.den);
  const double bits = fps * static_cast<double>(width) * static_cast<double>(height) * 0.1;
  return static_cast<std::uint32_t>(std::min(std::max(bits, 1'000'000.0), 60'000'000.0));
}

std::int16_t pcm16_from_float(float sample) noexcept {
  if (std::isnan(sample)) return 0;
  return static_cast<std::int16_t>(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
}

namespace {

using core::EncodeError;
using core::err;
using core::Result;

constexpr std::int64_t kAacBitRate = 128'000;

struct OutputCloser {
  void operator()(AVFormatContext* c) const noexcept {
    if (c->pb != nullptr && (c->oformat->flags & AVFMT_NOFILE) == 0) avio_closep(&c->pb);
    avformat_free_context(c);
  }
};
using OutputPtr = std::unique_ptr<AVFormatContext, OutputCloser>;

EncodeError start_error(int rc) { return EncodeError::start(ff::error_text(rc)); }
EncodeError encode_error(int rc) { return EncodeError::encode(ff::error_text(rc)); }

void set_colour_tags(AVCodecContext* c, bool bt709) {
  c->colorspace = bt709 ? AVCOL_SPC_BT709 : AVCOL_SPC_SMPTE170M;
  c->color_primaries = bt709 ? AVCOL_PRI_BT709 : AVCOL_PRI_SMPTE170M;
  c->color_trc = AVCOL_TRC_BT709;
  c->color_range = AVCOL_RANGE_MPEG;
}

class Mp4Encoder final : public VideoEncoder {
 public:
  static Result<std::unique_ptr<VideoEncoder>, EncodeError> open(const std::string& path, const EncoderConfig& cfg) {
    auto enc = std::unique_ptr<Mp4Encoder>(new Mp4Encoder(cfg));
    if (auto r = enc->start(path); !r) return err(std::move(r).error());
    return std::unique_ptr<VideoEncoder>(std::move(enc));
  }

  Result<void, EncodeError> write_video_frame(const DecodedFrame& frame) override {
    if (frame.visible.width != width_ || frame.visible.height != height_) {
      return err(EncodeError::encode(core::fill(texts::kFrameSizeMismatch,
                                          {std::to_string(frame.visible.width), std::to_string(frame.visible.height),
                                           std::to_string(width_), std::to_string(height_)})));
    }
    if (frame.format != PixelFormat::Rgba8 && frame.format != PixelFormat::Nv12) {
      return err(EncodeError::unsupported(core::fill(texts::kExpectsRgba8, {pixel_format_name(frame.format)})));
    }
    const std::vector<Plane>* planes = frame.payload.planes();
    if (planes == nullptr) return err(EncodeError::unsupported(std::string(texts::kNeedsCpuFrames)));
    const bool nv12 = frame.format == PixelFormat::Nv12;
    if (planes->size() < (nv12 ? 2u : 1u)) return err(EncodeError::encode(std::string(texts::kFrameHasNoPlane)));
    if (const int rc = av_frame_make_writable(video_frame_.get()); rc < 0) return err(encode_error(rc));
    if (nv12) {
      if (!copy_nv12(frame, (*planes)[0], (*planes)[1])) return err(EncodeError::encode(std::string(texts::kPlaneTooSmall)));
    } else {
      const Plane& plane = planes->front();
      if (plane.data.size() < std::uint64_t{plane.stride} * height_ || plane.stride < std::uint64_t{width_} * 4) {
        return err(EncodeError::encode(std::string(texts::kPlaneTooSmall)));
      }
      rgba_to_nv12_into(plane.data, width_, height_, plane.stride, bt709_, video_frame_->data[0],
                        static_cast<std::size_t>(video_frame_->linesize[0]), video_frame_->data[1],
                        static_cast<std::size_t>(video_frame_->linesize[1]));
    }
    video_frame_->pts = av_rescale_q(hundred_nanos_or_zero(frame.pts), AVRational{1, 10'000'000}, video_->time_base);
    return send(video_.get(), video_stream_, video_frame_.get());
  }

  Result<void, EncodeError> write_audio_block(std::span<const float> samples, core::RationalTime start) override {
    if (!audio_) return err(EncodeError::unsupported(std::string(texts::kNoAudioTrackInEncoder)));
    if (samples.empty()) return {};
    const std::size_t channels = static_cast<std::size_t>(audio_->ch_layout.nb_channels);
    if (samples.size() % channels != 0) return err(EncodeError::encode(std::string(texts::kAudioNotFrameMultiple)));
    if (!audio_started_) {
      audio_started_ = true;
      audio_next_pts_ = av_rescale_q(hundred_nanos_or_zero(start), AVRational{1, 10'000'000}, audio_->time_base);
    }
    // Samples travel as 16-bit PCM, as an export's audio always has.
    const std::size_t frames = samples.size() / channels;
    planar_.resize(channels);
    for (std::size_t ch = 0; ch < channels; ++ch) {
      planar_[ch].resize(frames);
      for (std::size_t i = 0; i < frames; ++i) {
        planar_[ch][i] = static_cast<float>(pcm16_from_float(samples[i * channels + ch])) / 32768.0f;
      }
    }
    std::vector<void*> pointers;
    for (auto& p : planar_) pointers.push_back(p.data());
    if (av_audio_fifo_write(fifo_.get(), pointers.data(), static_cast<int>(frames)) < static_cast<int>(frames)) {
      return err(encode_error(AVERROR(ENOMEM)));
    }
    return drain_fifo(false);
  }

  Result<void, EncodeError> finish() override {
    if (finished_) return {};
    finished_ = true;
    auto fail = [](const EncodeError& e) { return EncodeError::encode(core::fill(texts::kFinalizeFailed, {e.message})); };
    if (audio_) {
      if (auto r = drain_fifo(true); !r) return err(fail(r.error()));
      if (auto r = send(audio_.get(), audio_stream_, nullptr); !r) return err(fail(r.error()));
    }
    if (auto r = send(video_.get(), video_stream_, nullptr); !r) return err(fail(r.error()));
    if (const int rc = av_write_trailer(output_.get()); rc < 0) return err(fail(encode_error(rc)));
    if (const int rc = avio_closep(&output_->pb); rc < 0) return err(fail(encode_error(rc)));
    return {};
  }

 private:
  // Copies the visible part of an NV12 frame (already in the stream's colour standard) into the
  // encoder's picture; false when a plane is too small for it. An odd visible offset takes the
  // chroma of the pair it falls in.
  bool copy_nv12(const DecodedFrame& frame, const Plane& luma, const Plane& chroma) {
    const std::uint64_t x = frame.visible.x;
    const std::uint64_t y = frame.visible.y;
    const std::uint64_t cx = x & ~std::uint64_t{1};
    const std::uint64_t cy = y / 2;
    const std::uint64_t luma_need = std::uint64_t{luma.stride} * (y + height_);
    const std::uint64_t chroma_need = std::uint64_t{chroma.stride} * (cy + height_ / 2);
    if (luma.stride < x + width_ || chroma.stride < cx + width_ || luma.data.size() < luma_need ||
        chroma.data.size() < chroma_need) {
      return false;
    }
    av_image_copy_plane(video_frame_->data[0], video_frame_->linesize[0], luma.data.data() + y * luma.stride + x,
                        static_cast<int>(luma.stride), static_cast<int>(width_), static_cast<int>(height_));
    av_image_copy_plane(video_frame_->data[1], video_frame_->linesize[1],
                        chroma.data.data() + cy * chroma.stride + cx, static_cast<int>(chroma.stride),
                        static_cast<int>(width_), static_cast<int>(height_ / 2));
    return true;
  }

  explicit Mp4Encoder(const EncoderConfig& cfg)
      : width_(cfg.width), height_(cfg.height), config_(cfg), bt709_(cfg.colour != ColourStandard::Bt601) {}

  static std::int64_t hundred_nanos_or_zero(core::RationalTime t) {
    return t.rate.is_valid() ? hundred_nanos_of(t) : 0;
  }

  Result<void, EncodeError> start(const std::string& path) {
    AVFormatContext* raw = nullptr;
    int rc = avformat_alloc_output_context2(&raw, nullptr, nullptr, path.c_str());
    if (rc < 0 || raw == nullptr) rc = avformat_alloc_output_context2(&raw, nullptr, "mp4", path.c_str());
    if (rc < 0 || raw == nullptr) return err(start_error(rc));
    output_.reset(raw);
    if (auto r = add_video(); !r) return r;
    if (config_.audio) {
      if (auto r = add_audio(*config_.audio); !r) return r;
    }
    const std::string url = "file:" + path;
    if (rc = avio_open(&output_->pb, url.c_str(), AVIO_FLAG_WRITE); rc < 0) return err(start_error(rc));
    if (rc = avformat_write_header(output_.get(), nullptr); rc < 0) return err(start_error(rc));
    return {};
  }

  Result<void, EncodeError> add_video() {
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (codec == nullptr) return err(start_error(AVERROR_ENCODER_NOT_FOUND));
    video_.reset(avcodec_alloc_context3(codec));
    if (!video_) return err(start_error(AVERROR(ENOMEM)));
    AVCodecContext* c = video_.get();
    c->width = static_cast<int>(width_);
    c->height = static_cast<int>(height_);
    c->pix_fmt = AV_PIX_FMT_NV12;
    c->time_base = AVRational{config_.frame_rate.den, config_.frame_rate.num};
    c->framerate = AVRational{config_.frame_rate.num, config_.frame_rate.den};
    c->bit_rate = h264_bit_rate(width_, height_, config_.frame_rate);
    if (config_.keyframe_interval) c->gop_size = static_cast<int>(std::clamp<std::uint32_t>(*config_.keyframe_interval, 1, INT32_MAX));
    set_colour_tags(c, bt709_);
    if (output_->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(c->priv_data, "preset", std::string(kX264Preset).c_str(), 0);
    c->thread_count = kX264Threads;
    if (const int rc = avcodec_open2(c, codec, nullptr); rc < 0) return err(start_error(rc));
    AVStream* stream = avformat_new_stream(output_.get(), nullptr);
    if (stream == nullptr) return err(start_error(AVERROR(ENOMEM)));
    if (const int rc = avcodec_parameters_from_context(stream->codecpar, c); rc < 0) return err(start_error(rc));
    stream->time_base = c->time_base;
    video_stream_ = stream;
    video_frame_ = ff::make_frame();
    video_frame_->format = AV_PIX_FMT_NV12;
    video_frame_->width = c->width;
    video_frame_->height = c->height;
    if (const int rc = av_frame_get_buffer(video_frame_.get(), 0); rc < 0) return err(start_error(rc));
    return {};
  }

  Result<void, EncodeError> add_audio(const AudioTrackConfig& a) {
    if (a.sample_rate == 0 || a.channels == 0) return err(EncodeError::unsupported(std::string(texts::kInvalidAudioConfig)));
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (codec == nullptr) return err(start_error(AVERROR_ENCODER_NOT_FOUND));
    audio_.reset(avcodec_alloc_context3(codec));
    if (!audio_) return err(start_error(AVERROR(ENOMEM)));
    AVCodecContext* c = audio_.get();
    c->sample_fmt = AV_SAMPLE_FMT_FLTP;
    c->sample_rate = static_cast<int>(a.sample_rate);
    av_channel_layout_default(&c->ch_layout, a.channels);
    c->bit_rate = kAacBitRate;
    c->time_base = AVRational{1, c->sample_rate};
    if (output_->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const int rc = avcodec_open2(c, codec, nullptr); rc < 0) return err(start_error(rc));
    AVStream* stream = avformat_new_stream(output_.get(), nullptr);
    if (stream == nullptr) return err(start_error(AVERROR(ENOMEM)));
    if (const int rc = avcodec_parameters_from_context(stream->codecpar, c); rc < 0) return err(start_error(rc));
    stream->time_base = c->time_base;
    audio_stream_ = stream;
    frame_size_ = c->frame_size > 0 ? c->frame_size : 1024;
    fifo_.reset(av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, a.channels, frame_size_));
    if (!fifo_) return err(start_error(AVERROR(ENOMEM)));
    return {};
  }

  // Sends whole encoder frames from the FIFO; at the end also the short remainder.
  Result<void, EncodeError> drain_fifo(bool final_block) {
    while (av_audio_fifo_size(fifo_.get()) >= frame_size_ || (final_block && av_audio_fifo_size(fifo_.get()) > 0)) {
      const int n = std::min(frame_size_, av_audio_fifo_size(fifo_.get()));
      ff::FramePtr frame = ff::make_frame();
      frame->nb_samples = n;
      frame->format = AV_SAMPLE_FMT_FLTP;
      frame->sample_rate = audio_->sample_rate;
      if (int rc = av_channel_layout_copy(&frame->ch_layout, &audio_->ch_layout); rc < 0) return err(encode_error(rc));
      if (int rc = av_frame_get_buffer(frame.get(), 0); rc < 0) return err(encode_error(rc));
      if (av_audio_fifo_read(fifo_.get(), reinterpret_cast<void**>(frame->data), n) < n) {
        return err(encode_error(AVERROR(EIO)));
      }
      frame->pts = audio_next_pts_;
      audio_next_pts_ += n;
      if (auto r = send(audio_.get(), audio_stream_, frame.get()); !r) return r;
    }
    return {};
  }

  // Hands one frame (none: flush) to an encoder and writes every packet it gives back.
  Result<void, EncodeError> send(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
    if (const int rc = avcodec_send_frame(codec, frame); rc < 0) return err(encode_error(rc));
    while (true) {
      const int rc = avcodec_receive_packet(codec, packet_.get());
      if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return {};
      if (rc < 0) return err(encode_error(rc));
      // Each video frame lasts one frame period, so the last one counts in the track's length.
      if (codec == video_.get() && packet_->duration == 0) packet_->duration = 1;
      av_packet_rescale_ts(packet_.get(), codec->time_base, stream->time_base);
      packet_->stream_index = stream->index;
      if (const int w = av_interleaved_write_frame(output_.get(), packet_.get()); w < 0) return err(encode_error(w));
    }
  }

  std::uint32_t width_;
  std::uint32_t height_;
  EncoderConfig config_;
  bool bt709_;
  OutputPtr output_;
  ff::CodecPtr video_;
  ff::CodecPtr audio_;
  AVStream* video_stream_ = nullptr;
  AVStream* audio_stream_ = nullptr;
  ff::FramePtr video_frame_;
  ff::FifoPtr fifo_;
  ff::PacketPtr packet_ = ff::make_packet();
  std::vector<std::vector<float>> planar_;
  std::int64_t audio_next_pts_ = 0;
  int frame_size_ = 1024;
  bool audio_started_ = false;
  bool finished_ = false;
};

}  // namespace

Result<std::unique_ptr<VideoEncoder>, EncodeError> open_mp4_encoder(const std::string& path,
                                                                    const EncoderConfig& config) {
  if (config.width == 0 || config.height == 0) {
    return err(EncodeError::unsupported(std::string(texts::kZeroOutputDimensions)));
  }
  if (config.width % 2 != 0 || config.height % 2 != 0) {
    return err(EncodeError::unsupported(
        core::fill(texts::kOddOutputSize, {std::to_string(config.width), std::to_string(config.height)})));
  }
  if (!config.frame_rate.is_valid()) return err(EncodeError::unsupported(std::string(texts::kInvalidFrameRate)));
  quiet_ffmpeg_logs();
  // A previous file at the path is replaced; failing to remove it is not an error here.
  ::unlink(path.c_str());
  return Mp4Encoder::open(path, config);
}

}  // namespace velmora::media
