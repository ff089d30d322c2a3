#include "clip_box.hpp"

#include <algorithm>
#include <cmath>

namespace velmora::preview::detail {

namespace {

// The whole source frame: a crop of anything else makes a generated clip fill the canvas.
bool cropped(const models::CropRect& c) noexcept {
  const bool whole = c.x == 0.0f && c.y == 0.0f && c.w == 1.0f && c.h == 1.0f;
  return c.w > 0.0f && c.h > 0.0f && !whole;
}

}  // namespace

Turn Turn::degrees(float rotation) noexcept {
  const float theta = rotation * kDegreesToRadians;
  return {std::cos(theta), std::sin(theta)};
}

Box clip_box(const CanvasClip& clip, const models::TransformValues& t, const ViewMapping& m) noexcept {
  const float cw = m.canvas_width;
  const float ch = m.canvas_height;
  const float s = t.scale;
  const bool sized = clip.media_width >= 1 && clip.media_height >= 1;
  const auto mw = static_cast<float>(clip.media_width);
  const auto mh = static_cast<float>(clip.media_height);
  Box b;
  if (clip.has_source && sized) {
    const float f = std::min(cw / mw, ch / mh);
    b.width = s * f * mw;
    b.height = s * f * mh;
  } else if (!clip.has_source && sized && !cropped(clip.crop)) {
    b.width = s * mw;
    b.height = s * mh;
  } else {
    b.width = s * cw;
    b.height = s * ch;
  }
  b.anchor = {cw / 2.0f + t.position_x * cw, ch / 2.0f + t.position_y * ch};
  b.turn = Turn::degrees(t.rotation);
  const Point offset = b.turn.apply({(0.5f - t.anchor_x) * b.width, (0.5f - t.anchor_y) * b.height});
  b.centre = {b.anchor.x + offset.x, b.anchor.y + offset.y};
  return b;
}

bool lane_walked(const CanvasLane& lane, Lanes which) noexcept {
  if (lane.audio || !lane.enabled) return false;
  return which == Lanes::Shown || !lane.locked;
}

const CanvasClip* first_with_id(const CanvasScene& scene, std::string_view id, Lanes which) noexcept {
  if (id.empty()) return nullptr;
  for (const CanvasLane& lane : scene.lanes) {
    if (!lane_walked(lane, which)) continue;
    for (const CanvasClip& clip : lane.clips) {
      if (clip.id == id) return &clip;
    }
  }
  return nullptr;
}

}  // namespace velmora::preview::detail
