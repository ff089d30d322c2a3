#include <chrono>

#include "ffmpeg.hpp"
#include "frame_timing.hpp"
#include "texts.hpp"
#include "util.hpp"
#include "velmora/core/format.hpp"
#include "velmora/core/log.hpp"
#include "velmora/media/container_probe.hpp"
#include "video_info.hpp"
#include "video_source.hpp"

namespace velmora::media {

using core::DecodeError;
using core::Result;

namespace {

using core::err;
using core::RationalTime;

constexpr int kReadBudget = 1024;
// Idle plane buffers a decoder keeps (two per frame): as many as the frames a renderer and an
// export hold at once, so steady playback and export allocate none.
constexpr std::size_t kIdlePlanes = 32;

// Rows of the chroma plane of a 4:2:0 biplanar picture: the rounded-up half.
std::uint32_t chroma_rows(std::uint32_t rows) { return rows - rows / 2; }

class FfVideoDecoder final : public VideoDecoder {
 public:
  FfVideoDecoder(std::string path, ff::InputPtr input, ff::CodecPtr codec, int stream_index, DecodeMode mode)
      : path_(std::move(path)),
        input_(std::move(input)),
        codec_(std::move(codec)),
        stream_(input_->streams[stream_index]),
        stream_index_(stream_index),
        mode_(mode),
        packet_(ff::make_packet()) {
    if (input_->start_time != AV_NOPTS_VALUE && input_->start_time > 0) {
      start_offset_hns_ = to_hundred_nanos(input_->start_time, AV_TIME_BASE_Q);
    }
  }

  // Information from the container alone.
  void info_from_container() {
    const AVCodecParameters* par = stream_->codecpar;
    info_.duration = input_duration(input_.get(), path_);
    info_.width = static_cast<std::uint32_t>(std::max(par->width, 0));
    info_.height = static_cast<std::uint32_t>(std::max(par->height, 0));
    visible_ = VisibleRect{0, 0, info_.width, info_.height};
    info_.display_width = info_.width;
    info_.display_height = info_.height;
    info_.frame_rate = stream_frame_rate(stream_);
    info_.rotation = stream_rotation(stream_);
    info_.format = output_format_for(par->format);
    info_.colour = colour_tags_from(par->color_range, par->color_trc, par->color_space, par->color_primaries);
  }

  // Decodes the first frame so the information describes real frames; it is delivered first.
  void prime() {
    auto first = receive();
    if (first && first.value()) {
      pending_ = std::move(first).value();
      update_info_from(pending_);
    } else if (!first) {
      // The stream begins with undecodable data: start over so the caller sees the error.
      (void)seek_hundred_nanos(0);
    }
  }

  const VideoInfo& info() const override { return info_; }

  Result<void, DecodeError> seek(RationalTime time) override { return seek_hundred_nanos(hundred_nanos_of(time)); }

  FrameResult next_frame() override {
    auto raw = next_raw();
    if (!raw) return err(std::move(raw).error());
    if (!raw.value()) return std::optional<DecodedFrame>{};
    return deliver(*raw.value());
  }

  FrameResult frame_at(RationalTime t) override {
    const double window = forward_window_seconds(seek_cost_ms_, frame_cost_ms_, info_.frame_rate);
    const bool opening = opening_frame_serves(t, window);
    const Road road = opening ? Road::Forward : choose_road(last_pts_, t, window, info_.frame_rate);
    const auto started = std::chrono::steady_clock::now();
    if (road == Road::Seek) {
      if (auto s = seek(t); !s) return err(std::move(s).error());
    }
    // Frames before the target are only looked at, never converted: only the answer is.
    std::uint64_t count = 0;
    while (true) {
      const bool from_opening = pending_ != nullptr;
      auto next = next_raw();
      if (!next) return err(std::move(next).error());
      if (!next.value()) return std::optional<DecodedFrame>{};
      ++count;
      const RationalTime pts = pts_of(*next.value());
      last_pts_ = pts;
      if (!accepts_frame(pts, t, info_.frame_rate)) continue;
      auto delivered = deliver(*next.value());
      if (!delivered) return delivered;
      const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;
      if (road == Road::Seek) {
        seek_cost_ms_ += (elapsed.count() - seek_cost_ms_) * 0.3;
      } else if (!(from_opening && count == 1)) {
        // The opening frame was decoded when the file was opened: answering with it measures
        // nothing about the cost of decoding forward.
        frame_cost_ms_ += (elapsed.count() / static_cast<double>(count) - frame_cost_ms_) * 0.3;
      }
      return delivered;
    }
  }

  FrameResult frame_near(RationalTime t) override {
    const double window = forward_window_seconds(seek_cost_ms_, frame_cost_ms_, info_.frame_rate);
    if (opening_frame_serves(t, window) || near_goes_forward(last_pts_, t, window, info_.frame_rate)) {
      auto got = frame_at(t);
      if (!got || got.value()) return got;
    } else {
      if (auto s = seek(t); !s) return err(std::move(s).error());
      auto got = next_frame();
      if (!got || got.value()) return got;
    }
    return recover_past_end(t);
  }

  bool has_audio() const { return first_audio_stream(input_.get()) >= 0; }
  void log_opened() const {
    core::log_info(texts::kTargetDecoder, texts::kLogOpened,
                   {{"path", path_}, {"hardware", false}, {"mode", decode_mode_name(mode_)}, {"width", info_.width},
                    {"height", info_.height}});
  }

 private:
  // A freshly opened decoder holds its first frame: a request that this frame answers, or one a
  // short way after it, decodes forward from there instead of seeking back to the start and
  // decoding that frame a second time.
  bool opening_frame_serves(RationalTime t, double window) const {
    if (last_pts_ || !pending_ || end_of_stream_) return false;
    const RationalTime first = pts_of(*pending_);
    return accepts_frame(first, t, info_.frame_rate) ||
           choose_road(first, t, window, info_.frame_rate) == Road::Forward;
  }

  // The next decoded picture as the codec gave it (the opening frame first); none at the end.
  Result<ff::FramePtr, DecodeError> next_raw() {
    if (end_of_stream_) return ff::FramePtr{};
    if (pending_) return std::move(pending_);
    auto got = receive();
    if (got && got.value()) update_info_from(got.value());
    return got;
  }

  RationalTime pts_of(const AVFrame& f) const {
    std::int64_t ts = f.best_effort_timestamp;
    if (ts == AV_NOPTS_VALUE) ts = f.pts;
    const std::int64_t hns = ts == AV_NOPTS_VALUE ? 0 : to_hundred_nanos(ts, stream_->time_base) - start_offset_hns_;
    return RationalTime(hns, kHundredNanos);
  }

  // The last decodable frame before a target beyond the end: one of the eight frames before it.
  FrameResult recover_past_end(RationalTime t) {
    const core::Rational r = info_.frame_rate.is_valid() ? info_.frame_rate : core::Rational(30, 1);
    const std::int64_t index = core::rational_time_rescale(t, r);
    for (std::int64_t k = 1; k <= 8; ++k) {
      if (index - k < 0) break;
      const auto pos = static_cast<std::int64_t>(static_cast<unsigned __int128>(index - k) *
                                                 static_cast<unsigned>(r.den) * 10'000'000u /
                                                 static_cast<unsigned>(r.num));
      if (auto s = seek_hundred_nanos(pos); !s) return err(std::move(s).error());
      auto got = next_frame();
      if (!got || got.value()) return got;
    }
    return std::optional<DecodedFrame>{};
  }

  Result<void, DecodeError> seek_hundred_nanos(std::int64_t hns) {
    const std::int64_t ts = from_hundred_nanos(hns + start_offset_hns_, stream_->time_base);
    int rc = av_seek_frame(input_.get(), stream_index_, ts, AVSEEK_FLAG_BACKWARD);
    if (rc < 0) rc = av_seek_frame(input_.get(), stream_index_, ts, 0);
    if (rc < 0) return err(DecodeError::seek(ff::error_text(rc)));
    avcodec_flush_buffers(codec_.get());
    draining_ = false;
    end_of_stream_ = false;
    last_pts_.reset();
    pending_.reset();
    return {};
  }

  // The next decoded frame, or none at the end of the stream.
  Result<ff::FramePtr, DecodeError> receive() {
    int calls_without_frame = 0;
    while (true) {
      ff::FramePtr frame = ff::make_frame();
      const int rc = avcodec_receive_frame(codec_.get(), frame.get());
      if (rc == 0) return frame;
      if (rc == AVERROR_EOF || (rc == AVERROR(EAGAIN) && draining_)) {
        end_of_stream_ = true;
        return ff::FramePtr{};
      }
      if (rc != AVERROR(EAGAIN)) return err(DecodeError::decode(ff::error_text(rc)));
      if (++calls_without_frame > kReadBudget) return err(DecodeError::decode(std::string(texts::kNoFrameInBudget)));
      const int read = av_read_frame(input_.get(), packet_.get());
      if (read == AVERROR_EOF) {
        draining_ = true;
        if (const int s = avcodec_send_packet(codec_.get(), nullptr); s < 0 && s != AVERROR_EOF) {
          return err(DecodeError::decode(ff::error_text(s)));
        }
        continue;
      }
      if (read < 0) {
        end_of_stream_ = true;
        return err(DecodeError::decode(std::string(texts::kStreamError)));
      }
      if (packet_->stream_index != stream_index_) {
        av_packet_unref(packet_.get());
        continue;
      }
      const int sent = avcodec_send_packet(codec_.get(), packet_.get());
      av_packet_unref(packet_.get());
      if (sent < 0 && sent != AVERROR(EAGAIN)) return err(DecodeError::decode(ff::error_text(sent)));
    }
  }

  // A change of size, pixel format or crop is a new media type: read the information again,
  // keeping the duration.
  void update_info_from(const ff::FramePtr& f) {
    const auto w = static_cast<std::uint32_t>(f->width);
    const auto h = static_cast<std::uint32_t>(f->height);
    const VisibleRect rect = visible_rect(w, h, f->crop_left, f->crop_top, f->crop_right, f->crop_bottom);
    if (have_frame_info_ && w == info_.width && h == info_.height && f->format == frame_format_ &&
        rect == visible_) {
      return;
    }
    have_frame_info_ = true;
    frame_format_ = f->format;
    info_.width = w;
    info_.height = h;
    visible_ = rect;
    info_.display_width = rect.width;
    info_.display_height = rect.height;
    info_.format = output_format_for(f->format);
    info_.colour = colour_tags_from(f->color_range, f->color_trc, f->colorspace, f->color_primaries);
  }

  FrameResult deliver(const AVFrame& f) {
    const RationalTime pts = pts_of(f);
    if (mode_ == DecodeMode::Gpu && !cpu_fallback_) {
      // No hardware decode device exists on this platform, so the zero-copy road always ends here.
      cpu_fallback_ = true;
      core::log_info(texts::kTargetDecoder, texts::kLogZeroCopyUnavailable, {{"error", texts::kSoftwarePath}});
    }
    auto planes = copy_planes(f);
    if (!planes) return err(std::move(planes).error());
    DecodedFrame out;
    out.payload = FramePayload::pooled(std::move(planes).value(), plane_pool_);
    out.pts = pts;
    out.width = info_.width;
    out.height = info_.height;
    out.visible = visible_;
    out.colour = info_.colour;
    out.rotation = info_.rotation;
    out.format = info_.format;
    last_pts_ = pts;
    return std::optional<DecodedFrame>(std::move(out));
  }

  // Converts the decoded picture into a luma plane and an interleaved chroma plane, one copy each.
  Result<std::vector<Plane>, DecodeError> copy_planes(const AVFrame& f) {
    const bool deep = info_.format == PixelFormat::P010;
    const AVPixelFormat target = deep ? AV_PIX_FMT_P010LE : AV_PIX_FMT_NV12;
    const auto w = static_cast<std::uint32_t>(f.width);
    const auto h = static_cast<std::uint32_t>(f.height);
    const std::uint64_t stride = (std::uint64_t{w} + (w & 1u)) * (deep ? 2u : 1u);
    std::uint64_t luma_bytes = 0;
    std::uint64_t chroma_bytes = 0;
    if (__builtin_mul_overflow(stride, std::uint64_t{h}, &luma_bytes) ||
        __builtin_mul_overflow(stride, std::uint64_t{chroma_rows(h)}, &chroma_bytes) || stride > INT32_MAX) {
      return err(DecodeError::decode(std::string(texts::kPlaneSizeOverflow)));
    }
    std::vector<Plane> planes(2);
    planes[0] = Plane{plane_pool_->take(luma_bytes), static_cast<std::uint32_t>(stride), h};
    planes[1] = Plane{plane_pool_->take(chroma_bytes), static_cast<std::uint32_t>(stride), chroma_rows(h)};
    sws_.reset(sws_getCachedContext(sws_.release(), f.width, f.height, static_cast<AVPixelFormat>(f.format), f.width,
                                    f.height, target, SWS_POINT, nullptr, nullptr, nullptr));
    if (!sws_) return err(DecodeError::unsupported(std::string(texts::kCannotProduceNv12)));
    std::uint8_t* dst[4] = {planes[0].data.data(), planes[1].data.data(), nullptr, nullptr};
    const int dst_stride[4] = {static_cast<int>(stride), static_cast<int>(stride), 0, 0};
    const int rows = sws_scale(sws_.get(), f.data, f.linesize, 0, f.height, dst, dst_stride);
    if (rows < 0) return err(DecodeError::decode(ff::error_text(rows)));
    return planes;
  }

  std::string path_;
  ff::InputPtr input_;
  ff::CodecPtr codec_;
  AVStream* stream_;
  int stream_index_;
  DecodeMode mode_;
  ff::PacketPtr packet_;
  ff::FramePtr pending_;
  ff::SwsPtr sws_;
  // Plane buffers come back here when the frames holding them are dropped.
  std::shared_ptr<core::BytePool> plane_pool_ = std::make_shared<core::BytePool>(kIdlePlanes);
  VideoInfo info_;
  VisibleRect visible_;
  int frame_format_ = AV_PIX_FMT_NONE;
  bool have_frame_info_ = false;
  std::optional<RationalTime> last_pts_;
  double seek_cost_ms_ = 300.0;
  double frame_cost_ms_ = 10.0;
  std::int64_t start_offset_hns_ = 0;
  bool cpu_fallback_ = false;
  bool end_of_stream_ = false;
  bool draining_ = false;
};

int first_video_stream(const AVFormatContext* input) {
  for (unsigned i = 0; i < input->nb_streams; ++i) {
    const AVStream* s = input->streams[i];
    // Cover art is stored as a one-picture video stream; it is not video.
    if (s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && (s->disposition & AV_DISPOSITION_ATTACHED_PIC) == 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

std::optional<core::RationalTime> input_duration(const AVFormatContext* input, const std::string& path) {
  const bool known = input->duration > 0;
  const auto stated = core::RationalTime(known ? to_hundred_nanos(input->duration, AV_TIME_BASE_Q) : 0, kHundredNanos);
  if (known && input->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE) return stated;
  // A length guessed from the bit rate gives way to one read from MP4 boxes, and is kept for
  // the formats that have nothing better (a constant-rate MP3 without a header frame).
  if (auto boxes = probe_container_duration(path)) return boxes;
  if (known) return stated;
  return std::nullopt;
}

std::optional<core::RationalTime> media_duration(const std::string& path) {
  auto input = open_input(path);
  if (!input) return probe_container_duration(path);
  return input_duration(input.value().get(), path);
}

Result<OpenedVideo, DecodeError> open_video_source(const std::string& path, DecodeMode mode, bool prime) {
  auto opened = open_input(path);
  if (!opened) return err(std::move(opened).error());
  ff::InputPtr input = std::move(opened).value();
  const int index = first_video_stream(input.get());
  if (index < 0) return err(DecodeError::open(std::string(texts::kNoVideoTrack)));
  for (unsigned i = 0; i < input->nb_streams; ++i) {
    if (static_cast<int>(i) != index) input->streams[i]->discard = AVDISCARD_ALL;
  }
  AVStream* stream = input->streams[index];
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (codec == nullptr) return err(DecodeError::unsupported(std::string(texts::kNoDecoderForCodec)));
  ff::CodecPtr ctx(avcodec_alloc_context3(codec));
  if (!ctx) return err(DecodeError::open(ff::error_text(AVERROR(ENOMEM))));
  if (const int rc = avcodec_parameters_to_context(ctx.get(), stream->codecpar); rc < 0) {
    return err(DecodeError::open(ff::error_text(rc)));
  }
  ctx->pkt_timebase = stream->time_base;
  // Frames keep their coded size; the crop becomes the visible rectangle.
  ctx->apply_cropping = 0;
  ctx->thread_count = 0;
  ctx->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
  if (const int rc = avcodec_open2(ctx.get(), codec, nullptr); rc < 0) {
    return err(DecodeError::unsupported(core::fill(texts::kNv12NegotiationFailed, {ff::error_text(rc)})));
  }
  if (ctx->pix_fmt != AV_PIX_FMT_NONE && !sws_isSupportedInput(ctx->pix_fmt)) {
    return err(DecodeError::unsupported(std::string(texts::kCannotProduceNv12)));
  }
  auto decoder = std::make_unique<FfVideoDecoder>(path, std::move(input), std::move(ctx), index, mode);
  decoder->info_from_container();
  if (prime) decoder->prime();
  decoder->log_opened();
  const bool audio = decoder->has_audio();
  return OpenedVideo{std::move(decoder), audio};
}

Result<std::unique_ptr<VideoDecoder>, DecodeError> open_video_decoder(const std::string& path, DecodeMode mode) {
  auto opened = open_video_source(path, mode, true);
  if (!opened) return err(std::move(opened).error());
  return std::move(opened.value().decoder);
}

}  // namespace velmora::media
