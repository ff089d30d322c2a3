#pragma once
// The encoded sticker pictures compiled into the library (generated at configure time from
// assets/stickers/ in catalogue row order).

#include <cstddef>
#include <cstdint>
#include <span>

namespace velmora::models::detail {

inline constexpr std::size_t kStickerImageCount = 8;
std::span<const std::uint8_t> sticker_image(std::size_t index) noexcept;

}  // namespace velmora::models::detail
