#pragma once
// The direct road into a frame sink, tried before realisation.

#include <optional>

#include "velmora/render/renderer.hpp"

namespace velmora::render {

// For a plain frame: fetches its video frame and, when that frame is plain NV12, converts it
// straight into the sink. None when the frame must be composited; a video frame fetched on the
// way is then left in `fetched` for realisation.
std::optional<core::Result<void, RenderError>> render_plain_to_sink(Renderer& r, const models::Project& project,
                                                                    const ResolvedScene& scene, core::FrameSink& sink,
                                                                    bool fast_frames, FetchedVideoFrames& fetched);

}  // namespace velmora::render
