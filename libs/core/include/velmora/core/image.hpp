#pragma once
// The CPU bitmap every decoded or rasterised picture travels in, the decoder and encoder error
// values, and rotation metadata as quarter turns.

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::core {

// RGBA8, rows top to bottom without gaps. Whether colour is premultiplied is a property of the
// producer (rasterisers make straight alpha; the compositor delivers premultiplied).
struct RgbaImage {
  std::vector<std::uint8_t> pixels;
  std::uint32_t width = 0;
  std::uint32_t height = 0;

  friend bool operator==(const RgbaImage&, const RgbaImage&) = default;
};

// width × height × 4 zero bytes; an empty buffer when either dimension is 0. A size that cannot
// be allocated stops the program (out of memory).
RgbaImage rgba_image_zeroed(std::uint32_t width, std::uint32_t height);

// The error of every decoder (video, audio, still, animation, Lottie, waveform).
struct DecodeError {
  enum class Kind : std::uint8_t { Open, Io, Decode, Seek, Unsupported };
  Kind kind;
  std::string message;

  static DecodeError open(std::string m) { return {Kind::Open, std::move(m)}; }
  static DecodeError io(std::string m) { return {Kind::Io, std::move(m)}; }
  static DecodeError decode(std::string m) { return {Kind::Decode, std::move(m)}; }
  static DecodeError seek(std::string m) { return {Kind::Seek, std::move(m)}; }
  static DecodeError unsupported(std::string m) { return {Kind::Unsupported, std::move(m)}; }

  // "failed to open source: ", "source i/o error: ", "decode failed: ", "seek failed: " or
  // "unsupported: ", followed by the message.
  std::string display() const;
  friend bool operator==(const DecodeError&, const DecodeError&) = default;
};

// The error of the MP4 encoder.
struct EncodeError {
  enum class Kind : std::uint8_t { Start, Encode, Unsupported };
  Kind kind;
  std::string message;

  static EncodeError start(std::string m) { return {Kind::Start, std::move(m)}; }
  static EncodeError encode(std::string m) { return {Kind::Encode, std::move(m)}; }
  static EncodeError unsupported(std::string m) { return {Kind::Unsupported, std::move(m)}; }

  // "failed to start encoder: ", "encode failed: " or "unsupported: ", followed by the message.
  std::string display() const;
  friend bool operator==(const EncodeError&, const EncodeError&) = default;
};

// Rotation code: 0, 1, 2, 3 quarter turns clockwise; 255 when not a multiple of 90°.
inline constexpr std::uint8_t kRotationUnknown = 255;

// -90 → 3, 450 → 1, 45 → 255.
std::uint8_t quarter_turns_from_degrees(std::int32_t degrees) noexcept;

}  // namespace velmora::core
