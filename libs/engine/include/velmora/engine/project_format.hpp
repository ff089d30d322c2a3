#pragma once
// Helpers shared by the project actions, the export driver and the proxy generator: a media pool
// entry made from a file, the project's output canvas and the even frame size encoders need.

#include <cstdint>
#include <filesystem>

#include "velmora/core/time.hpp"
#include "velmora/engine/error.hpp"
#include "velmora/engine/services.hpp"
#include "velmora/models/project.hpp"

namespace velmora::engine {

// Probes the file and fills an entry with a fresh MediaId: stills get 1000/1 and five seconds
// (5000 ticks) without sound; other media the probe's rate and length (0 when negative).
EngineResult<models::MediaSource> media_source_from_file(MediaProbe& probe, const std::filesystem::path& path);

struct CanvasFormat {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  core::Rational frame_rate{30, 1};
  friend bool operator==(const CanvasFormat&, const CanvasFormat&) = default;
};

CanvasFormat project_canvas_format(const models::Project& project);
// Each side: the even number at or below it, at least 2 (1 → 2, 1081 → 1080, 0 → 2).
CanvasFormat even_video_dimensions(CanvasFormat format);

}  // namespace velmora::engine
