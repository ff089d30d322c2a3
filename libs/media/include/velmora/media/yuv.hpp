#pragma once
// Straight RGBA to NV12 with 8-bit limited-range BT.709 or BT.601 coefficients and 4:2:0 chroma
// from the average of each 2 × 2 block. Alpha is ignored.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace velmora::media {

// Converts the even part (width and height with their lowest bit cleared) of an RGBA plane with
// `stride` bytes per row. Returns W × H luma bytes followed by H / 2 rows of W interleaved U, V
// bytes. `rgba` must hold stride × height bytes (the last row may end after its pixels).
std::vector<std::uint8_t> rgba_to_nv12(std::span<const std::uint8_t> rgba, std::uint32_t width,
                                       std::uint32_t height, std::size_t stride, bool bt709);

// The same conversion written into caller-owned planes: luma rows of `luma_stride` bytes and
// interleaved chroma rows of `chroma_stride` bytes.
void rgba_to_nv12_into(std::span<const std::uint8_t> rgba, std::uint32_t width, std::uint32_t height,
                       std::size_t stride, bool bt709, std::uint8_t* luma, std::size_t luma_stride,
                       std::uint8_t* chroma, std::size_t chroma_stride);

}  // namespace velmora::media
