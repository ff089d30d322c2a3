#pragma once
// The FFmpeg video decoder behind VideoDecoder, opened with options the probe needs.

#include <memory>
#include <string>

#include "velmora/media/video_decoder.hpp"

namespace velmora::media {

struct OpenedVideo {
  std::unique_ptr<VideoDecoder> decoder;
  bool has_audio = false;
};

// `prime`: decode the first frame at once, so the stream information carries the coded size and
// the colour of real frames. Without it (the probe), the information comes from the container.
core::Result<OpenedVideo, core::DecodeError> open_video_source(const std::string& path, DecodeMode mode, bool prime);

// The duration of an open input: the container's, else the MP4 box probe's.
std::optional<core::RationalTime> input_duration(const AVFormatContext* input, const std::string& path);

}  // namespace velmora::media
