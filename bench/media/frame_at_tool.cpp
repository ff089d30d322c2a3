// One frame of a file at a time in seconds, as a whole process, for comparison with
// `ffmpeg -ss T -i FILE -frames:v 1 -f null -`: opens the file, asks for the frame, exits.
// Usage: velmora_frame_at FILE SECONDS (thousandths are kept). Exit status 0 when a frame came.

#include <cmath>
#include <cstdlib>
#include <string>

#include "velmora/core/log.hpp"
#include "velmora/media/video_decoder.hpp"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  setenv("VELMORA_LOG", "off", 0);
  velmora::core::log_install();
  const double seconds = std::strtod(argv[2], nullptr);
  const auto millis = static_cast<std::int64_t>(std::llround(seconds * 1000.0));
  auto decoder = velmora::media::open_video_decoder(argv[1], velmora::media::DecodeMode::Cpu);
  if (!decoder) return 1;
  auto frame = decoder.value()->frame_at(velmora::core::RationalTime(millis, velmora::core::Rational(1000, 1)));
  return frame && frame.value() ? 0 : 1;
}
