#pragma once
// Preview pictures: the frame at a tick through the frame cache, posted to the UI; the sprites
// of a transform gesture; a forced fresh render. All on the worker thread; the render size
// follows the panel size and the quality tier, at most 1440 pixels on the longer side.

#include <cstdint>
#include <optional>
#include <string_view>

#include "frame_cache.hpp"
#include "frame_fit.hpp"
#include "velmora/core/image.hpp"
#include "velmora/core/time.hpp"
#include "velmora/engine/engine.hpp"
#include "velmora/worker/preview_ui.hpp"

namespace velmora::worker {

inline constexpr RenderBound kDefaultRenderBound{1280, 720};  // before the panel reports a size
inline constexpr double kMaxRenderSide = 1440.0;

// Panel size × tier scale, the longer side capped at 1440, each side at least 1.
RenderBound preview_render_bound(const FrameFit& fit);

// Whether any live override (transform, generated content, look) is set on the engine.
bool engine_has_live_override(engine::Engine& engine);

// The frame at `at`: from the cache when catch-up is off and no live override is set, else
// rendered (and then cached under the same condition). Nothing on a render failure (logged).
std::optional<PreviewFrame> render_preview_frame(engine::Engine& engine, core::RationalTime at, FrameFit& fit,
                                                 FrameCache& cache, bool catch_up);
// render_preview_frame, then posts the frame to the UI; whether a frame was rendered.
bool deliver_preview_frame(engine::Engine& engine, core::RationalTime at, const PublishContext& ctx, FrameFit& fit,
                           FrameCache& cache, bool catch_up);

// Renders the gesture sprites of the clip and posts them; `sprite_mode` tells whether the UI
// now shows the gesture as sprites. An unparsable clip id changes nothing.
void preview_begin_transform_gesture(engine::Engine& engine, std::string_view clip, core::RationalTime at,
                                     const PublishContext& ctx, FrameFit& fit, bool& sprite_mode);
void preview_end_transform_gesture(const PublishContext& ctx);
// A fresh render that bypasses the cache; always leaves sprite mode.
void preview_refresh_frame(engine::Engine& engine, core::RationalTime at, const PublishContext& ctx, FrameFit& fit,
                           bool& sprite_mode);

// Takes the image's pixels into a shared frame (moved, not copied).
PreviewFrame preview_frame_from_image(core::RgbaImage image);

}  // namespace velmora::worker
