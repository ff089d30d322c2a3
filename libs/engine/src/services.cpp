#include "velmora/engine/services.hpp"

namespace velmora::engine {
namespace {
constexpr const char* kNoSinkDrawing = "this renderer cannot draw into a frame sink";
}

core::Result<void, RenderError> Renderer::render_into_sink(const models::Project&, core::RationalTime,
                                                           const RenderOverrides&, bool, core::FrameSink&) {
  return core::err(RenderError{kNoSinkDrawing});
}

core::Result<void, RenderError> Renderer::render_scaled_into_sink(const models::Project&, core::RationalTime,
                                                                  std::uint32_t, std::uint32_t,
                                                                  const RenderOverrides&, bool,
                                                                  core::FrameSink&) {
  return core::err(RenderError{kNoSinkDrawing});
}

core::Result<std::optional<GestureLayers>, RenderError> Renderer::render_gesture_layers(const models::Project&,
                                                                                        core::RationalTime,
                                                                                        models::ClipId, std::uint32_t,
                                                                                        std::uint32_t) {
  return core::err(RenderError{kNoSinkDrawing});
}

}  // namespace velmora::engine
