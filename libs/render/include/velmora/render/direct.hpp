#pragma once
// Frames that need no compositing. When a frame's only visible layer is one opaque video clip
// covering the canvas (to within a pixel at its edges, as a scene fitted to a preview size
// leaves it), with no transform, crop, look, effect, LUT, key, mask or
// transition (whatever lies under it is hidden), the frame is that clip's decoded picture,
// scaled only where the sizes differ. The renderer decides this from the resolved scene; the
// decoded frame must then also be plain NV12 in memory (upright, 8-bit, see media/convert.hpp),
// else the frame is composited as usual.

#include <cstddef>
#include <optional>

#include "velmora/render/renderer.hpp"
#include "velmora/render/scene.hpp"

namespace velmora::render {

struct PlainVideo {
  std::size_t layer = 0;  // the top layer of the scene
  VideoRequest request;   // its frame, as realisation would ask for it
};

std::optional<PlainVideo> plain_video_layer(const ResolvedScene& scene);

}  // namespace velmora::render
