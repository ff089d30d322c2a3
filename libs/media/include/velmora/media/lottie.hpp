#pragma once
// Lottie stickers played as pre-rendered RGBA frames: at most 512 pixels on the longer side,
// sampled at no more than 20 frames per second, looping over the composition's length.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "velmora/core/image.hpp"
#include "velmora/core/result.hpp"

namespace velmora::media {

inline constexpr std::uint32_t kLottieMaxSide = 512;
inline constexpr double kLottieMaxSampleRate = 20.0;

struct LottiePlayer;  // the Lottie player's composition and render state

// Owned by one thread at a time: rendering changes the player's state.
struct LottieAnimation {
  double in_point = 0.0;    // composition frames
  double out_point = 0.0;
  double frame_rate = 0.0;  // composition frames per second
  std::uint32_t composition_width = 0;
  std::uint32_t composition_height = 0;
  std::uint32_t width = 0;  // rendered size
  std::uint32_t height = 0;
  double sample_rate = 0.0;  // min(frame_rate, 20)
  double duration = 0.0;     // seconds
  std::uint64_t frame_count = 1;
  std::unique_ptr<LottiePlayer> player;

  LottieAnimation();
  LottieAnimation(LottieAnimation&&) noexcept;
  LottieAnimation& operator=(LottieAnimation&&) noexcept;
  ~LottieAnimation();
};

// Reads a whole regular file (FIFOs and devices are refused, the size is bounded).
core::Result<LottieAnimation, core::DecodeError> load_lottie_file(const std::string& path);
core::Result<LottieAnimation, core::DecodeError> parse_lottie(std::string_view json);

// The sampled frame shown at clip-local `seconds` (looping; negative and NaN times give 0).
std::uint64_t lottie_frame_index(const LottieAnimation& animation, double seconds) noexcept;

// Frame `frame` (limited to the last one) as width × height straight-alpha RGBA.
core::Result<core::RgbaImage, core::DecodeError> render_lottie_frame(LottieAnimation& animation, std::uint64_t frame);

}  // namespace velmora::media
