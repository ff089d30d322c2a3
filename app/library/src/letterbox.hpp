#pragma once
// Rendered pictures keep their aspect inside a maximum size; tiles are exact boxes. The picture
// is centred in the box on the canvas background.

#include <cstdint>

#include "velmora/core/image.hpp"
#include "velmora/models/param.hpp"

namespace velmora::library {

core::RgbaImage letterbox(core::RgbaImage picture, std::uint32_t width, std::uint32_t height, models::Rgb background);

}  // namespace velmora::library
