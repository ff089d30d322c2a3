#pragma once
// PNG reading through libpng: the header alone, or the first image as straight RGBA8. 16-bit
// samples are reduced to 8 bits; palettes, low-bit grey and tRNS transparency are expanded.

#include <cstdint>
#include <span>
#include <string>

#include "velmora/core/image.hpp"
#include "velmora/core/result.hpp"

namespace velmora::media {

// Largest decoded image buffer (row bytes × rows) a PNG may ask for.
inline constexpr std::uint64_t kPngMemoryLimit = 64ull << 20;

struct PngFailure {
  enum class Stage : std::uint8_t { Open, Header, Data };
  Stage stage;
  std::string message;  // the reason alone
};

struct PngSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// Reads from a file through an 8192-byte buffer; FIFOs and devices are refused (Open stage).
core::Result<PngSize, PngFailure> png_file_size(const std::string& path);
core::Result<core::RgbaImage, PngFailure> png_file_decode(const std::string& path);

// Reads from memory.
core::Result<PngSize, PngFailure> png_bytes_size(std::span<const std::uint8_t> bytes);
core::Result<core::RgbaImage, PngFailure> png_bytes_decode(std::span<const std::uint8_t> bytes);

}  // namespace velmora::media
