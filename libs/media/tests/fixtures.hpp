#pragma once
// Media made at test time: tiny files generated once per test run with the ffmpeg command line
// (or our own encoder) into a private temporary directory.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::media::testing {

// A fresh path inside the run's temporary directory (nothing is created).
std::string temp_path(std::string_view name);

// Runs a program with an argument vector (no shell), output discarded; true on exit status 0.
bool run_program(const std::vector<std::string>& argv);
// Runs a program and returns its standard output ("" on failure).
std::string run_capture(const std::vector<std::string>& argv);

// Generates (once) and returns the path of a named fixture:
//   "av.mp4"          64×36 H.264 (coded 64×48), 30 fps, 1 s, with 48 kHz stereo AAC
//   "video_only.mp4"  64×36 H.264, 30 fps, 1 s, no audio
//   "tall.mp4"        64×1080 H.264 (coded height 1088), 3 frames
//   "rotated.mp4"     video_only.mp4 with a display matrix that ffmpeg shows turned a quarter
//                     counter-clockwise
//   "fragmented.mp4"  av.mp4 as a fragmented MP4
//   "surround.wav"    1 s of 5.1 where only the centre channel carries a 440 Hz tone
//   "tone44k.wav"     1 s 44.1 kHz mono 16-bit 1 kHz tone peaking at 0.0625
//   "cover.mp3"       1 s MP3 with an attached cover picture
//   "hdr10.mp4"       64×36 10-bit H.264 tagged BT.2020 / PQ / full range, 3 frames
//   "plain.mp3"       2 s constant-rate MP3 without a header frame (length only estimable)
//   "truncated.mp4"   the first half of a fast-start av.mp4
//   "odd.mkv"         63×37 raw yuv420p red frames (odd width and height)
//   "size_change.mkv" one H.264 stream: 6 frames of 64×36, then 6 frames of 96×54
//   "garbage.bin"     4 KiB of bytes that are no container
//   "anim.gif"        32×18 animated GIF, 5 frames at 10 fps
//   "anim.png"        32×18 animated PNG, 5 frames at 10 fps
//   "still.png", "still.jpg"  32×18 single pictures
const std::string& fixture(std::string_view name);

std::vector<std::uint8_t> read_bytes(const std::string& path);
void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace velmora::media::testing
