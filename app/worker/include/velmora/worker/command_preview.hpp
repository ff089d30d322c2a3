#pragma once
// Preview commands: frame requests, the panel size, live previews during a drag (nothing is
// recorded until the gesture commits), transform gestures and transform commits.
//
// Conventions of every command payload: ids arrive as the decimal text the UI keeps ("42"); a
// tick is a signed frame count at the worker's tick rate (the start-up project's timeline rate).

#include <cstdint>
#include <string>

#include "velmora/models/clip_param.hpp"
#include "velmora/models/generator.hpp"
#include "velmora/models/looks.hpp"

namespace velmora::worker::cmd {

// Show the frame at `tick`; a burst is collapsed into one render of the newest.
struct RenderFrame { std::int64_t tick = 0; };
// The preview panel's size in pixels; stored rounded up to multiples of 64.
struct SetViewportSize { std::uint32_t width = 0; std::uint32_t height = 0; };

// Live previews: the newest of a burst is applied, then the frame at its tick is shown.
struct PreviewGeneratorDrag { std::string clip; std::int64_t tick = 0; float width = 0.0f; float height = 0.0f; };
struct LookOverride {
  std::string clip;
  std::string filter;  // catalogue id; blank: no filter
  std::int64_t tick = 0;
  float strength = 0.0f;
  models::ColorAdjustments adjust;
};
struct TransformOverride { std::string clip; std::int64_t tick = 0; models::TransformValues transform; };
struct GeneratorOverride { std::string clip; models::Generator generator; std::int64_t tick = 0; };
// Ends the live generated-content preview and shows the frame at `tick`.
struct ClearOverride { std::int64_t tick = 0; };

// A transform drag: the UI moves sprites of the clip itself while the gesture lasts.
struct BeginTransformGesture { std::string clip; std::int64_t tick = 0; };
struct EndTransformGesture {};
// A fresh render without the frame cache (ends sprite mode).
struct RefreshFrame { std::int64_t tick = 0; };

// Commits a transform at `tick` as one undo step.
struct SetTransform { std::string clip; std::int64_t tick = 0; models::TransformValues transform; };
enum class FitMode : std::uint8_t { Fit, Fill };
// Centres the clip and scales it to fit inside, or fill, the canvas.
struct FitFill { std::string clip; std::int64_t tick = 0; FitMode mode = FitMode::Fit; };

}  // namespace velmora::worker::cmd
