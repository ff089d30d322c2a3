#pragma once
// The edit engine's renderer, exporter and media probe served by the real render pipeline and
// media library; the program hands these to the engine it builds.

#include <memory>

#include "velmora/engine/services.hpp"
#include "velmora/render/renderer.hpp"

namespace velmora::render {

// A renderer of our own behind the engine's renderer interface.
std::unique_ptr<engine::Renderer> engine_renderer_new(Renderer renderer);
// make_renderer creates a GPU renderer per engine; export and probe use the real pipeline.
engine::EngineServices engine_services();

}  // namespace velmora::render
