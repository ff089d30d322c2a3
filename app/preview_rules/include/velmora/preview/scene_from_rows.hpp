#pragma once
// The canvas scene of a published timeline, built from the rows the worker's projection gives the
// UI thread (worker::timeline_rows_rebuild). Keyframe rows carry timeline ticks; the scene keeps
// clip-local ones, so a clip's transform is evaluated exactly as the renderer evaluates it.

#include "velmora/preview/canvas_scene.hpp"
#include "velmora/worker/timeline_view.hpp"

namespace velmora::preview {

CanvasScene canvas_scene_from_rows(const worker::TimelineSnapshot& rows);

}  // namespace velmora::preview
