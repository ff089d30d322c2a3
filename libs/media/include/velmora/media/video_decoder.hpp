#pragma once
// Video decoding: a frame source over one media file's first video stream.
//
// Timestamps are 100 ns units (kHundredNanos). `frame_at` decodes forward instead of seeking when
// the target lies a short way ahead of the last delivered frame; the distance adapts to the
// measured cost of a seek against the cost of one frame.

#include <memory>
#include <optional>
#include <string>

#include "velmora/core/image.hpp"
#include "velmora/core/result.hpp"
#include "velmora/core/time.hpp"
#include "velmora/media/frame.hpp"

namespace velmora::media {

// A frame, none at the end of the stream, or the decoder's error.
using FrameResult = core::Result<std::optional<DecodedFrame>, core::DecodeError>;

class VideoDecoder {
 public:
  virtual ~VideoDecoder() = default;
  VideoDecoder() = default;
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // The current stream information.
  virtual const VideoInfo& info() const = 0;
  // Positions the source at or before `time`; the next frame comes from there.
  virtual core::Result<void, core::DecodeError> seek(core::RationalTime time) = 0;
  // The next frame in presentation order; none at the end of the stream.
  virtual FrameResult next_frame() = 0;
  // The first frame at or after `time` (within half a frame period); none past the end.
  virtual FrameResult frame_at(core::RationalTime time) = 0;
  // A frame close to `time`, cheaply: forward decoding when near, else the first frame after a
  // seek; past the end, the last decodable frame.
  virtual FrameResult frame_near(core::RationalTime time) = 0;
};

// Opens the first video stream of `path` (an attached picture such as cover art is not video).
// Logs "opened video decoder" on target "velmora_media::decoder".
core::Result<std::unique_ptr<VideoDecoder>, core::DecodeError> open_video_decoder(const std::string& path,
                                                                                  DecodeMode mode);

// The media duration of `path` at kHundredNanos, from the container or, when it states none,
// from the MP4 box structure; none when neither knows.
std::optional<core::RationalTime> media_duration(const std::string& path);

}  // namespace velmora::media
