// The output canvas size of a project.

#include <cmath>

#include "velmora/engine/services.hpp"
#include "velmora/models/timeline.hpp"

namespace velmora::engine {

namespace {

std::uint32_t even_at_least_2(std::uint64_t v) {
  const std::uint64_t even = v & ~std::uint64_t{1};
  return static_cast<std::uint32_t>(std::max<std::uint64_t>(even, 2));
}

// Shorter side 1080, longer side 1080 × long/short.
CanvasSize fixed(std::uint32_t w_ratio, std::uint32_t h_ratio) {
  constexpr std::uint64_t kShort = 1080;
  if (w_ratio >= h_ratio) {
    const auto longer = static_cast<std::uint64_t>(std::llround(static_cast<double>(kShort) * w_ratio / h_ratio));
    return CanvasSize{even_at_least_2(longer), even_at_least_2(kShort)};
  }
  const auto longer = static_cast<std::uint64_t>(std::llround(static_cast<double>(kShort) * h_ratio / w_ratio));
  return CanvasSize{even_at_least_2(kShort), even_at_least_2(longer)};
}

}  // namespace

CanvasSize resolve_canvas_aspect(const models::Project& project) {
  using models::CanvasAspect;
  switch (project.timeline.canvas.aspect) {
    case CanvasAspect::R16x9: return fixed(16, 9);
    case CanvasAspect::R9x16: return fixed(9, 16);
    case CanvasAspect::R1x1: return fixed(1, 1);
    case CanvasAspect::R4x5: return fixed(4, 5);
    case CanvasAspect::R21x9: return fixed(21, 9);
    case CanvasAspect::Auto: break;
  }
  const models::MediaSource* best = nullptr;
  std::uint64_t best_area = 0;
  for (models::TrackId track_id : project.timeline.order) {
    const models::Track* track = models::timeline_track_by_id(project.timeline, track_id);
    if (track == nullptr || track->kind == models::TrackKind::Audio) continue;
    for (const auto& [id, clip] : track->clips) {
      const auto* media = clip.content.media();
      if (media == nullptr) continue;
      const models::MediaSource* entry = models::project_media_by_id(project, media->media);
      if (entry == nullptr || entry->is_image || entry->width == 0 || entry->height == 0) continue;
      const std::uint64_t area = std::uint64_t{entry->width} * entry->height;
      if (area > best_area) {
        best = entry;
        best_area = area;
      }
    }
  }
  if (best == nullptr) return CanvasSize{1920, 1080};
  return CanvasSize{even_at_least_2(best->width), even_at_least_2(best->height)};
}

}  // namespace velmora::engine
